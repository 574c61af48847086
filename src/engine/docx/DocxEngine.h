#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Automation.h"
#include "engine/Placement.h"
#include "engine/docx/story/Story.h"
#include "engine/docx/story/StoryDescribe.h"

namespace tessary::docx {

// The built-in document engine's application object. Its documents may be opened, edited and
// saved on several threads at once, each document on one thread; they share the masters.
std::unique_ptr<automation::Application> CreateDocxApplication();

// The pages of the document at path as the engine's page model counts them. Raises Failure
// when it cannot be read.
PageCount CountPagesOf(const std::string& path);

// Where the master would go in the document at path, found as the placement finds it, with
// context characters of text on each side (every occurrence of the text with all); nothing
// is changed. Raises Failure when the document cannot be read or the text of a text mode is
// not in it.
std::vector<StoryPlace> DescribePlacementIn(const std::string& path, InsertionMode mode,
                                            const std::string& answer, bool all, long context);

}  // namespace tessary::docx
