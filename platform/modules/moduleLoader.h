#pragma once
// Opens the program's optional modules (the window and sound, the terminal
// picture) at run time, so that a run that needs neither never loads SDL2 or
// libchafa.

//
// The program links libstdc++ (and libgcc) statically while the modules keep
// the shared libstdc++: each side has its own C++ runtime. Only pointers to
// classes with virtual functions (Presenter, Sound, TerminalOwner) and plain
// C data cross between them; never a standard-library type, an exception, or
// memory freed on the side that did not allocate it.

// Two programs are built from the same code. The one linked dynamically opens
// the modules itself (moduleLoader.cpp). The one linked statically, which
// starts faster, cannot: when a run needs a module, it starts the same run over
// in the dynamic one, in its own place (moduleRelay.cpp). Which of the two a
// program is, is settled by which of those files it is linked with.

// Called first thing in main, with main's arguments: they are what the run is
// started over with.
void rememberProgramArguments(int argc, char** argv);
// Set by the static program for the dynamic one it starts in its place, to its
// own name in the process list, which the dynamic one takes. The static program
// never starts another when it was itself started so: a copy of it put where
// the dynamic one belongs would start itself over for ever.
inline constexpr char handedOverVariable[] = "NOCTA_HANDED_OVER";
// The module's handle, or nullptr when it cannot be found or opened. It is
// looked for beside the executable first, then in the installed module folder.
// In the static program, returns only when the dynamic one cannot be started.
void* openModule(const char* fileName);
// An entry point of an opened module, or nullptr.
void* moduleSymbol(void* module, const char* name);
