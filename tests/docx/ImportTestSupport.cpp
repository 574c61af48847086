/*
 * Writes a master and a target package to disk, imports the master into a temporary element of the
 * target's body, then moves the imported blocks into the body. Tests then query the target's parts
 * by XPath, follow its relationships, or save it and run an external validator. The packages live
 * in the run's own TempDir.
 */
#include "docx/ImportTestSupport.h"

#include <array>
#include <cstdio>
#include <memory>

#include "engine/docx/import/Importer.h"

namespace tessary::test {
namespace {

// Takes the first child again on each pass because moving it detaches it, so the blocks keep their
// order; the emptied wrapper is then removed.
void MoveBlocksIntoBody(pugi::xml_node fragment, pugi::xml_node body) {
    pugi::xml_node sectPr = body.child("w:sectPr");
    while (pugi::xml_node block = fragment.first_child()) {
        if (sectPr)
            body.insert_move_before(block, sectPr);
        else
            body.append_move(block);
    }
    fragment.parent().remove_child(fragment);
}

// Collects everything the shell command writes to standard output, read in 4096-byte chunks until
// fread returns nothing.
std::string Run(const std::string& command) {
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer{};
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        output.append(buffer.data(), read);
    return output;
}

}  // namespace

ImportRun::ImportRun(const DocxBuilder& master, const DocxBuilder& target) {
    master.Write(dir.path() / "master.docx");
    target.Write(dir.path() / "target.docx");
    master_ = docx::Package::Open((dir.path() / "master.docx").string());
    target_ = docx::Package::Open((dir.path() / "target.docx").string());
    pugi::xml_node body = Body();
    // A throwaway element gives the import a destination of its own, which MoveBlocksIntoBody then
    // dissolves.
    pugi::xml_node fragment = body.append_child("fragment");
    docx::ImportMaster(*master_, *target_, fragment);
    MoveBlocksIntoBody(fragment, body);
}

pugi::xml_node ImportRun::Root(const std::string& part) {
    return target_->Xml(part).document_element();
}

pugi::xpath_node_set ImportRun::Select(const std::string& part, const std::string& xpath) {
    return target_->Xml(part).select_nodes(xpath.c_str());
}

std::string ImportRun::Value(const std::string& part, const std::string& xpath) {
    pugi::xpath_query query(xpath.c_str());
    // Yields the string value of the first node the query matches, or "" when none matches.
    return query.evaluate_string(target_->Xml(part));
}

std::string ImportRun::RelTarget(const std::string& source, const std::string& id) {
    docx::Relationships rels = target_->Rels(source);
    const docx::Relationship* rel = rels.ById(id);
    // External targets come back as written; internal ones are resolved against the source part.
    return rel ? (rel->external ? rel->target : rels.ResolveTarget(*rel)) : "";
}

std::string ImportRun::SaveAndValidate() {
    auto out = dir.path() / "out.docx";
    target_->Save(out.string());
    auto validator = SharedDir() / "tools" / "ooxml-validate";
    if (!std::filesystem::exists(validator)) return "";
    auto quote = [](const std::filesystem::path& path) { return "'" + path.string() + "'"; };
    // Paths are single-quoted for the shell, and stderr is merged into the captured report.
    std::string report =
        Run(quote(validator) + " --baseline --master " + quote(dir.path() / "master.docx") + " " +
            quote(dir.path() / "target.docx") + " " + quote(out) + " 2>&1");
    return report.find(" 0 problems") != std::string::npos ? "" : report;
}

}  // namespace tessary::test
