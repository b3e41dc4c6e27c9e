#pragma once
// The consoles of the real program: the interactive terminal (termios and ANSI
// sequences), batch input (answers piped in as lines) and plain output (no
// escape sequences, cursor moves as spaces). Input and output are chosen
// independently, by whether each is a terminal.

#include <memory>

#include "display/Console.h"
#include "display/Presenter.h"
#include "platform/Sound.h"

struct ConsoleSetup {
    int inputFd = 0;
    int outputFd = 1;
    bool terminalInput = false;   // answers and keys come from a terminal
    bool terminalOutput = false;  // ANSI sequences may be written
    bool waitPauses = true;       // pause really waits (interactive, sound not disabled)
    Sound* sound = nullptr;       // where tones go; silent when null
    Presenter* presenter = nullptr;  // keys typed in its window count too
};

std::unique_ptr<Console> makeConsole(const ConsoleSetup& setup);

// Puts a terminal that the console changed back as it was found: line mode,
// echo, colours reset, cursor visible. Safe to call more than once, and from a
// signal handler.
void restoreTerminal();
