/*
 * Brings across the custom XML data items that imported content controls bind to. BoundItemIds
 * collects the store item ids named by w:dataBinding in the imported content. TargetItemIds
 * collects the ids that the target's main part already relates. MasterItems maps each master id to
 * its item part, reading the id from the item's properties part. ImportBoundCustomXml copies only
 * ids that are bound, absent from the target and found in the master, and every side compares ids
 * through IdKey.
 */
#include "engine/docx/import/ImportCustomXml.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

#include "engine/docx/import/ImportRelationships.h"
#include "engine/docx/import/ImportXml.h"
#include "engine/docx/package/PackageXml.h"

namespace tessary::docx::import {
namespace {

const std::string kCustomXmlType = std::string(kOfficeRelType) + "customXml";
const std::string kCustomXmlPropsType = std::string(kOfficeRelType) + "customXmlProps";

// Store item ids are GUIDs: compared without regard to case.
std::string IdKey(std::string id) {
    // Upper-cases byte by byte, so "{ab12}" and "{AB12}" give the same key; braces and dashes pass
    // through unchanged.
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return id;
}

std::string ItemIdOf(const pugi::xml_document& props) {
    pugi::xml_node item = props.document_element();
    // The id is read only from a properties root whose local name is datastoreItem, whatever its
    // prefix.
    if (LocalName(item) != "datastoreItem") return "";
    for (pugi::xml_attribute attr : item.attributes()) {
        std::string_view name = attr.name();
        // Accepts itemID under any prefix or none; the namespace behind the prefix is not checked.
        if (name == "itemID" || name.ends_with(":itemID")) return IdKey(attr.value());
    }
    return "";
}

// Store item id -> custom XML part of the master's main part.
std::map<std::string, std::string> MasterItems(const Context& context) {
    std::map<std::string, std::string> items;
    for (const auto& rel : MasterRels(context.master, context.masterMain)) {
        // External relationships and relationships of other types are skipped, so only the main
        // part's customXml items count.
        if (rel.external || rel.type != kCustomXmlType) continue;
        std::string item = ResolvePartName(context.masterMain, rel.target);
        for (const auto& propsRel : MasterRels(context.master, item)) {
            std::string props = ResolvePartName(item, propsRel.target);
            // An item without a properties part in the package is left out; when two items carry
            // one id, emplace keeps the first.
            if (propsRel.type == kCustomXmlPropsType && context.master.HasPart(props))
                items.emplace(ItemIdOf(context.master.Xml(props)), item);
        }
    }
    return items;
}

std::set<std::string> TargetItemIds(Context& context) {
    std::set<std::string> ids;
    Relationships rels = context.target.Rels(context.targetMain);
    for (const auto& rel : rels.All()) {
        if (rel.external || rel.type != kCustomXmlType) continue;
        std::string item = rels.ResolveTarget(rel);
        // A relationship to an item part the target lacks does not count as present, so the
        // master's item can still be copied.
        if (!context.target.HasPart(item)) continue;
        Relationships itemRels = context.target.Rels(item);
        for (const auto& propsRel : itemRels.All()) {
            std::string props = itemRels.ResolveTarget(propsRel);
            if (propsRel.type == kCustomXmlPropsType && context.target.HasPart(props))
                ids.insert(ItemIdOf(context.target.Xml(props)));
        }
    }
    return ids;
}

std::set<std::string> BoundItemIds(const Context& context) {
    std::set<std::string> ids;
    context.ForEachElement([&](pugi::xml_node node) {
        // Only imported content is searched, not the target's own stories.
        if (!std::strcmp(node.name(), "w:dataBinding"))
            if (pugi::xml_attribute id = node.attribute("w:storeItemID"))
                ids.insert(IdKey(id.value()));
    });
    return ids;
}

}  // namespace

void ImportBoundCustomXml(Context& context) {
    std::set<std::string> bound = BoundItemIds(context);
    // With nothing bound, no relationships of either package are read.
    if (bound.empty()) return;
    std::set<std::string> present = TargetItemIds(context);
    std::map<std::string, std::string> masterItems = MasterItems(context);
    for (const std::string& id : bound) {
        auto item = masterItems.find(id);
        // A target item of the same id wins, so the bound control shows the target's data; an id
        // the master lacks leaves the binding untouched.
        if (present.count(id) || item == masterItems.end()) continue;
        std::string copy = CopyPart(context, item->second, kCustomXmlType);
        // When CopyPart yields a part name, the target's main part gets a customXml relationship
        // to it; an empty result adds none.
        if (!copy.empty()) context.target.Rels(context.targetMain).Add(kCustomXmlType, copy, false);
        present.insert(id);
    }
}

}  // namespace tessary::docx::import
