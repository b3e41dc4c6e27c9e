#pragma once
// What the program takes from the libchafa module: the picture in the terminal.
// The module is opened only when a run draws in the terminal.

#include <memory>
#include <string>

#include "display/Presenter.h"

// A terminal presenter (libchafa), or nullptr when it cannot be used; then
// whyNot, when given, receives the reason in a few words.
std::unique_ptr<Presenter> openTerminalPresenter(std::string* whyNot = nullptr);
