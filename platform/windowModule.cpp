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

std::unique_ptr<Presenter> openWindowPresenter() {
    // Without a display named there is no server to reach, and no need to load SDL.
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) return nullptr;
    const auto open = reinterpret_cast<OpenWindowFunction>(moduleSymbol(sdlModule(), openWindowEntry));
    if (open == nullptr) return nullptr;
    return std::unique_ptr<Presenter>(open());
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
