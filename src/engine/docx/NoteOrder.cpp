/*
 * Renumbers the footnotes and endnotes of a package so their ids follow the order of their
 * references in the main part, and moves the note elements into that order. For each kind the
 * notes part is found through the main part's relationships. Separator and other special notes
 * keep their ids, while normal notes are ordered by first reference and numbered upward from just
 * above the highest special id. References are rewritten through an old-to-new id map before the
 * notes get their new ids. Both parts are marked changed only when an id or the order differed.
 */
#include "engine/docx/NoteOrder.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/docx/OoxmlNames.h"

namespace tessary::docx {
namespace {

// Holds what differs between footnotes and endnotes, so one routine serves both.
struct NoteKind {
    const char* relType;  // last segment of the relationship type
    const char* note;
    const char* reference;
};

constexpr NoteKind kKinds[] = {{"footnotes", "w:footnote", "w:footnoteReference"},
                               {"endnotes", "w:endnote", "w:endnoteReference"}};

// Returns the first internal relationship target of the kind's type that exists in the package, or
// an empty string, which makes NumberNotes do nothing.
std::string NotesPart(Package& package, const NoteKind& kind) {
    const std::string type = std::string(ooxml::kOfficeRelTypeStem) + kind.relType;
    Relationships rels = package.Rels(package.MainPartName());
    for (const Relationship& rel : rels.All()) {
        if (rel.type != type || rel.external) continue;
        std::string part = rels.ResolveTarget(rel);
        if (package.HasPart(part)) return part;
    }
    return {};
}

// A missing or non-numeric id reads as 0, since from_chars then leaves id untouched.
long long IdOf(pugi::xml_node node) {
    const std::string_view text = node.attribute("w:id").value();
    long long id = 0;
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}

// Separators and continuation notices keep their ids: the settings refer to them.
bool IsSpecial(pugi::xml_node note) {
    const std::string_view type = note.attribute("w:type").value();
    return !type.empty() && type != "normal";
}

// Searches the whole subtree, so references nested in tables, text boxes and the like are all
// found, in document order.
std::vector<pugi::xml_node> ReferencesIn(pugi::xml_node root, const char* name) {
    std::vector<pugi::xml_node> found;
    for (pugi::xpath_node hit : root.select_nodes((std::string("//") + name).c_str()))
        found.push_back(hit.node());
    return found;
}

// The normal notes in the order their ids should follow.
std::vector<pugi::xml_node> ReferenceOrder(const std::vector<pugi::xml_node>& notes,
                                           const std::vector<pugi::xml_node>& references) {
    // try_emplace keeps the first note with a given id if the part repeats one.
    std::map<std::string, pugi::xml_node> byId;
    for (pugi::xml_node note : notes) byId.try_emplace(note.attribute("w:id").value(), note);
    std::vector<pugi::xml_node> order;
    std::set<pugi::xml_node> placed;
    for (pugi::xml_node reference : references) {
        auto found = byId.find(reference.attribute("w:id").value());
        // placed stops a note from being listed twice when several references use its id.
        if (found != byId.end() && placed.insert(found->second).second)
            order.push_back(found->second);
    }
    // Notes no reference uses follow in part order, so every note appears in the result exactly
    // once.
    for (pugi::xml_node note : notes)
        if (placed.insert(note).second) order.push_back(note);
    return order;
}

void NumberNotes(Package& package, const NoteKind& kind) {
    const std::string part = NotesPart(package, kind);
    if (part.empty()) return;
    pugi::xml_node root = package.Xml(part).document_element();
    std::vector<pugi::xml_node> notes;
    // Starts at 1 and rises past each special note's id: separators with ids -1 and 0 leave 1,
    // while ids 0 and 1 make normal notes start at 2.
    long long firstId = 1;
    for (pugi::xml_node note : root.children(kind.note)) {
        if (IsSpecial(note))
            firstId = std::max(firstId, IdOf(note) + 1);
        else
            notes.push_back(note);
    }
    pugi::xml_node main = package.Xml(package.MainPartName()).document_element();
    const std::vector<pugi::xml_node> references = ReferencesIn(main, kind.reference);
    const std::vector<pugi::xml_node> order = ReferenceOrder(notes, references);

    std::map<std::string, std::string> renumbered;
    // Changed if the order moved or any new id differs from the old; notes 1 and 2 referenced as 2
    // then 1 are renumbered 2 to 1 and 1 to 2.
    bool changed = order != notes;
    for (std::size_t index = 0; index < order.size(); ++index) {
        const std::string id = std::to_string(firstId + static_cast<long long>(index));
        const std::string old = order[index].attribute("w:id").value();
        changed = changed || id != old;
        // Mapped from old id strings, so all references are rewritten from their old values in one
        // pass without one rename feeding another.
        renumbered.try_emplace(old, id);
    }
    if (!changed) return;
    for (pugi::xml_node reference : references) {
        auto found = renumbered.find(reference.attribute("w:id").value());
        if (found != renumbered.end()) reference.attribute("w:id").set_value(found->second.c_str());
    }
    // Appending in the new order puts the normal notes after the special ones at the end of the
    // part, in ascending id order.
    for (std::size_t index = 0; index < order.size(); ++index) {
        order[index].attribute("w:id").set_value(firstId + static_cast<long long>(index));
        root.append_move(order[index]);
    }
    package.MarkChanged(part);
    package.MarkChanged(package.MainPartName());
}

}  // namespace

void NumberNotesInReferenceOrder(Package& package) {
    for (const NoteKind& kind : kKinds) NumberNotes(package, kind);
}

}  // namespace tessary::docx
