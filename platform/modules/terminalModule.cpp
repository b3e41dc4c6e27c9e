/*
 * Makes a terminal presenter through the chafa module and passes its ownership to the caller.
 */
#include "platform/modules/terminalModule.h"

#include "platform/modules/chafa/chafaEntry.h"
#include "platform/modules/moduleLoader.h"
#include "platform/console/terminal.h"

std::unique_ptr<Presenter> openTerminalPresenter(std::string* whyNot) {
    // Opened once and never closed: the presenter it makes runs its code.
    static void* const module = openModule(chafaModuleFile);
    // A null entry point and a null presenter are told apart below, as each gives whyNot its own
    // words.
    const auto open = reinterpret_cast<OpenTerminalFunction>(moduleSymbol(module, openTerminalEntry));
    Presenter* picture = open != nullptr ? open(&terminal::owner()) : nullptr;
    if (picture == nullptr && whyNot != nullptr) {
        *whyNot = open == nullptr ? std::string("its module ") + chafaModuleFile + " cannot be loaded"
                                  : "it cannot be set up";
    }
    // A null picture gives an empty pointer.
    return std::unique_ptr<Presenter>(picture);
}
