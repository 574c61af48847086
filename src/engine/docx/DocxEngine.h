#pragma once

#include <memory>
#include <string>

#include "engine/Automation.h"
#include "engine/docx/story/Story.h"

namespace tessary::docx {

// The built-in document engine's application object. Its documents may be opened, edited and
// saved on several threads at once, each document on one thread; they share the masters.
std::unique_ptr<automation::Application> CreateDocxApplication();

// The pages of the document at path as the engine's page model counts them. Raises Failure
// when it cannot be read.
PageCount CountPagesOf(const std::string& path);

}  // namespace tessary::docx
