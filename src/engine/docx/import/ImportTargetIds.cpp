/*
 * Gathers the ids the target's stories already use in one walk, passing every element to Note,
 * which records paragraph ids, drawing ids, content-control ids, and bookmark ids and names into
 * one TargetIds.
 */
#include "engine/docx/import/ImportTargetIds.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/docx/import/ImportXml.h"

namespace tessary::docx::import {
namespace {

bool Named(pugi::xml_node node, const char* name) { return !std::strcmp(node.name(), name); }

void NoteBookmark(pugi::xml_node node, TargetIds& ids) {
    const bool start = Named(node, "w:bookmarkStart");
    if (!start && !Named(node, "w:bookmarkEnd")) return;
    // Starts and ends both move the next free id past theirs: a bookmark with w:id 7 makes it at
    // least 8.
    ids.nextBookmarkId = std::max(ids.nextBookmarkId, node.attribute("w:id").as_llong() + 1);
    if (start) ids.bookmarkNames.insert(ToLower(node.attribute("w:name").value()));
}

void Note(pugi::xml_node node, TargetIds& ids) {
    // paraIds are hexadecimal text.
    if (pugi::xml_attribute paraId = node.attribute("w14:paraId"))
        ids.paraIds.insert(std::strtoul(paraId.value(), nullptr, 16));
    // Every name checked below is a w: or wp: element.
    const char* name = node.name();
    // A cheap test that rejects other elements before the string comparisons below.
    if (name[0] != 'w') return;
    if (Named(node, "wp:docPr"))
        ids.nextDrawingId = std::max(ids.nextDrawingId, node.attribute("id").as_llong() + 1);
    else if (IsContentControlId(node))
        ids.contentControlIds.insert(node.attribute("w:val").as_llong());
    else
        NoteBookmark(node, ids);
}

}  // namespace

bool IsContentControlId(pugi::xml_node node) {
    return Named(node, "w:id") && Named(node.parent(), "w:sdtPr");
}

TargetIds CollectTargetIds(const Context& context) {
    TargetIds ids;
    context.ForEachTargetElement([&](pugi::xml_node node) { Note(node, ids); });
    return ids;
}

}  // namespace tessary::docx::import
