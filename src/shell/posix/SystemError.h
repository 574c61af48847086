#pragma once

#include "shell/Failure.h"

namespace tessary::posix {

// The failure for an errno value: EACCES and EPERM are 70, ENOENT and ENOTDIR are 76,
// anything else carries the system's own text.
Failure FailureFromErrno(int error);

}  // namespace tessary::posix
