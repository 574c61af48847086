/*
 * Copies the footnotes and endnotes that the imported content references into the target's notes
 * parts, under fresh ids. For each kind, References gathers the reference elements and NotesPart
 * finds or creates the target part. Each reference then gets its own copy of the master note, and
 * the copy and the reference share one new id. Copies go through Context::Add and so join the
 * imported content. Footnotes run first, so endnote references inside freshly copied footnotes are
 * found by the endnote pass.
 */
#include "engine/docx/import/ImportNotes.h"

#include <map>

#include "engine/docx/import/ImportXml.h"

namespace tessary::docx::import {
namespace {

struct NoteKind {
    const char* relType;
    const char* defaultPart;
    const char* root;
    const char* note;
    const char* reference;
};

// relType serves as the relationship type and, with "+xml" appended, as the content type passed
// on.
constexpr NoteKind kFootnotes{"footnotes", "footnotes.xml", "w:footnotes", "w:footnote",
                              "w:footnoteReference"};
constexpr NoteKind kEndnotes{"endnotes", "endnotes.xml", "w:endnotes", "w:endnote",
                             "w:endnoteReference"};

std::vector<pugi::xml_node> References(const Context& context, const char* name) {
    std::vector<pugi::xml_node> found;
    for (const auto& content : std::vector<ImportedContent>(context.contents))
        ForEachNamed(content.root, name, [&](pugi::xml_node node) { found.push_back(node); });
    return found;
}

// Word's separator (-1) and continuation separator (0) notes, first in a new notes part.
void AddSeparators(pugi::xml_node root, const char* note) {
    const char* kinds[] = {"separator", "continuationSeparator"};
    for (int index = 0; index < 2; ++index) {
        pugi::xml_node separator = root.append_child(note);
        separator.append_attribute("w:type") = kinds[index];
        // index - 1 gives the separator id -1 and the continuation separator id 0.
        separator.append_attribute("w:id") = index - 1;
        std::string mark = std::string("w:") + kinds[index];
        separator.append_child("w:p").append_child("w:r").append_child(mark.c_str());
    }
}

std::string NotesPart(Context& context, const NoteKind& kind) {
    // Checked before TargetPartOfType, which creates a missing part, so separators go only into a
    // part made here.
    bool existed = !context.ExistingTargetPartOfType(kind.relType).empty();
    std::string part = context.TargetPartOfType(kind.relType, kind.defaultPart,
                                                std::string(kind.relType) + "+xml", kind.root);
    if (!existed) AddSeparators(context.target.Xml(part).child(kind.root), kind.note);
    return part;
}

void ImportNotesOfKind(Context& context, const NoteKind& kind) {
    auto references = References(context, kind.reference);
    if (references.empty()) return;
    std::string masterPart = context.MasterPartOfType(kind.relType);
    pugi::xml_node masterRoot =
        masterPart.empty() ? pugi::xml_node() : context.master.Xml(masterPart).child(kind.root);
    std::string targetPart = NotesPart(context, kind);
    pugi::xml_node targetRoot = context.target.Xml(targetPart).child(kind.root);
    // Fresh ids start above the target's highest note id and never below 1, clear of the
    // separators: notes -1, 0 and 4 give 5, and a new part gives 1.
    long long nextId = std::max(MaxIntAttribute(targetRoot, kind.note, "w:id", 0) + 1, 1LL);
    context.target.MarkChanged(targetPart);
    for (pugi::xml_node reference : references) {
        pugi::xml_attribute id = reference.attribute("w:id");
        pugi::xml_node note = masterRoot.find_child_by_attribute(kind.note, "w:id", id.value());
        if (!note) {
            // A reference whose note the master lacks is removed.
            reference.parent().remove_child(reference);
            continue;
        }
        // Two references to one master note each get their own copy under their own id.
        pugi::xml_node copy = targetRoot.append_copy(note);
        copy.attribute("w:id").set_value(nextId);
        id.set_value(nextId++);
        context.Add({copy, masterPart, targetPart});
    }
}

}  // namespace

void ImportNotes(Context& context) {
    ImportNotesOfKind(context, kFootnotes);
    ImportNotesOfKind(context, kEndnotes);
}

}  // namespace tessary::docx::import
