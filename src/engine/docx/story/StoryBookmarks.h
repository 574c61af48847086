#pragma once

// Bookmarks of the main story as ranges of positions.

#include <optional>
#include <pugixml.hpp>
#include <string>

#include "engine/docx/story/StoryUnits.h"

namespace tessary::docx {

struct BookmarkPlace {
    pugi::xml_node start;  // w:bookmarkStart
    pugi::xml_node end;    // its w:bookmarkEnd
    long from = 0;         // the first position it holds
    long to = 0;           // the position after the last (from when it is empty)
};

// The bookmark of that name (names compare without regard to case, as Word compares them),
// or nothing when the body has none with both its start and its end. Raises Failure for a
// bookmark outside the main story (in a text box) or one whose content cannot be replaced
// (from inside a table cell to beyond it).
std::optional<BookmarkPlace> FindBookmark(const StoryMap& map, pugi::xml_node body,
                                          const std::string& name);

}  // namespace tessary::docx
