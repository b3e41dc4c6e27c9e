// Placeholder until the SDL2 window and sound land.
#include "platform/displayChoice.h"

std::unique_ptr<Presenter> openWindowPresenter() { return nullptr; }
std::unique_ptr<Sound> chooseSound(bool) { return std::make_unique<SilentSound>(); }
