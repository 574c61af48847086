#pragma once

// The shared state of one master import: both packages, the pieces of master content now in
// the target, and the maps from master names and ids to the target's.

#include <functional>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/docx/package/Package.h"

namespace tessary::docx::import {

// A piece of master content placed in the target: its root element, the master part whose
// relationships it refers to and the target part it now lives in.
struct ImportedContent {
    pugi::xml_node root;
    std::string masterPart;
    std::string targetPart;
};

// A full relationship type URI: relType itself, or an officeDocument type's last segment.
std::string FullRelType(const std::string& relType);

struct Context {
    Context(const Package& masterPackage, Package& targetPackage);

    const Package& master;
    Package& target;
    std::string masterMain;
    std::string targetMain;
    std::vector<ImportedContent> contents;
    // Definitions copied into the target's own parts (styles, lists, extended comment entries):
    // they need only the namespace declarations of the part they came from.
    std::vector<ImportedContent> definitions;
    // Master part name -> target part name, for every part copied so far.
    std::map<std::string, std::string> copiedParts;
    // (master source part, relationship id, target source part) -> target relationship id.
    std::map<std::tuple<std::string, std::string, std::string>, std::string> copiedRels;
    // Hash of a binary part's bytes -> target parts holding such bytes (media stored once).
    std::multimap<size_t, std::string> mediaByHash;
    bool mediaIndexed = false;
    // Copied entries of extended comment parts that name paragraphs by w14:paraId.
    std::vector<pugi::xml_node> paraIdReferrers;

    // Adds content and brings across the relationships it refers to (which may add more).
    void Add(const ImportedContent& content);
    // The target part receiving a kind of related part ("footnotes", "styles"...), created
    // with rootName and the master's namespace declarations when the target has none.
    std::string TargetPartOfType(const std::string& relType, const std::string& defaultName,
                                 const std::string& contentType, const std::string& rootName);
    // The target's part of that relationship type, "" when it has none.
    std::string ExistingTargetPartOfType(const std::string& relType);
    // The master's part of that relationship type, "" when it has none.
    std::string MasterPartOfType(const std::string& relType) const;
    // Every imported root living in targetPart.
    std::vector<pugi::xml_node> RootsIn(const std::string& targetPart) const;
    // Calls visit for every element of the target's own stories (main part, headers, footers,
    // notes and comments), leaving out the imported content.
    void ForEachTargetElement(const std::function<void(pugi::xml_node)>& visit) const;
    // Calls visit for every element of every imported content.
    void ForEachElement(const std::function<void(pugi::xml_node)>& visit) const;
};

}  // namespace tessary::docx::import
