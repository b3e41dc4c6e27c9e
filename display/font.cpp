#include "display/font.h"

#include "display/Screen.h"

namespace {
constexpr char32_t firstAscii = 0x20;
constexpr char32_t lastAscii = 0x7E;
constexpr char32_t firstLatin1 = 0xA0;
constexpr char32_t lastLatin1 = 0xFF;
constexpr int latin1FirstGlyph = static_cast<int>(lastAscii - firstAscii + 1);
constexpr char32_t replacement = 0xFFFD;
constexpr int questionMarkGlyph = '?' - static_cast<int>(firstAscii);
constexpr uint8_t colourNumberBits = 0x0F;

// UTF-8 lead bytes: the payload bits, the number of continuation bytes, and
// the smallest code point each length may carry (shorter forms are malformed).
struct Lead {
    uint8_t mask;
    uint8_t pattern;
    int continuations;
    char32_t smallest;
};
constexpr Lead leads[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
constexpr char32_t largestCodePoint = 0x10FFFF;
constexpr char32_t firstSurrogate = 0xD800;
constexpr char32_t lastSurrogate = 0xDFFF;
}  // namespace

int fontGlyphIndex(char32_t code) {
    if (code >= firstAscii && code <= lastAscii) return static_cast<int>(code - firstAscii);
    if (code >= firstLatin1 && code <= lastLatin1) return latin1FirstGlyph + static_cast<int>(code - firstLatin1);
    return questionMarkGlyph;
}

char32_t nextCodePoint(std::string_view utf8, std::size_t& at) {
    const auto byte = static_cast<uint8_t>(utf8[at++]);
    if (byte < 0x80) return byte;
    for (const auto& lead : leads) {
        if ((byte & lead.mask) != lead.pattern) continue;
        char32_t code = byte & static_cast<uint8_t>(~lead.mask);
        std::size_t next = at;
        for (int i = 0; i < lead.continuations; ++i, ++next) {
            if (next >= utf8.size() || (static_cast<uint8_t>(utf8[next]) & 0xC0) != 0x80) return replacement;
            code = (code << 6) | (static_cast<uint8_t>(utf8[next]) & 0x3F);
        }
        if (code < lead.smallest || code > largestCodePoint || (code >= firstSurrogate && code <= lastSurrogate))
            return replacement;
        at = next;
        return code;
    }
    return replacement;
}

int textCells(std::string_view utf8) {
    int cells = 0;
    for (std::size_t at = 0; at < utf8.size(); ++cells) nextCodePoint(utf8, at);
    return cells;
}

void drawText(PixelBuffer buffer, int left, int top, std::string_view utf8, uint8_t colour) {
    forEachTextPixel(utf8, left, top, [&](int x, int y) {
        if (x < 0 || y < 0 || x >= buffer.width || y >= buffer.height) return;
        buffer.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer.stride) + static_cast<std::size_t>(x)] =
            colour;
    });
}

void drawText(Screen& screen, int left, int top, std::string_view utf8, uint8_t colour) {
    const uint8_t number = static_cast<uint8_t>(colour & colourNumberBits);
    forEachTextPixel(utf8, left, top, [&](int x, int y) {
        if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return;
        screen.setColour(x, y, number);
    });
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
