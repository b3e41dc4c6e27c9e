#pragma once
// The terminal's primary device attributes (its reply to ESC [ c), for a
// terminal whose name does not say whether it shows sixels. No OS or library
// calls, so that the tests can use it directly.

#include <cstddef>
#include <string_view>

namespace picture {

// Asked when the terminal database names no sixels; the reply begins
// ESC [ ? and ends with c.
constexpr char deviceAttributesQuery[] = "\x1b[c";
constexpr char deviceAttributesStart[] = "\x1b[?";
constexpr char deviceAttributesEnd = 'c';
// How long a terminal is given to answer, in milliseconds; one that does not
// answer gets symbols after this.
constexpr int deviceAttributesTimeoutMs = 100;
// The attribute that says the terminal shows sixel graphics.
constexpr int sixelAttribute = 4;

// True when reply, ESC [ ? class ; attribute ; ... c, lists sixel graphics
// among the attributes after the device's class.
inline bool attributesListSixels(std::string_view reply) {
    constexpr std::string_view start = deviceAttributesStart;
    if (reply.size() < start.size() + 1 || reply.substr(0, start.size()) != start ||
        reply.back() != deviceAttributesEnd) {
        return false;
    }
    const std::string_view parameters = reply.substr(start.size(), reply.size() - start.size() - 1);
    int index = 0;
    int value = 0;
    bool digits = false;
    for (std::size_t i = 0; i <= parameters.size(); ++i) {
        const char c = i < parameters.size() ? parameters[i] : ';';
        if (c >= '0' && c <= '9') {
            if (value < 1000) value = value * 10 + (c - '0');
            digits = true;
        } else if (c == ';') {
            if (index > 0 && digits && value == sixelAttribute) return true;
            ++index;
            value = 0;
            digits = false;
        } else {
            return false;  // not a device attributes reply
        }
    }
    return false;
}

// A terminal worth asking: one with a name, other than "dumb".
inline bool worthAskingAttributes(const char* term) {
    return term != nullptr && term[0] != '\0' && std::string_view(term) != "dumb";
}

}  // namespace picture
