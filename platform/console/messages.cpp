#include "platform/console/messages.h"

#include "names/dataLines.h"

#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <cstring>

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

namespace {
// Plain data, since a signal handler may write it out: a line is copied in
// before the length takes it in.
struct HeldMessages {
    volatile sig_atomic_t holding = 0;
    volatile sig_atomic_t length = 0;
    volatile sig_atomic_t lines = 0;
    char text[16384] = {};
};
HeldMessages held;

void writeOut(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}
}  // namespace

void reportProblem(std::string_view line, int fd) {
    std::string text = "nocta: ";
    text.append(line);
    text.push_back('\n');
    const auto length = static_cast<std::size_t>(held.length);
    if (held.holding && fd == 2 && text.size() <= sizeof held.text - length) {
        std::memcpy(held.text + length, text.data(), text.size());
        held.length = static_cast<sig_atomic_t>(length + text.size());
        held.lines = held.lines + 1;
        return;
    }
    writeOut(fd, text.data(), text.size());
}

void holdMessages() { held.holding = 1; }

bool messagesWaiting() { return held.length > 0; }

int releaseMessages() {
    held.holding = 0;
    const int lines = held.lines;
    const auto length = static_cast<std::size_t>(held.length);
    held.length = 0;
    held.lines = 0;
    if (length > 0) writeOut(2, held.text, length);
    return lines;
}
