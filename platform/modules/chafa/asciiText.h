#pragma once
// Text for a terminal whose character set is not UTF-8: ASCII only, so that
// no byte of a UTF-8 character is shown as rubbish. No OS or library calls,
// so that the tests can use it directly.

#include <cstddef>
#include <string>
#include <string_view>

namespace picture {

// text (UTF-8) with the degree sign written "deg" and each other character
// beyond ASCII as "?": one byte, one cell.
inline std::string asciiText(std::string_view text) {
    static constexpr std::string_view degreeSign = "\xc2\xb0";
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ascii.push_back(text[i++]);
        } else if (text.substr(i, degreeSign.size()) == degreeSign) {
            ascii += "deg";
            i += degreeSign.size();
        } else {
            ascii.push_back('?');
            // The bytes that continue the character go with it.
            for (++i; i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++i) {
            }
        }
    }
    return ascii;
}

}  // namespace picture
