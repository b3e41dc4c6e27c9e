#pragma once
// NOCTA's own messages (a map not saved, an option not understood, a catalogue
// cut short): one line each on standard error, with outside text made safe to
// show on a terminal.

#include <string>
#include <string_view>

// text with every control character written out, so that a file name or an
// option's value cannot move the cursor or change the colours when shown:
// ESC as \e, newline as \n, tab as \t, carriage return as \r, the others and
// DEL as \xHH, and so each byte of a C1 control (U+0080 to U+009F) and each
// byte that is not part of well-formed UTF-8; printable UTF-8 stays as it is.
// A backslash is doubled, so that the escapes cannot be faked.
std::string escapeControls(std::string_view text);

// Writes "nocta: " line "\n" to fd in one write; while messages are held, a
// line for standard error waits instead.
void reportProblem(std::string_view line, int fd = 2);

// A picture on the terminal's alternate screen would take a line on standard
// error with it when the screen is left: from holdMessages on, such lines wait
// (up to a few kilobytes; beyond that they are written at once) until
// releaseMessages writes them, in order, and holds no more. releaseMessages is
// safe in a signal handler; it returns the number of lines written.
void holdMessages();
int releaseMessages();
// True when held lines wait to be written.
bool messagesWaiting();
