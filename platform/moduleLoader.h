#pragma once
// Opens the program's optional modules (the window and sound, the terminal
// picture) at run time, so that a run that needs neither never loads SDL2 or
// libchafa.

// The module's handle, or nullptr when it cannot be found or opened. It is
// looked for beside the executable first, then in the installed module folder.
void* openModule(const char* fileName);
// An entry point of an opened module, or nullptr.
void* moduleSymbol(void* module, const char* name);
