/*
 * Holds the shared state of one import: the master package that content comes from, the target it
 * goes into, their main part names, and the list of imported content roots. Its methods find a
 * part by relationship type from each main part and create a missing target part that carries the
 * master's namespace declarations. They also walk elements in two ways: the imported content only,
 * or the target's own main document and story parts with imported roots skipped.
 */
#include "engine/docx/import/ImportContext.h"

#include <set>
#include <unordered_set>

#include "engine/docx/import/ImportRelationships.h"
#include "engine/docx/import/ImportXml.h"

namespace tessary::docx::import {
namespace {

// Copies the namespace declarations and mc:Ignorable of from onto to.
void CopyDeclarations(pugi::xml_node from, pugi::xml_node to) {
    // The new target root gets these declarations so that prefixes used in copied elements resolve
    // in the new part, and so that mc:Ignorable lists the same prefixes.
    for (pugi::xml_attribute attr : from.attributes()) {
        std::string_view name = attr.name();
        if (name.starts_with("xmlns") || name == "mc:Ignorable")
            to.append_attribute(attr.name()) = attr.value();
    }
}

bool IsStoryType(const std::string& relType) {
    // These relationship types name the parts that ForEachTargetElement walks besides the main
    // document.
    for (const char* story : {"header", "footer", "footnotes", "endnotes", "comments"})
        if (relType == FullRelType(story)) return true;
    return false;
}

}  // namespace

std::string FullRelType(const std::string& relType) {
    // A type without "://" is a short name and gets kOfficeRelType put in front. For example,
    // "comments" becomes kOfficeRelType + "comments".
    return relType.find("://") == std::string::npos ? kOfficeRelType + relType : relType;
}

Context::Context(const Package& masterPackage, Package& targetPackage)
    : master(masterPackage),
      target(targetPackage),
      masterMain(masterPackage.MainPartName()),
      targetMain(targetPackage.MainPartName()) {}

void Context::Add(const ImportedContent& content) {
    // The content is recorded before its relationships are remapped.
    contents.push_back(content);
    RemapRelationships(*this, content);
}

std::string Context::MasterPartOfType(const std::string& relType) const {
    // The first internal relationship of the type wins. Unlike the target lookup, this does not
    // check that the part exists.
    for (const auto& rel : MasterRels(master, masterMain))
        if (rel.type == FullRelType(relType) && !rel.external)
            return ResolvePartName(masterMain, rel.target);
    return "";
}

std::string Context::ExistingTargetPartOfType(const std::string& relType) {
    Relationships rels = target.Rels(targetMain);
    for (const auto& rel : rels.All())
        if (rel.type == FullRelType(relType) && !rel.external) {
            std::string name = rels.ResolveTarget(rel);
            // A relationship whose part is absent from the package is passed over.
            if (target.HasPart(name)) return name;
        }
    return "";
}

std::string Context::TargetPartOfType(const std::string& relType, const std::string& defaultName,
                                      const std::string& contentType, const std::string& rootName) {
    if (std::string existing = ExistingTargetPartOfType(relType); !existing.empty())
        return existing;
    Relationships rels = target.Rels(targetMain);
    // A new part gets a name under word/ that is unique in the target, a content type of
    // kWordContentType plus the suffix, and a root element named rootName.
    std::string name = target.UniquePartName("word/" + defaultName);
    pugi::xml_document& doc = target.CreateXml(name, kWordContentType + contentType);
    std::string masterPart = MasterPartOfType(relType);
    // The declarations come from the master's part of the same type, or from the master's main
    // document when the master has no such part.
    CopyDeclarations(master.Xml(masterPart.empty() ? masterMain : masterPart).document_element(),
                     doc.append_child(rootName.c_str()));
    // The relationship from the target's main part lets ExistingTargetPartOfType find this part on
    // later calls.
    rels.Add(FullRelType(relType), name, false);
    target.MarkChanged(name);
    return name;
}

std::vector<pugi::xml_node> Context::RootsIn(const std::string& targetPart) const {
    std::vector<pugi::xml_node> roots;
    for (const auto& content : contents)
        if (content.targetPart == targetPart) roots.push_back(content.root);
    return roots;
}

namespace {

// Depth-first over the elements below root, not entering those in skip.
void WalkSkipping(pugi::xml_node root, const std::unordered_set<pugi::xml_node_struct*>& skip,
                  const std::function<void(pugi::xml_node)>& visit) {
    // Iterative preorder walk. Non-element nodes are neither visited nor entered, and an element
    // in skip is passed over together with its whole subtree. If root itself is in skip, nothing
    // is visited.
    pugi::xml_node node = root;
    while (node) {
        const bool enter = node.type() == pugi::node_element && !skip.count(node.internal_object());
        if (enter) visit(node);
        if (pugi::xml_node child = enter ? node.first_child() : pugi::xml_node()) {
            node = child;
            continue;
        }
        while (node != root && !node.next_sibling()) node = node.parent();
        if (node == root) break;
        node = node.next_sibling();
    }
}

}  // namespace

void Context::ForEachTargetElement(const std::function<void(pugi::xml_node)>& visit) const {
    std::unordered_set<pugi::xml_node_struct*> imported;
    // Imported roots are skipped, so visit sees only the target elements that lie outside imported
    // content.
    for (const auto& content : contents) imported.insert(content.root.internal_object());
    WalkSkipping(target.Xml(targetMain).document_element(), imported, visit);
    Relationships rels = target.Rels(targetMain);
    // After the main document, each internal story part related to the main part is walked when
    // the part is present.
    for (const auto& rel : rels.All()) {
        if (rel.external || !IsStoryType(rel.type)) continue;
        std::string part = rels.ResolveTarget(rel);
        if (target.HasPart(part))
            WalkSkipping(target.Xml(part).document_element(), imported, visit);
    }
}

void Context::ForEachElement(const std::function<void(pugi::xml_node)>& visit) const {
    // Only imported content is walked, one root and its subtree at a time.
    for (const auto& content : contents) WalkElements(content.root, visit);
}

}  // namespace tessary::docx::import
