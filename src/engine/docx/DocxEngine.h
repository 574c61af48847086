#pragma once

#include <memory>

#include "engine/Automation.h"

namespace tessary::docx {

// The built-in document engine's application object.
std::unique_ptr<automation::Application> CreateDocxApplication();

}  // namespace tessary::docx
