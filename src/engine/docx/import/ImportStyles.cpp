/*
 * Maps the master's style ids onto the target's styles and copies the styles the target lacks.
 * StyleImporter matches a master style to a target style by lower-cased name; otherwise it appends
 * a copy under a fresh id and remaps the copy's basedOn, next, link and numId references, with
 * mapped_ memoizing each decision. ImportStylesAndLists connects it to a NumberingImporter, joins
 * the lists of matched styles first, then rewrites every style and numbering reference in the
 * imported content. Last, it defines placeholder styles for ids the target references, but only
 * when this importer had to create the styles part.
 */
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "engine/docx/import/ImportDefinitions.h"
#include "engine/docx/import/ImportXml.h"

namespace tessary::docx::import {
namespace {

// Uses the lower-cased w:name, or the style id when the name is empty, so "Heading 1" and "heading
// 1" match.
std::string NameOf(pugi::xml_node style) {
    const char* name = style.child("w:name").attribute("w:val").value();
    return ToLower(*name ? name : style.attribute("w:styleId").value());
}

pugi::xml_node StylesRoot(const Package& package, const std::string& part) {
    // An empty part name gives a null node whose children are empty, so a package without a styles
    // part yields no entries.
    return part.empty() ? pugi::xml_node() : package.Xml(part).child("w:styles");
}

// The style type a reference names ("paragraph" for w:pStyle), null for other elements.
const char* StyleTypeReferencedBy(const char* name) {
    if (!std::strcmp(name, "w:pStyle")) return "paragraph";
    if (!std::strcmp(name, "w:rStyle")) return "character";
    if (!std::strcmp(name, "w:tblStyle")) return "table";
    return nullptr;
}

// The style along a basedOn chain that sets its paragraphs' numbering, null for none.
pugi::xml_node ListHolder(pugi::xml_node style, const std::map<std::string, pugi::xml_node>& byId) {
    // Follows basedOn for at most 64 steps, so a cycle or an overly deep chain ends with no
    // holder.
    for (int depth = 0; style && depth < 64; ++depth) {
        if (style.child("w:pPr").child("w:numPr").child("w:numId")) return style;
        auto based = byId.find(style.child("w:basedOn").attribute("w:val").value());
        style = based == byId.end() ? pugi::xml_node() : based->second;
    }
    return {};
}

// The numId a list-holding style gives, "" for none (numId 0 switches numbering off).
std::string ListIdOf(pugi::xml_node holder) {
    std::string id =
        holder.child("w:pPr").child("w:numPr").child("w:numId").attribute("w:val").value();
    return id == "0" ? "" : id;
}

}  // namespace

StyleImporter::StyleImporter(Context& context)
    : context_(context), masterPart_(context.MasterPartOfType("styles")) {
    // With duplicate style ids the first in the part wins, as emplace keeps existing keys.
    for (pugi::xml_node style : StylesRoot(context.master, masterPart_).children("w:style"))
        masterById_.emplace(style.attribute("w:styleId").value(), style);
    targetPart_ = context.ExistingTargetPartOfType("styles");
    // Without a target styles part the target maps stay empty, so every master style is copied and
    // TargetStyles creates the part on the first copy.
    if (targetPart_.empty()) return;
    targetStyles_ = context.target.Xml(targetPart_).child("w:styles");
    for (pugi::xml_node style : targetStyles_.children("w:style")) {
        targetIds_.insert(style.attribute("w:styleId").value());
        targetById_.emplace(style.attribute("w:styleId").value(), style);
        // When two target styles share a name, the first keeps it.
        targetIdByName_.emplace(NameOf(style), style.attribute("w:styleId").value());
    }
}

std::string StyleImporter::Map(const std::string& masterId) {
    if (auto found = mapped_.find(masterId); found != mapped_.end()) return found->second;
    auto master = masterById_.find(masterId);
    // An id the master does not define maps to itself.
    if (master == masterById_.end()) return mapped_[masterId] = masterId;
    std::string name = NameOf(master->second);
    if (auto target = targetIdByName_.find(name); target != targetIdByName_.end())
        return mapped_[masterId] = target->second;
    return Copy(master->second, name);
}

std::pair<std::string, std::string> StyleImporter::ListsOfMatchedStyle(
    const std::string& masterId) const {
    auto master = masterById_.find(masterId);
    if (master == masterById_.end()) return {};
    pugi::xml_node holder = ListHolder(master->second, masterById_);
    std::string masterNumId = ListIdOf(holder);
    if (masterNumId.empty()) return {};
    // The target style is sought by the list holder's name, not by the name of the style the
    // content referenced.
    auto targetId = targetIdByName_.find(NameOf(holder));
    if (targetId == targetIdByName_.end()) return {};
    auto target = targetById_.find(targetId->second);
    if (target == targetById_.end()) return {};
    // The target's own basedOn chain decides its list, and both sides must give a nonzero numId to
    // form a pair.
    std::string targetNumId = ListIdOf(ListHolder(target->second, targetById_));
    if (targetNumId.empty()) return {};
    return {masterNumId, targetNumId};
}

std::string StyleImporter::Copy(pugi::xml_node style, const std::string& name) {
    std::string id = FreshId(style.attribute("w:styleId").value());
    // The mapping is recorded before RemapReferences, so a basedOn or next chain looping back to
    // this style resolves to id instead of recursing forever.
    mapped_[style.attribute("w:styleId").value()] = id;
    targetIds_.insert(id);
    copiedIds_.insert(id);
    targetIdByName_.emplace(name, id);
    pugi::xml_node copy = TargetStyles().append_copy(style);
    copy.attribute("w:styleId").set_value(id.c_str());
    // w:default is dropped so the copy never becomes a default style of the target.
    copy.remove_attribute("w:default");
    context_.definitions.push_back({copy, masterPart_, targetPart_});
    context_.target.MarkChanged(targetPart_);
    RemapReferences(copy);
    return id;
}

std::string StyleImporter::FreshId(const std::string& wanted) const {
    // When "Title" is taken this tries "Title1", "Title2" and so on, returning the first unused
    // id.
    if (!targetIds_.count(wanted)) return wanted;
    for (int suffix = 1;; ++suffix)
        if (!targetIds_.count(wanted + std::to_string(suffix)))
            return wanted + std::to_string(suffix);
}

void StyleImporter::RemapReferences(pugi::xml_node style) {
    for (const char* name : {"w:basedOn", "w:next", "w:link"}) {
        pugi::xml_attribute val = style.child(name).attribute("w:val");
        // Map may copy further styles, so copying follows the whole chain of referenced styles.
        if (val) val.set_value(Map(val.value()).c_str());
    }
    pugi::xml_attribute numId =
        style.child("w:pPr").child("w:numPr").child("w:numId").attribute("w:val");
    // numId is left as it is until SetNumbering has supplied a numbering importer.
    if (numId && numbering_) numId.set_value(numbering_->Map(numId.value()).c_str());
}

void StyleImporter::DefineStylesTheTargetNames() {
    // An existing target styles part is left as it is.
    if (!createdPart_) return;
    std::map<std::string, const char*> referenced;
    context_.ForEachTargetElement([&](pugi::xml_node node) {
        // The first type seen for an id is kept, and the std::map adds the placeholders in id
        // order.
        if (const char* type = StyleTypeReferencedBy(node.name()))
            referenced.emplace(node.attribute("w:val").value(), type);
    });
    for (const auto& [id, type] : referenced) {
        // Skips empty ids and ids already defined or copied.
        if (id.empty() || targetIds_.count(id)) continue;
        pugi::xml_node style = targetStyles_.append_child("w:style");
        style.append_attribute("w:type") = type;
        style.append_attribute("w:customStyle") = "1";
        style.append_attribute("w:styleId") = id.c_str();
        // The placeholder's name is its id.
        style.append_child("w:name").append_attribute("w:val") = id.c_str();
        targetIds_.insert(id);
    }
}

pugi::xml_node StyleImporter::TargetStyles() {
    if (!targetStyles_) {
        createdPart_ = true;
        // Created lazily on the first copy; createdPart_ then enables DefineStylesTheTargetNames.
        targetPart_ = context_.TargetPartOfType("styles", "styles.xml", "styles+xml", "w:styles");
        targetStyles_ = context_.target.Xml(targetPart_).child("w:styles");
    }
    return targetStyles_;
}

namespace {

// Lists the content gets through styles the target has join those styles' lists, before any
// list is copied.
void JoinListsOfMatchedStyles(Context& context, StyleImporter& styles,
                              NumberingImporter& numbering) {
    std::set<std::string> paragraphStyles;
    context.ForEachElement([&](pugi::xml_node node) {
        // Only paragraph-level w:pStyle elements under w:pPr count.
        if (!std::strcmp(node.name(), "w:pStyle") && !std::strcmp(node.parent().name(), "w:pPr"))
            paragraphStyles.insert(node.attribute("w:val").value());
    });
    for (const std::string& style : paragraphStyles) {
        auto [masterNumId, targetNumId] = styles.ListsOfMatchedStyle(style);
        if (!masterNumId.empty()) numbering.JoinTargetList(masterNumId, targetNumId);
    }
}

}  // namespace

void ImportStylesAndLists(Context& context) {
    StyleImporter styles(context);
    NumberingImporter numbering(context, styles);
    // Set before any Map call, because RemapReferences of copied styles uses it.
    styles.SetNumbering(&numbering);
    // Runs before the rewrite below, so the joins exist when numbering.Map meets the master's
    // numIds.
    JoinListsOfMatchedStyles(context, styles, numbering);
    context.ForEachElement([&](pugi::xml_node node) {
        const char* name = node.name();
        pugi::xml_attribute val = node.attribute("w:val");
        if (!val) return;
        // Style references are rewritten whatever their parent; numId only inside w:numPr.
        if (!std::strcmp(name, "w:pStyle") || !std::strcmp(name, "w:rStyle") ||
            !std::strcmp(name, "w:tblStyle"))
            val.set_value(styles.Map(val.value()).c_str());
        else if (!std::strcmp(name, "w:numId") && !std::strcmp(node.parent().name(), "w:numPr"))
            val.set_value(numbering.Map(val.value()).c_str());
    });
    // Runs last, once every reference in the content has its final id.
    styles.DefineStylesTheTargetNames();
}

}  // namespace tessary::docx::import
