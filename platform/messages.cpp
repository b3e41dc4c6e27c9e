#include "platform/messages.h"

#include "names/dataLines.h"

#include <unistd.h>

#include <cerrno>

std::string escapeControls(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown.push_back(c);
            continue;
        }
        // A whole printable UTF-8 character stays; a C1 control (which some
        // terminals obey as ESC and a letter) and a byte that is not part of one
        // are written out byte by byte.
        if (const std::size_t length = byte >= 0x80 ? printableSequenceLength(text, i) : 0; length > 0) {
            shown.append(text.substr(i, length));
            i += length - 1;
            continue;
        }
        shown.push_back('\\');
        switch (byte) {
            case '\\': shown.push_back('\\'); break;
            case 0x1B: shown.push_back('e'); break;
            case '\n': shown.push_back('n'); break;
            case '\t': shown.push_back('t'); break;
            case '\r': shown.push_back('r'); break;
            default:
                shown.push_back('x');
                shown.push_back(hex[byte >> 4]);
                shown.push_back(hex[byte & 0x0F]);
        }
    }
    return shown;
}

void reportProblem(std::string_view line, int fd) {
    std::string text = "nocta: ";
    text.append(line);
    text.push_back('\n');
    const char* data = text.data();
    std::size_t size = text.size();
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}
