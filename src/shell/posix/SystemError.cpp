/*
 * Maps an errno value to a Failure: access and permission errors share one code, missing entries
 * and non-folder path parts another, and the rest keep strerror's text.
 */
#include "shell/posix/SystemError.h"

#include <cerrno>
#include <cstring>

namespace tessary::posix {

Failure FailureFromErrno(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return Failure("Permission denied", kFailurePermissionDenied);
        case ENOENT:
        case ENOTDIR:
            return Failure("Path not found", kFailurePathNotFound);
        default:
            return Failure(std::strerror(error), kFailureGeneric);
    }
}

}  // namespace tessary::posix
