/*
 * Reads and extends the relationships of one source part, which are kept in the rels part that
 * Package names for it. All parses the Relationship children afresh on each call, and ById and Add
 * both build on it. Add creates the rels part on first use, picks a free rId and writes targets
 * relative to the source part's folder.
 */
#include <set>

#include "engine/docx/OoxmlNames.h"
#include "engine/docx/package/Package.h"
#include "engine/docx/package/PackageNames.h"
#include "engine/docx/package/PackageXml.h"

namespace tessary::docx {
namespace {

constexpr const char* kRelationshipsNamespace = ooxml::kPackageRelationshipsNs;
constexpr const char* kRelsContentType = ooxml::kRelationshipsContentType;

// Missing attributes read as empty strings. TargetMode counts as external only when it is exactly
// "External".
Relationship FromElement(pugi::xml_node element) {
    return {element.attribute("Id").value(), element.attribute("Type").value(),
            element.attribute("Target").value(),
            std::string(element.attribute("TargetMode").value()) == "External"};
}

}  // namespace

Relationships::Relationships(Package& package, std::string sourcePart)
    : package_(package), source_(std::move(sourcePart)) {}

std::vector<Relationship> Relationships::All() const {
    std::vector<Relationship> all;
    const std::string part = Package::RelsPartName(source_);
    if (!package_.HasPart(part)) return all;
    for (pugi::xml_node element :
         ChildrenNamed(package_.Xml(part).document_element(), "Relationship")) {
        all.push_back(FromElement(element));
    }
    return all;
}

const Relationship* Relationships::ById(const std::string& id) const {
    // The list lives in found_, so the returned pointer stays valid only until the next ById call
    // on this object.
    found_ = All();
    for (const Relationship& rel : found_) {
        if (rel.id == id) return &rel;
    }
    return nullptr;
}

std::string Relationships::ResolveTarget(const Relationship& rel) const {
    return rel.external ? rel.target : ResolvePartTarget(source_, rel.target);
}

std::string Relationships::Add(const std::string& type, const std::string& partNameOrUrl,
                               bool external) {
    const std::string part = Package::RelsPartName(source_);
    if (!package_.HasPart(part)) {
        package_.CreateXml(part, kRelsContentType)
            .append_child("Relationships")
            .append_attribute("xmlns")
            .set_value(kRelationshipsNamespace);
    }
    std::set<std::string> taken;
    for (const Relationship& rel : All()) taken.insert(rel.id);
    // Starts at the count plus one and climbs past taken ids. With rId1, rId2 and rId5 present it
    // tries rId4, which is free; an empty list gives rId1.
    int number = static_cast<int>(taken.size()) + 1;
    while (taken.count("rId" + std::to_string(number))) ++number;
    std::string id = "rId" + std::to_string(number);
    // The new child copies the root's prefix, so a rels part whose root is prefixed gets matching
    // children.
    pugi::xml_node element = AppendChildLike(package_.Xml(part).document_element(), "Relationship");
    element.append_attribute("Id").set_value(id.c_str());
    element.append_attribute("Type").set_value(type.c_str());
    const std::string target = external ? partNameOrUrl : RelativeTarget(source_, partNameOrUrl);
    element.append_attribute("Target").set_value(target.c_str());
    if (external) element.append_attribute("TargetMode").set_value("External");
    package_.MarkChanged(part);
    return id;
}

}  // namespace tessary::docx
