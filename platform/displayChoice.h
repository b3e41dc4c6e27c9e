#pragma once
// Chooses where the map is shown and whether tones are heard.

#include <memory>

#include "display/Presenter.h"
#include "platform/Sound.h"

enum class DisplayMode { automatic, window, terminal, none };

struct DisplayRequest {
    DisplayMode mode = DisplayMode::automatic;
    bool batchInput = false;      // standard input is not a terminal
    bool terminalOutput = false;  // standard output is a terminal
};

// The presenter for the request. A presenter whose available() is false means
// the graphics asked for is absent.
std::unique_ptr<Presenter> choosePresenter(const DisplayRequest& request);

// A window presenter (SDL2), or nullptr when no display server is reachable.
std::unique_ptr<Presenter> openWindowPresenter();
// A terminal presenter (libchafa), or nullptr when it cannot be used.
std::unique_ptr<Presenter> openTerminalPresenter();

// The speaker: audible only when enabled and a device opens.
std::unique_ptr<Sound> chooseSound(bool enabled);
