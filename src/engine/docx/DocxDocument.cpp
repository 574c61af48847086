/*
 * Opens a Word package and keeps the story of its main part, built over the part's body and
 * styles, so the story can be read and edited. Every edit goes through EditStory, which marks the
 * main part changed so that saving writes it. Inserting a master imports its blocks into a scratch
 * body under this package and then hands them to the story to place. SaveAs numbers the notes,
 * writes the package, then drops both package and story, and GetStory reads the saved file back
 * the next time it is needed.
 */
#include "engine/docx/DocxDocument.h"

#include <string_view>

#include "engine/docx/NoteOrder.h"
#include "engine/docx/OoxmlNames.h"
#include "engine/docx/import/Importer.h"
#include "engine/docx/story/StoryXml.h"
#include "shell/Failure.h"

namespace tessary::docx {
namespace {

constexpr const char* kStylesType = ooxml::kStylesRelType;

// Follows the first internal styles relationship of the main part whose target part exists. When
// there is none, it returns an empty node, and the Story is built with that.
pugi::xml_node StylesOf(Package& package) {
    Relationships rels = package.Rels(package.MainPartName());
    for (const Relationship& rel : rels.All()) {
        if (rel.type != kStylesType || rel.external) continue;
        const std::string part = rels.ResolveTarget(rel);
        if (package.HasPart(part)) return package.Xml(part).document_element();
    }
    return {};
}

// Only the main part's own root is searched, so a package without a direct w:body child fails with
// a message that names the file.
pugi::xml_node BodyOf(Package& package, const std::string& path) {
    pugi::xml_node body = package.Xml(package.MainPartName()).document_element().child("w:body");
    if (!body) throw Failure(path + " is damaged: its main document has no body.");
    return body;
}

// A document never ends with a table: Word adds an empty paragraph after such a table when it
// opens the document, and the end of the story is that paragraph. (A bookmark or comment
// range may still close after the table.)
void EnsureFinalParagraph(pugi::xml_node body) {
    // Walks back past trailing nodes that IsBlock rejects. Example: a body ending in w:tbl and
    // then a bookmark end gets its new w:p between the two, so the range still closes after the
    // paragraph.
    pugi::xml_node last = body.last_child();
    while (last && !IsBlock(last)) last = last.previous_sibling();
    if (last && std::string_view(last.name()) == "w:tbl") body.insert_child_after("w:p", last);
}

}  // namespace

DocxDocument::DocxDocument(const std::string& path, MasterCache& masters, DurableSaves* saves)
    : masters_(masters), saves_(saves) {
    Load(path);
}

// The members are set only after the body is found and the story is built, so a damaged file
// throws before anything held is replaced.
void DocxDocument::Load(const std::string& path) {
    auto package = OpenParsed(path);
    pugi::xml_node body = BodyOf(*package, path);
    EnsureFinalParagraph(body);
    story_ = std::make_unique<Story>(body, StylesOf(*package));
    package_ = std::move(package);
    path_ = path;
}

Story& DocxDocument::GetStory() {
    if (!package_) Load(path_);  // used again after SaveAs: read what was saved
    return *story_;
}

// Goes through GetStory first, so a document released by SaveAs is reloaded before its main part
// is marked.
Story& DocxDocument::EditStory() {
    Story& story = GetStory();
    package_->MarkChanged(package_->MainPartName());
    return story;
}

// EditStory comes first so that package_ is loaded before the import writes into it. The master is
// reached only inside masters_.With, and the fragment lives in scratch until this call returns, so
// place must take the blocks before then.
void DocxDocument::InsertWith(const std::string& masterPath, const Placer& place) {
    Story& story = EditStory();
    pugi::xml_document scratch;
    pugi::xml_node fragment = scratch.append_child("w:body");
    masters_.With(masterPath,
                  [&](const Package& master) { ImportMaster(master, *package_, fragment); });
    place(story, fragment);
}

void DocxDocument::InsertFile(const std::string& masterPath) {
    InsertWith(masterPath, [](Story& story, pugi::xml_node blocks) { story.InsertBlocks(blocks); });
}

void DocxDocument::InsertFileAtBookmark(const std::string& name, const std::string& masterPath) {
    InsertWith(masterPath,
               [&](Story& story, pugi::xml_node blocks) { story.ReplaceBookmark(name, blocks); });
}

void DocxDocument::InsertFileIntoControl(const std::string& tag, const std::string& masterPath) {
    InsertWith(masterPath,
               [&](Story& story, pugi::xml_node blocks) { story.FillControl(tag, blocks); });
}

// GetStory reloads a released document, so saving twice in a row works. After the save, path_
// names the new file, and any later use reads that file, not the one first opened.
void DocxDocument::SaveAs(const std::string& path) {
    GetStory();
    NumberNotesInReferenceOrder(*package_);
    if (saves_)
        package_->Save(path, *saves_);
    else
        package_->Save(path);
    path_ = path;
    story_.reset();
    package_.reset();
}

}  // namespace tessary::docx
