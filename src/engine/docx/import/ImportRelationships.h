#pragma once

// Relationships and the parts they reach: copied from the master into the target
// transitively, under fresh part names and relationship ids.

#include <string>
#include <vector>

#include "engine/docx/import/ImportContext.h"

namespace tessary::docx::import {

// The relationships of a master part ("" for the package), read without changing anything.
std::vector<Relationship> MasterRels(const Package& master, const std::string& source);
// The part name a relative target of source points to ("../media/a.png" -> "word/media/a.png").
std::string ResolvePartName(const std::string& source, const std::string& target);
// Rewrites every relationship reference in content's markup to a relationship of its target
// part, copying the relationship and the part it reaches the first time.
void RemapRelationships(Context& context, const ImportedContent& content);
// The target part holding a copy of masterPart (copied with everything it reaches on first
// use); "" when the master has no such part.
std::string CopyPart(Context& context, const std::string& masterPart, const std::string& relType);

}  // namespace tessary::docx::import
