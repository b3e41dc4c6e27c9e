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
// starts faster, cannot: a run that needs a module (runOpensModules in
// displayChoice.h) is handed, at the top of main, to the dynamic one, which
// runs it from its first step in the same process (moduleRelay.cpp). The build
// links each program with one of the two files.

// Called first thing in main, with main's arguments: they are what the run is
// started over with.
void rememberProgramArguments(int argc, char** argv);
// In the static program: starts this run over in the dynamic one, with the
// same arguments, environment and standard streams, and returns only when it
// cannot be started. In the dynamic program: nothing. Called at the top of main
// for a run that needs a module, before a file is read or a stream guarded.
// The dynamic program knows it was started so by handOverMarker.h.
void handRunToModuleProgram();
// The module's handle, or nullptr when it cannot be found or opened (always in
// the static program). It is looked for beside the executable first, then in
// the installed module folder.
void* openModule(const char* fileName);
// An entry point of an opened module, or nullptr.
void* moduleSymbol(void* module, const char* name);
