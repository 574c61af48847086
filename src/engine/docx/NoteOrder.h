#pragma once

// Footnotes and endnotes numbered in the order of their references, as Word numbers them when
// it saves. Some readers pair the n-th reference with the n-th note by ascending id; with ids
// in reference order every reader shows each note at its own reference.

#include "engine/docx/package/Package.h"

namespace tessary::docx {

// Gives the normal notes of each kind the ids firstId, firstId + 1... in the order of their
// first reference in the main part (firstId: above the separator notes' ids, at least 1);
// notes no reference uses follow, in their own order, so that none is dropped. The notes part
// holds the notes in that order. Parts already in that order stay untouched.
void NumberNotesInReferenceOrder(Package& package);

}  // namespace tessary::docx
