#pragma once
// What the program takes from the SDL module: the window and the speaker. The
// module is opened only when a run needs one of them.

#include <memory>
#include <string>

#include "display/Presenter.h"
#include "platform/modules/Sound.h"

// DISPLAY or WAYLAND_DISPLAY names a display server: without one there is no
// window to open, and the window module is not loaded for one.
bool displayServerNamed();

// A window presenter (SDL2), or nullptr when no display server is reachable;
// then whyNot, when given, receives the reason in a few words.
std::unique_ptr<Presenter> openWindowPresenter(std::string* whyNot = nullptr);

// The speaker: audible only when enabled and a device opens.
std::unique_ptr<Sound> chooseSound(bool enabled);
