/*
 * Carries the master's lists that the imported content uses into the target's numbering part. Map
 * copies a master num, and MapAbstract copies its abstractNum with a fresh nsid. MapAbstract then
 * remaps the levels' style and picture-bullet references through StyleImporter and MapPicBullet.
 * JoinTargetList lets a list given by a matched style reuse the target style's list instead. Each
 * mapping is memoised per master id, so a master definition is copied at most once.
 * TargetNumbering creates the target part lazily, and copies are placed in the schema's order of
 * numPicBullet, abstractNum and num.
 */
#include <cstdio>
#include <cstring>

#include "engine/docx/SchemaOrder.h"
#include "engine/docx/import/ImportDefinitions.h"
#include "engine/docx/import/ImportXml.h"

namespace tessary::docx::import {
namespace {

pugi::xml_node LastChild(pugi::xml_node parent, const char* name) {
    pugi::xml_node last;
    for (pugi::xml_node child : parent.children(name)) last = child;
    return last;
}

// abstractNum elements come after any picture bullets and before every num.
pugi::xml_node InsertAbstract(pugi::xml_node numbering, pugi::xml_node abstractNum) {
    // Goes after the last abstractNum; with none, after the last picture bullet; with neither,
    // first.
    if (pugi::xml_node last = LastChild(numbering, "w:abstractNum"))
        return numbering.insert_copy_after(abstractNum, last);
    if (pugi::xml_node last = LastChild(numbering, "w:numPicBullet"))
        return numbering.insert_copy_after(abstractNum, last);
    return numbering.prepend_copy(abstractNum);
}

// Picture bullets come first of all.
pugi::xml_node InsertPicBullet(pugi::xml_node numbering, pugi::xml_node picBullet) {
    if (pugi::xml_node last = LastChild(numbering, "w:numPicBullet"))
        return numbering.insert_copy_after(picBullet, last);
    return numbering.prepend_copy(picBullet);
}

pugi::xml_node InsertNum(pugi::xml_node numbering, pugi::xml_node num) {
    // A num goes last, but before w:numIdMacAtCleanup, which ends the numbering element.
    if (pugi::xml_node cleanup = numbering.child("w:numIdMacAtCleanup"))
        return numbering.insert_copy_before(num, cleanup);
    return numbering.append_copy(num);
}

}  // namespace

NumberingImporter::NumberingImporter(Context& context, StyleImporter& styles)
    : context_(context), styles_(styles), masterPart_(context.MasterPartOfType("numbering")) {
    if (!masterPart_.empty())
        masterNumbering_ = context.master.Xml(masterPart_).child("w:numbering");
    targetPart_ = context.ExistingTargetPartOfType("numbering");
    if (targetPart_.empty()) return;
    targetNumbering_ = context.target.Xml(targetPart_).child("w:numbering");
    // numIds start at 1 when none exist, since 0 means no list; abstract and picture-bullet ids
    // start at 0 (default -1 plus 1). A target without a numbering part keeps the initial values
    // 1, 0 and 0.
    nextNumId_ = MaxIntAttribute(targetNumbering_, "w:num", "w:numId", 0) + 1;
    nextAbstractId_ = MaxIntAttribute(targetNumbering_, "w:abstractNum", "w:abstractNumId", -1) + 1;
    nextPicBulletId_ =
        MaxIntAttribute(targetNumbering_, "w:numPicBullet", "w:numPicBulletId", -1) + 1;
    // The target's nsids are recorded so FreshNsid never hands out one of them.
    for (pugi::xml_node abstractNum : targetNumbering_.children("w:abstractNum"))
        nsids_.insert(abstractNum.child("w:nsid").attribute("w:val").value());
}

std::string NumberingImporter::Map(const std::string& masterNumId) {
    if (auto found = mappedNums_.find(masterNumId); found != mappedNums_.end())
        return found->second;
    pugi::xml_node num = MasterChild("w:num", "w:numId", masterNumId);
    // A num the master lacks maps to "0", so references to it lose their list; this answer is
    // memoised too.
    if (!num) return mappedNums_[masterNumId] = "0";
    std::string id = std::to_string(nextNumId_++);
    // Recorded before MapAbstract, whose style remapping can lead back into Map, so a nested
    // request for this numId gets the id instead of a second copy.
    mappedNums_[masterNumId] = id;
    std::string abstractId = MapAbstract(num.child("w:abstractNumId").attribute("w:val").value());
    // TargetNumbering runs before targetPart_ is read below, because it sets targetPart_ when it
    // creates the part.
    pugi::xml_node copy = InsertNum(TargetNumbering(), num);
    copy.attribute("w:numId").set_value(id.c_str());
    copy.child("w:abstractNumId").attribute("w:val").set_value(abstractId.c_str());
    context_.definitions.push_back({copy, masterPart_, targetPart_});
    context_.target.MarkChanged(targetPart_);
    return id;
}

void NumberingImporter::JoinTargetList(const std::string& masterNumId,
                                       const std::string& targetNumId) {
    pugi::xml_node masterNum = MasterChild("w:num", "w:numId", masterNumId);
    pugi::xml_node targetNum =
        targetNumbering_.find_child_by_attribute("w:num", "w:numId", targetNumId.c_str());
    // Does nothing when either num is missing or the master num already has a mapping.
    if (!masterNum || !targetNum || mappedNums_.count(masterNumId)) return;
    const std::string masterAbstract =
        masterNum.child("w:abstractNumId").attribute("w:val").value();
    const std::string targetAbstract =
        targetNum.child("w:abstractNumId").attribute("w:val").value();
    // An abstractNum that is already copied or joined keeps that mapping, so the join is skipped.
    if (mappedAbstracts_.count(masterAbstract)) return;
    mappedNums_[masterNumId] = targetNumId;
    // Master nums 5 and 6 on abstract 2, joined to target num 3 on abstract 1, give 5 -> 3. Num 6
    // becomes a fresh num whose abstractNumId is 1.
    mappedAbstracts_[masterAbstract] = targetAbstract;
}

std::string NumberingImporter::MapAbstract(const std::string& masterAbstractId) {
    if (auto found = mappedAbstracts_.find(masterAbstractId); found != mappedAbstracts_.end())
        return found->second;
    std::string id = std::to_string(nextAbstractId_++);
    mappedAbstracts_[masterAbstractId] = id;
    pugi::xml_node abstractNum = MasterChild("w:abstractNum", "w:abstractNumId", masterAbstractId);
    // When the master lacks the abstractNum, the reserved id is returned and nothing is copied.
    if (!abstractNum) return id;
    pugi::xml_node copy = InsertAbstract(TargetNumbering(), abstractNum);
    copy.attribute("w:abstractNumId").set_value(id.c_str());
    context_.definitions.push_back({copy, masterPart_, targetPart_});
    // Only a copy that carried an nsid gets a fresh one.
    if (pugi::xml_attribute nsid = copy.child("w:nsid").attribute("w:val"))
        nsid.set_value(FreshNsid().c_str());
    RemapLevels(copy);
    return id;
}

// The styles a list refers to come along; a level or list bound to a style the target already
// has (pStyle, styleLink) gives up that binding, since the target's style keeps its own list.
void NumberingImporter::RemapLevels(pugi::xml_node abstractNum) {
    for (pugi::xml_node level : abstractNum.children("w:lvl")) {
        PutListLevelInSchemaOrder(level);
        if (pugi::xml_node style = level.child("w:pStyle")) {
            std::string id = styles_.Map(style.attribute("w:val").value());
            // A style left to the target's own definition loses the binding; only styles this
            // import copied keep it.
            if (styles_.IsCopied(id))
                style.attribute("w:val").set_value(id.c_str());
            else
                level.remove_child(style);
        }
        if (pugi::xml_node picture = level.child("w:lvlPicBulletId")) {
            std::string id = MapPicBullet(picture.attribute("w:val").value());
            // An empty id means the master lacks the bullet, so the level drops its reference.
            if (id.empty())
                level.remove_child(picture);
            else
                picture.attribute("w:val").set_value(id.c_str());
        }
    }
    if (pugi::xml_attribute link = abstractNum.child("w:numStyleLink").attribute("w:val"))
        link.set_value(styles_.Map(link.value()).c_str());
    if (pugi::xml_node link = abstractNum.child("w:styleLink")) {
        std::string id = styles_.Map(link.attribute("w:val").value());
        if (styles_.IsCopied(id))
            link.attribute("w:val").set_value(id.c_str());
        else
            abstractNum.remove_child(link);
    }
}

// A picture bullet comes with its image under a fresh id; "" when the master lacks it.
std::string NumberingImporter::MapPicBullet(const std::string& masterId) {
    if (auto found = mappedPicBullets_.find(masterId); found != mappedPicBullets_.end())
        return found->second;
    pugi::xml_node picBullet = MasterChild("w:numPicBullet", "w:numPicBulletId", masterId);
    // A missing bullet is memoised as "", so every level that refers to it drops the reference.
    if (!picBullet) return mappedPicBullets_[masterId] = "";
    std::string id = std::to_string(nextPicBulletId_++);
    pugi::xml_node copy = InsertPicBullet(TargetNumbering(), picBullet);
    copy.attribute("w:numPicBulletId").set_value(id.c_str());
    // Added through Add rather than to definitions, so the relationships its image refers to are
    // brought across.
    context_.Add({copy, masterPart_, targetPart_});
    return mappedPicBullets_[masterId] = id;
}

std::string NumberingImporter::FreshNsid() {
    // Starts at the count of known nsids and tries successive seeds until the hashed value,
    // printed as eight upper-case hex digits, is new; inserting it keeps later calls distinct.
    for (unsigned seed = static_cast<unsigned>(nsids_.size());; ++seed) {
        char text[9];
        std::snprintf(text, sizeof text, "%08X",
                      static_cast<unsigned>(std::hash<unsigned>{}(seed)*2654435761u));
        if (nsids_.insert(text).second) return text;
    }
}

pugi::xml_node NumberingImporter::TargetNumbering() {
    // The part is created only when a list is first copied, so an import without lists adds none.
    if (!targetNumbering_) {
        targetPart_ =
            context_.TargetPartOfType("numbering", "numbering.xml", "numbering+xml", "w:numbering");
        targetNumbering_ = context_.target.Xml(targetPart_).child("w:numbering");
    }
    return targetNumbering_;
}

pugi::xml_node NumberingImporter::MasterChild(const char* name, const char* idAttr,
                                              const std::string& id) const {
    // A null masterNumbering_, when the master has no numbering part, gives a null node for every
    // lookup.
    return masterNumbering_.find_child_by_attribute(name, idAttr, id.c_str());
}

}  // namespace tessary::docx::import
