#pragma once

// The two operations that add blocks to the story: a page break and a master's blocks.

#include <pugixml.hpp>

#include "engine/docx/story/StoryUnits.h"

namespace tessary::docx {

// Inserts a page break at pos and returns the new IP: the start of what follows the break.
long InsertPageBreakAt(const StoryMap& map, long pos);

// Readies a master's blocks for insertion: drops its rendered page marks and moves the
// zero-width markup between blocks into the paragraphs beside it.
void PrepareFragment(pugi::xml_node fragment);

// Joins the blocks of fragment at pos as InsertFile does and returns the position just after
// them. The fragment's children are moved (copied when it belongs to another document).
long InsertBlocksAt(const StoryMap& map, long pos, pugi::xml_node fragment);

}  // namespace tessary::docx
