#pragma once

// Word through late-bound COM (Windows only). No COM types here: the factory includes this.

#include <memory>

#include "engine/Automation.h"

namespace tessary::automation::com {

// A new instance of Word.Application, created as a late-bound client does (CLSCTX_SERVER).
// Raises Failure when it cannot be created.
std::unique_ptr<Application> CreateWordApplication();

// True when a running object is registered for Word.Application and its default property
// reads "Microsoft Word". Every failure answers false.
bool IsWordRunning();

}  // namespace tessary::automation::com
