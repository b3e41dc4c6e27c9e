#include "platform/terminalModule.h"

#include "platform/chafa/chafaEntry.h"
#include "platform/moduleLoader.h"
#include "platform/terminal.h"

std::unique_ptr<Presenter> openTerminalPresenter() {
    // Opened once and never closed: the presenter it makes runs its code.
    static void* const module = openModule(chafaModuleFile);
    const auto open = reinterpret_cast<OpenTerminalFunction>(moduleSymbol(module, openTerminalEntry));
    if (open == nullptr) return nullptr;
    return std::unique_ptr<Presenter>(open(&terminal::owner()));
}
