#pragma once

// Names and ids that must stay unique across the result.

#include "engine/docx/import/ImportContext.h"
#include "engine/docx/import/ImportTargetIds.h"

namespace tessary::docx::import {

// Drops the halves of broken bookmarks, renumbers the imported bookmarks after the target's
// and renames those whose name the target already uses (ids is the target's inventory,
// updated with what is taken), with the REF, PAGEREF and NOTEREF fields, HYPERLINK \l targets
// and hyperlink anchors of the imported content following the new names.
void ImportBookmarks(Context& context, TargetIds& ids);
// Gives the imported drawings fresh wp:docPr ids, and fresh w14:paraId and content-control
// ids wherever they meet one of the target's.
void RenumberIds(Context& context, TargetIds& ids);

// The field code with every bookmark reference (REF, PAGEREF, NOTEREF) renamed by rename,
// which returns "" for a name it keeps.
std::string RenameFieldBookmarks(const std::string& code,
                                 const std::function<std::string(const std::string&)>& rename);

}  // namespace tessary::docx::import
