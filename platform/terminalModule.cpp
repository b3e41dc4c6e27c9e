// The terminal picture comes from the libchafa module, opened only when a run
// draws in the terminal.
#include "platform/chafa/chafaEntry.h"
#include "platform/displayChoice.h"
#include "platform/moduleLoader.h"

std::unique_ptr<Presenter> openTerminalPresenter() {
    // Opened once and never closed: the presenter it makes runs its code.
    static void* const module = openModule(chafaModuleFile);
    const auto open = reinterpret_cast<OpenTerminalFunction>(moduleSymbol(module, openTerminalEntry));
    if (open == nullptr) return nullptr;
    return std::unique_ptr<Presenter>(open());
}
