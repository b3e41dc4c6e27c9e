#pragma once
// Where a line of a data file ends: at a CR, an LF or the Ctrl-Z that ends
// the data, for every reader of the data files.

#include <cstddef>
#include <cstdint>
#include <cstring>

inline constexpr char endOfDataChar = '\x1a';

// A byte that ends a line or the data. All three lie at or below the end-of-data
// character, which lets the scan over the rest of a line test one bound.
inline bool endsLineOrData(char c) {
    return static_cast<unsigned char>(c) <= static_cast<unsigned char>(endOfDataChar) &&
           (c == '\n' || c == '\r' || c == endOfDataChar);
}

// The first byte from start on that ends a line or the data, or end. Eight
// bytes are tested at once while none of them lies below the bound: the word
// has such a byte exactly when subtracting the bound from every byte borrows
// into a byte whose top bit was clear.
inline const char* nextLineEnd(const char* start, const char* end) {
    constexpr std::uint64_t everyByte = 0x0101010101010101u;
    constexpr std::uint64_t topBits = 0x8080808080808080u;
    constexpr std::uint64_t bound = everyByte * (static_cast<unsigned char>(endOfDataChar) + 1u);
    while (end - start >= static_cast<std::ptrdiff_t>(sizeof(std::uint64_t))) {
        std::uint64_t word;
        std::memcpy(&word, start, sizeof word);
        if (((word - bound) & ~word & topBits) != 0) break;
        start += sizeof word;
    }
    while (start != end && !endsLineOrData(*start)) ++start;
    return start;
}
