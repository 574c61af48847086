#pragma once

// The one place where a failure that escapes a window command becomes the error report:
// the handler's name as location, line 0. No failure ever reaches the front end's toolkit.

#include <exception>
#include <utility>

#include "form/EventNames.h"
#include "shell/ErrorReport.h"

namespace tessary {

template <class Command>
void RunAtBoundary(MessageBoxPort& box, WindowEvent event, Command&& command) {
    try {
        std::forward<Command>(command)();
    } catch (const std::exception& failure) {
        ShowApplicationError(box, EventLocation(event), 0, failure.what());
    }
}

}  // namespace tessary
