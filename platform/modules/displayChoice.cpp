#include "platform/modules/displayChoice.h"

#include <cstdlib>
#include <cstring>

#include "platform/modules/terminalModule.h"
#include "platform/modules/windowModule.h"

namespace {
// Stands for graphics that was asked for and cannot be shown.
class AbsentPresenter final : public Presenter {
public:
    bool available() override { return false; }
    bool bringsKeys() const override { return false; }
};

// The picture in the terminal, or null with why it cannot be drawn there.
std::unique_ptr<Presenter> terminalPicture(const DisplayRequest& request, std::string& reason) {
    if (!request.terminalOutput) {
        reason = "standard output is not a terminal";
        return nullptr;
    }
    if (request.dumbTerminal) {
        reason = "the terminal is a dumb one (TERM=dumb)";
        return nullptr;
    }
    return openTerminalPresenter(&reason);
}
}  // namespace

std::unique_ptr<Presenter> choosePresenter(const DisplayRequest& request, std::string* whyAbsent) {
    std::string reason;
    switch (request.mode) {
    case DisplayMode::none:
        return std::make_unique<NullPresenter>();
    case DisplayMode::window:
        if (auto window = openWindowPresenter(&reason)) return window;
        if (whyAbsent != nullptr)
            *whyAbsent = "no window: " + reason + "; --display=terminal or --display=none will do";
        return std::make_unique<AbsentPresenter>();
    case DisplayMode::terminal:
        if (auto terminal = terminalPicture(request, reason)) return terminal;
        if (whyAbsent != nullptr)
            *whyAbsent = "no picture in the terminal: " + reason + "; --display=window or --display=none will do";
        return std::make_unique<AbsentPresenter>();
    case DisplayMode::automatic:
        break;
    }
    if (request.batchInput) return std::make_unique<NullPresenter>();
    std::string noWindow;
    if (auto window = openWindowPresenter(&noWindow)) return window;
    if (auto terminal = terminalPicture(request, reason)) return terminal;
    // A person at the keyboard would otherwise wait at a map that is never shown.
    if (whyAbsent != nullptr) {
        *whyAbsent = "the maps are shown nowhere: no window, as " + noWindow + ", and no picture in the terminal, as " +
                     reason + "; --save-maps=DIR saves them, --display=none goes without this line";
    }
    return std::make_unique<NullPresenter>();
}

bool runOpensModules(const DisplayRequest& request, bool tonesHeard, bool displayServerNamed, bool zonesNeeded) {
    if (zonesNeeded) return true;
    // The automatic choice asks for a display only at the keyboard, a window first.
    const bool automatic = request.mode == DisplayMode::automatic && !request.batchInput;
    const bool window = displayServerNamed && (request.mode == DisplayMode::window || automatic);
    const bool picture =
        request.terminalOutput && !request.dumbTerminal && (request.mode == DisplayMode::terminal || automatic);
    return tonesHeard || window || picture;
}

bool dumbTerminalNamed() {
    const char* term = std::getenv("TERM");
    return term != nullptr && std::strcmp(term, "dumb") == 0;
}
