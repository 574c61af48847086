#pragma once

// Where a selection stands, told for people: its page, its paragraph and the text around it.

#include <string>

#include "engine/docx/story/StoryPages.h"
#include "engine/docx/story/StoryUnits.h"

namespace tessary::docx {

struct StoryPlace {
    int page = 1;          // as the page model counts pages
    long paragraph = 1;    // the paragraph holding the start, counted from 1 in the story
    std::string before;    // up to context characters before the start
    std::string selected;  // the selected text (empty for an insertion point)
    std::string after;     // up to context characters after the end
};

// The text of [from, to) as read on screen: a paragraph mark is "¶", a tab or break a blank;
// what Find does not see (deleted text, field instructions) and other marks are left out.
std::string TextBetween(const StoryMap& map, long from, long to);

StoryPlace DescribeRange(const StoryMap& map, const PageModel& pages, long start, long end,
                         long context);

}  // namespace tessary::docx
