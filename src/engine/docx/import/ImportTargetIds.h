#pragma once

// The ids and names the target's own stories already use, gathered in one walk so the
// imported content can be renumbered around them.

#include <set>
#include <string>

#include "engine/docx/import/ImportContext.h"

namespace tessary::docx::import {

struct TargetIds {
    long long nextDrawingId = 1;
    long long nextBookmarkId = 0;
    // Lower case: Word treats bookmark names case-insensitively.
    std::set<std::string> bookmarkNames;
    std::set<unsigned long> paraIds;
    std::set<long long> contentControlIds;
};

TargetIds CollectTargetIds(const Context& context);

// Word's rule for the ids of a content control (w:sdtPr/w:id).
bool IsContentControlId(pugi::xml_node node);

}  // namespace tessary::docx::import
