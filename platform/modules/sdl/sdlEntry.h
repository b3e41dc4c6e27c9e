#pragma once
// The entry points of the window-and-sound module, as the program looks them up
// after opening it at run time. Only pointers to classes with virtual
// functions cross (the module keeps the shared C++ runtime; see
// platform/modules/moduleLoader.h).

class Presenter;
class Sound;

// The module's file, found beside the program or in the installed module folder.
constexpr char sdlModuleFile[] = "libnocta-sdl.so";

// Opens the window system; nullptr when no x11 or wayland display server answers.
// The window itself appears at open().
constexpr char openWindowEntry[] = "noctaOpenWindow";
using OpenWindowFunction = Presenter* (*)();

// Opens the audio device; nullptr when there is none.
constexpr char openSoundEntry[] = "noctaOpenSound";
using OpenSoundFunction = Sound* (*)();
