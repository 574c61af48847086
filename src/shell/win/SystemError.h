#pragma once

#include "shell/Failure.h"

namespace tessary::win {

// The failure for a Win32 error code: access denied and sharing violations are 70, a
// missing file, path, drive or share is 76, anything else carries the system's text.
Failure FailureFromError(unsigned long error);

}  // namespace tessary::win
