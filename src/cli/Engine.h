#pragma once

// The engine of a batch: one application object for the whole run.

#include <memory>
#include <string>

#include "cli/Options.h"
#include "engine/AutomationFactory.h"

namespace tessary::cli {

// The factory for the chosen engine, or nothing with the reason in error. The built-in
// engine reads and writes what it cannot itself through LibreOffice.
std::unique_ptr<automation::AutomationFactory> MakeFactory(const Options& options,
                                                           std::string& error);

}  // namespace tessary::cli
