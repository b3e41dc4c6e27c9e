#include "platform/windowModule.h"

#include <cstdlib>

#include "platform/moduleLoader.h"
#include "platform/sdl/sdlEntry.h"

namespace {
// Opened once and never closed: the objects it makes run its code.
void* sdlModule() {
    static void* const module = openModule(sdlModuleFile);
    return module;
}

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}
}  // namespace

std::unique_ptr<Presenter> openWindowPresenter(std::string* whyNot) {
    std::string reason;
    // Without a display named there is no server to reach, and no need to load SDL.
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) {
        reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else if (const auto open = reinterpret_cast<OpenWindowFunction>(moduleSymbol(sdlModule(), openWindowEntry));
               open == nullptr) {
        reason = std::string("its module ") + sdlModuleFile + " cannot be loaded";
    } else if (Presenter* window = open()) {
        return std::unique_ptr<Presenter>(window);
    } else {
        reason = "no window can be opened on";
        if (named("WAYLAND_DISPLAY")) reason += std::string(" WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY");
        if (named("WAYLAND_DISPLAY") && named("DISPLAY")) reason += " or";
        if (named("DISPLAY")) reason += std::string(" DISPLAY=") + std::getenv("DISPLAY");
    }
    if (whyNot != nullptr) *whyNot = reason;
    return nullptr;
}

std::unique_ptr<Sound> chooseSound(bool enabled) {
    if (enabled) {
        const auto open = reinterpret_cast<OpenSoundFunction>(moduleSymbol(sdlModule(), openSoundEntry));
        if (open != nullptr) {
            if (Sound* sound = open()) return std::unique_ptr<Sound>(sound);
        }
    }
    return std::make_unique<SilentSound>();
}
