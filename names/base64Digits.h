#pragma once
// The numbers of FAINTSTARS.DAT and MILKYWAY.DAT: whole numbers in base 64,
// the digits of RFC 4648 (A = 0 ... Z = 25, a = 26 ... z = 51, 0 = 52 ...
// 9 = 61, + = 62, / = 63), the most significant first. Read for every map,
// so the digits' values are a table the compiler sees.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace base64Detail {
inline constexpr std::string_view digitOrder = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr std::array<int8_t, 256> digitValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < digitOrder.size(); ++i)
        values[static_cast<unsigned char>(digitOrder[i])] = static_cast<int8_t>(i);
    return values;
}();
}  // namespace base64Detail

// The most digits one number may have: its value then fits 30 bits.
constexpr std::size_t mostBase64Digits = 5;

// The value of one digit, 0..63, or -1 for a character that is not one.
inline int32_t base64Digit(char c) { return base64Detail::digitValues[static_cast<unsigned char>(c)]; }

// The value of the width digits at text, which must hold them (width at most
// mostBase64Digits); negative when one is not a digit.
template <std::size_t width>
inline int32_t base64At(const char* text) {
    static_assert(width >= 1 && width <= mostBase64Digits);
    // Written out digit by digit: each digit's -1 makes the sum's sign bit.
    return [text]<std::size_t... i>(std::index_sequence<i...>) {
        const int32_t digits[] = {base64Digit(text[i])...};
        int32_t value = 0;
        int32_t bad = 0;
        ((value = value * 64 + (digits[i] & 63), bad |= digits[i]), ...);
        return bad < 0 ? -1 : value;
    }(std::make_index_sequence<width>{});
}

// The value of digits, 1 to mostBase64Digits of them; -1 when there are none,
// too many, or one is not a digit.
int32_t base64Value(std::string_view digits);
