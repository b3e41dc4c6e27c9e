#pragma once
// Chooses where the map is shown.

#include <memory>
#include <string>

#include "display/Presenter.h"

enum class DisplayMode { automatic, window, terminal, none };

struct DisplayRequest {
    DisplayMode mode = DisplayMode::automatic;
    bool batchInput = false;      // standard input is not a terminal
    bool terminalOutput = false;  // standard output is a terminal
    bool dumbTerminal = false;    // ... whose TERM says it shows neither pictures nor colours
};

// True when a run of the request opens a module: the window module for a
// window (when a display server is named) or for the speaker (when tones are
// heard), the terminal module for a picture in the terminal. choosePresenter
// and chooseSound open them in exactly these runs; the static program hands
// such a run to the dynamic one at its start. A run that needs the time-zone
// database (zonesNeeded: a place by name, or a zone) is the dynamic
// program's too, which alone links the database's library.
bool runOpensModules(const DisplayRequest& request, bool tonesHeard, bool displayServerNamed,
                     bool zonesNeeded = false);

// TERM names a terminal that moves no cursor and shows no colours ("dumb"):
// it is written to as a file is.
bool dumbTerminalNamed();

// The presenter for the request. A presenter whose available() is false means
// the graphics asked for is absent; whyAbsent, when given, then receives one
// line saying why and what to use instead. It receives one too when the
// automatic choice for a run at the keyboard finds neither a window nor a
// picture in the terminal, and the presenter returned shows nothing.
std::unique_ptr<Presenter> choosePresenter(const DisplayRequest& request, std::string* whyAbsent = nullptr);
