#pragma once
// The escape sequences the terminal picture writes: entering and leaving its
// screen, the last row, and moving the cursor.

#include <cstddef>
#include <cstdio>
#include <string>

namespace picture {

// Alternate screen on, cursor hidden, no wrapping at the right edge (the
// first drawing clears it), and the mouse reported as it moves, in SGR form.
constexpr char enterSequence[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[?1003h\x1b[?1006h";
// Mouse reports off, wrapping and the cursor back, alternate screen off.
constexpr char leaveSequence[] = "\x1b[?1006l\x1b[?1003l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// Kitty keeps images apart from the text: remove every placement and its data.
constexpr char deleteKittyImages[] = "\x1b_Ga=d,d=A\x1b\\";
constexpr char kittyLeaveSequence[] = "\x1b_Ga=d,d=A\x1b\\\x1b[?1006l\x1b[?1003l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// The same after a signal, which may cut an image short: its string is ended first.
constexpr char signalLeaveSequence[] = "\x1b\\\x1b[?1006l\x1b[?1003l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
constexpr char signalKittyLeaveSequence[] =
    "\x1b\\\x1b_Ga=d,d=A\x1b\\\x1b[?1006l\x1b[?1003l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// The last row: cursor there, the row cleared.
constexpr char clearRow[] = "\x1b[2K";
constexpr std::size_t rowTextCapacity = 1024;
constexpr char clearSequence[] = "\x1b[0m\x1b[2J";
constexpr char resetAttributes[] = "\x1b[0m";

inline void appendCursorTo(std::string& out, int row, int column) {
    char sequence[32];
    std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row, column);
    out += sequence;
}

}  // namespace picture
