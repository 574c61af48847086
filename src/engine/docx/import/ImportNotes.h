#pragma once

// Footnotes, endnotes and comments referenced by the imported content.

#include "engine/docx/import/ImportContext.h"

namespace tessary::docx::import {

// Copies the footnotes and endnotes the imported content refers to under fresh ids; the
// target gets a notes part with Word's separator notes when it has none.
void ImportNotes(Context& context);
// Copies the comments the imported content refers to under fresh ids, with their entries in
// the extended comment parts (replies, done state, durable ids, authors).
void ImportComments(Context& context);

}  // namespace tessary::docx::import
