#pragma once
// Sixels found by asking: a terminal whose name does not say is asked for its
// primary device attributes.

#include <chafa.h>

#include "platform/console/TerminalOwner.h"

namespace picture {

// When the terminal's reply lists sixels, info gets the sixel sequences of
// libchafa's own sixel terminal and this is true; false when TERM already
// says, when the terminal does not answer in time, or lacks them.
bool askedForSixels(TerminalOwner& terminal, ChafaTermInfo* info);

}  // namespace picture
