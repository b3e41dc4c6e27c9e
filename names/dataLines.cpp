#include "names/dataLines.h"

#include <algorithm>

#include "catalogue/lineEnds.h"

namespace {
constexpr std::size_t chunkBytes = 4096;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::string_view takeField(std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != ' ') ++end;
    const std::string_view field = rest.substr(0, end);
    rest.remove_prefix(end);
    return field;
}

std::size_t printableSequenceLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        if (lead == 0xC2) low = 0xA0;  // U+0080 to U+009F are the C1 controls
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - at < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(byte(i))) return 0;
    }
    return length;
}

std::string printableName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            // A run of plain characters, kept in one step.
            std::size_t end = i + 1;
            while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x20 &&
                   static_cast<unsigned char>(text[end]) < 0x7F)
                ++end;
            out.append(text.substr(i, end - i));
            i = end;
        } else if (c == '\t') {
            out += ' ';
            ++i;
        } else if (const std::size_t length = printableSequenceLength(text, i); length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += '?';
            ++i;
        }
    }
    return out;
}

bool readDataLines(DataFile& file, const char* name, const std::function<void(std::string_view)>& take,
                   std::string& reason) {
    std::string failure;
    if (!file.open(name, failure)) {
        reason = file.displayName(name) + ": " + failure;
        return false;
    }
    std::string line;
    bool afterCr = false;
    bool pending = false;  // a line has begun
    char chunk[chunkBytes];
    for (;;) {
        const long got = file.read(chunk, sizeof chunk, failure);
        if (got < 0) {
            reason = file.displayName(name) + ": " + failure;
            file.close();
            return false;
        }
        if (got == 0) break;
        const std::size_t count = static_cast<std::size_t>(got) < sizeof chunk ? static_cast<std::size_t>(got) : sizeof chunk;
        for (std::size_t i = 0; i < count;) {
            // The line's characters up to its end, kept in one step.
            const auto end = static_cast<std::size_t>(nextLineEnd(chunk + i, chunk + count) - chunk);
            if (end != i) {
                afterCr = false;
                pending = true;
                if (line.size() < dataLineColumns) line.append(chunk + i, std::min(end - i, dataLineColumns - line.size()));
                i = end;
                if (i == count) break;
            }
            const char c = chunk[i++];
            if (c == endOfDataChar) {
                if (pending) take(line);
                file.close();
                return true;
            }
            const bool lfOfCrLf = c == '\n' && afterCr;
            afterCr = c == '\r';
            if (lfOfCrLf) continue;
            take(line);
            line.clear();
            pending = false;
        }
    }
    // A line the read limit cut is only the start of one.
    if (pending && !file.cutShort()) take(line);
    file.close();
    return true;
}
