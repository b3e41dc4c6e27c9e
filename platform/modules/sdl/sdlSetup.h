#pragma once
// Starting and stopping SDL's parts for the window and the speaker, with every
// complaint of SDL and of the audio libraries kept off the console.

#include <SDL.h>

// Starts the SDL subsystems in flags (SDL_INIT_VIDEO, SDL_INIT_AUDIO); false when
// they cannot start.
bool startSdl(Uint32 flags);
// Stops them again; SDL itself ends when nothing is left running.
void stopSdl(Uint32 flags);

// While alive, whatever a library writes to the standard error stream is dropped.
class QuietErrors {
public:
    QuietErrors();
    ~QuietErrors();
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    int saved_ = -1;
};
