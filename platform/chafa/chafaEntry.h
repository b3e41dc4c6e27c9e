#pragma once
// The entry point of the terminal-picture module, as the program looks it up
// after opening it at run time.

class Presenter;

// The module's file, found beside the program or in the installed module folder.
constexpr char chafaModuleFile[] = "libnocta-chafa.so";

// A presenter that draws the screen in the terminal on standard output, in the
// best way the terminal (as its environment describes it) supports.
constexpr char openTerminalEntry[] = "noctaOpenTerminal";
using OpenTerminalFunction = Presenter* (*)();
