#pragma once

// Pages and lines without a layout engine: what the document itself says about them.

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/docx/story/StoryUnits.h"

namespace tessary::docx {

struct PageModel {
    std::vector<long> starts;  // sorted first positions of the pages, starting with 0
    bool rendered = false;     // Word's rendered page marks contributed
    // The 1-based page holding pos.
    int PageOf(long pos) const;
};

// Page starts: explicit page breaks, paragraphs with page-break-before in effect (directly or
// through their style), page-starting sections and Word's rendered page marks.
PageModel BuildPageModel(const StoryMap& map, pugi::xml_node body, pugi::xml_node styles);

// The page a Go To name asks for, clamped to the document, from the page holding the IP.
// Raises Failure when the name is not a page number.
int ResolvePageName(const std::string& name, int currentPage, int pageCount);

// The start of the line above the one holding pos, or pos when it is on the story's first line.
long LineAbove(const StoryMap& map, long pos);

}  // namespace tessary::docx
