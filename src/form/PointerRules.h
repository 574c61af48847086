#pragma once

#include "form/WindowPorts.h"

namespace tessary {

// Pointer moves over the background, the frames and the master box: the default pointer,
// unless the hourglass shows.
void DefaultPointerRule(FormPort& form);
// Pointer moves over a button: the hand, unless the hourglass shows.
void HandPointerRule(FormPort& form);

}  // namespace tessary
