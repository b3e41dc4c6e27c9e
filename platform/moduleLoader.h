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

// The module's handle, or nullptr when it cannot be found or opened. It is
// looked for beside the executable first, then in the installed module folder.
void* openModule(const char* fileName);
// An entry point of an opened module, or nullptr.
void* moduleSymbol(void* module, const char* name);
