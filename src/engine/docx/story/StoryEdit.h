#pragma once

// Changes to the story's XML at character positions.

#include <pugixml.hpp>

#include "engine/docx/story/StoryUnits.h"
#include "engine/docx/story/StoryXml.h"

namespace tessary::docx {

// The XML point before the unit at pos (splitting a text element when pos is inside it).
XmlPoint PointAt(const StoryMap& map, long pos);

// Splits the paragraph holding pos there. The paragraph keeps what comes before; the returned
// copy after it holds the rest, the paragraph's properties and its section properties.
pugi::xml_node SplitParagraphAt(const StoryMap& map, long pos,
                                RangeStarts rangeStarts = RangeStarts::StayBefore);

// Whether DeleteRange can remove [start, end): within one cell, or whole tables and what
// follows them.
bool CanDeleteRange(const StoryMap& map, long start, long end);

// Removes the characters [start, end). Raises Failure for a range that crosses the edge of a
// table cell or content control.
void DeleteRange(const StoryMap& map, long start, long end);

// Removes the content of element, keeping its properties and, where it ends, the half of a
// bookmark whose other half lies outside element.
void RemoveContent(pugi::xml_node element);

// The run properties of the character formatting at pos, copied into run (may be none).
void CopyFormattingAt(const StoryMap& map, long pos, pugi::xml_node run);

// The outermost table holding the paragraph, or null.
pugi::xml_node OutermostTable(pugi::xml_node paragraph);

// The row of table that holds node.
pugi::xml_node RowOf(pugi::xml_node table, pugi::xml_node node);

// Whether node is ancestor or ancestor itself.
bool IsWithin(pugi::xml_node node, pugi::xml_node ancestor);

}  // namespace tessary::docx
