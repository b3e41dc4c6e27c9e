#pragma once
// The one owner of the terminal: its mode as it was found, what the console and
// a picture module changed, the handlers of the signals that must put the
// terminal back (the window's alarm has its own, in windowModule.cpp), and the
// one way output to the terminal is written. The console's halves and the picture module (through
// TerminalOwner) tell it what they change; it alone puts the terminal back, at
// the end, on Ctrl-Z and on a signal that ends the program.
//
// Everything here is usable from a signal handler's point of view: state is
// kept in plain static storage and restored with write and tcsetattr only.

#include <cstddef>

class TerminalOwner;

namespace terminal {

// Input on fd is a terminal: its mode as found is kept (once), and the
// handlers are installed.
void watchInput(int fd);
// Output on fd is a terminal: colours are reset there when the terminal is
// given back, and the handlers are installed.
void watchOutput(int fd);

// Key mode (single key presses, no echo) or line mode (the terminal's own
// editing, as found). Nothing happens unless watchInput kept a terminal.
void useKeyMode(bool keys);
// The text colour sequence now in force (at most 15 bytes), written again on
// resuming after Ctrl-Z.
void colourInForce(const char* sequence);

// Puts a terminal that was changed back as it was found: line mode, echo,
// colours reset, cursor visible. Safe to call more than once, and from a signal
// handler.
void restore();

// The reader of standard output has gone: the program ends quietly, as a
// filter ended by SIGPIPE does (the status a shell shows is 141), once the
// terminal is restored and the messages held back are written. Other write
// failures keep their message and exit status 1.
[[noreturn]] void endForGoneReader();

// True while a picture module's screen is up.
bool pictureScreenUp();

// Readable after a resize while a picture is up, or after resuming from
// Ctrl-Z, so that a key wait can block on it beside the keyboard; -1 when it
// could not be made. drainWakeDescriptor empties it.
int wakeDescriptor();
void drainWakeDescriptor();

// Bytes read from the terminal while it was asked something (keys typed
// meanwhile), kept for the console's input: true when some wait, and the next
// of them, in order.
bool inputHeld();
bool takeHeldInput(char& byte);

// The owner as a picture module sees it; valid for the whole run.
TerminalOwner& owner();

}  // namespace terminal
