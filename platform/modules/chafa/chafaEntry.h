#pragma once
// The entry point of the terminal-picture module, as the program looks it up
// after opening it at run time. Only pointers to classes with virtual
// functions cross (the module keeps the shared C++ runtime; see
// platform/modules/moduleLoader.h).

class Presenter;
class TerminalOwner;

// The module's file, found beside the program or in the installed module folder.
constexpr char chafaModuleFile[] = "libnocta-chafa.so";

// A presenter that draws the screen in the terminal on standard output, in the
// best way the terminal (as its environment describes it) supports. It writes
// through the terminal's owner and has its screen left by it on signals; null
// when terminal is null.
constexpr char openTerminalEntry[] = "noctaOpenTerminal";
using OpenTerminalFunction = Presenter* (*)(TerminalOwner* terminal);
