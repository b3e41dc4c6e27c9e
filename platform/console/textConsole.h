#pragma once
// The console of the real program, made of two independent halves chosen by
// whether each end is a terminal: the input (keys and edited answers from a
// terminal, or lines piped in) and the output (ANSI sequences, or plain text),
// with the window serviced while it waits. The terminal itself, and the
// signals that must give it back, belong to platform/console/terminal.h.

#include <memory>

#include "display/Console.h"
#include "display/Presenter.h"
#include "platform/modules/Sound.h"

struct ConsoleSetup {
    int inputFd = 0;
    int outputFd = 1;
    bool terminalInput = false;   // answers and keys come from a terminal
    bool terminalOutput = false;  // ANSI sequences may be written
    bool waitPauses = true;       // pause really waits (interactive, sound not disabled)
    Sound* sound = nullptr;       // where tones go; silent when null
    Presenter* presenter = nullptr;  // keys typed in its window count too
};

// Destroying the console shows what is left of its output and gives the
// terminal back as it was found.
std::unique_ptr<Console> makeConsole(const ConsoleSetup& setup);

// 0 while every text the consoles wrote was written, else the error number of
// the first write that failed (a full disk, a closed pipe).
int consoleOutputFailure();
