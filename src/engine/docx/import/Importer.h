#pragma once

// Brings a master document's story into a target package as InsertFile does: styles,
// lists, media, hyperlinks, notes, comments, sections, bookmarks and every part they reach,
// with fresh names and ids.

#include <pugixml.hpp>

#include "engine/docx/package/Package.h"

namespace tessary::docx {

// Copies what the master's body needs into target and appends to fragment (an empty
// element) the master's blocks, remapped to the target, ready for Story::InsertBlocks. The
// master is only read. Raises Failure when the master cannot be read.
void ImportMaster(const Package& master, Package& target, pugi::xml_node fragment);

}  // namespace tessary::docx
