#pragma once
// What a picture module sees of the program's terminal owner (platform/console/terminal.h):
// it is handed a pointer to this when it is opened, and goes through it to write
// to the terminal and to have its own screen left on Ctrl-Z and on a signal
// that ends the program. The module installs no signal handlers of its own.
//
// The program carries its own copy of the C++ runtime (libstdc++ linked
// statically) while the modules keep the shared one, so nothing but pointers to
// classes with virtual functions and plain C data may cross between them: no
// standard-library type, no exception, no object deleted on the other side
// except through a virtual destructor.

#include <cstddef>

class TerminalOwner {
public:
    // The module's screen is up. leave is written to give the terminal back (on
    // Ctrl-Z and on a signal that ends the program, before the terminal's own
    // mode and colours are restored), enter to take it again on resuming. Both
    // are the module's constants and stay valid while the module is loaded.
    // Clears what resized and screenLost would report.
    virtual void screenOpened(const char* leave, std::size_t leaveLength, const char* enter,
                              std::size_t enterLength) = 0;
    // The screen is down; the module writes its own leave sequence after this.
    virtual void screenClosed() = 0;
    // True once after the terminal was resized, or the program resumed, while
    // the screen was up: the picture must be drawn again.
    virtual bool resized() = 0;
    // True once after the program resumed: the terminal forgot the picture.
    virtual bool screenLost() = 0;
    // Writes all of data to standard output, waiting while the terminal is slow.
    virtual void writeOut(const char* data, std::size_t size) = 0;
    // Writes query to the terminal and reads its reply in raw mode: the bytes
    // from replyStart to the first replyEnd after it, at most capacity, into
    // reply; waits at most timeoutMs milliseconds. 0 when standard input is
    // not a terminal or no whole reply came in time. Whatever else is read
    // meanwhile (keys typed) is kept for the console's input.
    virtual std::size_t askTerminal(const char* query, std::size_t queryLength, const char* replyStart, char replyEnd,
                                    char* reply, std::size_t capacity, int timeoutMs) = 0;

protected:
    ~TerminalOwner() = default;  // the owner lives as long as the program
};
