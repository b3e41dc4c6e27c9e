// Placeholder until the terminal picture lands.
#include "platform/displayChoice.h"

std::unique_ptr<Presenter> openTerminalPresenter() { return nullptr; }
