/*
 * Copies the comments that imported content refers to from the master's comments part into the
 * target's, creating that part when needed. ImportComments collects every comment range start,
 * range end and reference in the imported content. It copies each referred comment once under a
 * new w:id that follows the target's highest, points the marks at that copy, and removes marks
 * whose comment the master lacks. CopyExtendedEntries then copies, for each copied comment, the
 * master's matching entries in the commentsExtended, commentsIds, commentsExtensible and people
 * parts. These are keyed by the paraId of the comment's last paragraph, by its durable id and by
 * its author. Copies are recorded in context.contents, context.definitions and
 * context.paraIdReferrers.
 */
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "engine/docx/OoxmlNames.h"
#include "engine/docx/import/ImportNotes.h"
#include "engine/docx/import/ImportXml.h"

namespace tessary::docx::import {
namespace {

// An extended comment part: which entry belongs to which comment, by the key attribute.
struct ExtendedPart {
    const char* relType;
    const char* defaultPart;
    // Suffix that TargetPartOfType appends to kWordContentType when it creates the target part.
    const char* contentType;
    const char* root;
    // Element name of one entry under root.
    const char* entry;
    // Attribute holding the value that links an entry to its comment or author.
    const char* key;
    bool shared = false;  // the key is a name both documents may use, not an id
};

constexpr ExtendedPart kCommentsExtended{ooxml::kCommentsExtendedRelType,
                                         "commentsExtended.xml",
                                         "commentsExtended+xml",
                                         "w15:commentsEx",
                                         "w15:commentEx",
                                         "w15:paraId"};
constexpr ExtendedPart kCommentsIds{ooxml::kCommentsIdsRelType, "commentsIds.xml",
                                    "commentsIds+xml",          "w16cid:commentsIds",
                                    "w16cid:commentId",         "w16cid:paraId"};
constexpr ExtendedPart kCommentsExtensible{
    ooxml::kCommentsExtensibleRelType, "commentsExtensible.xml",   "commentsExtensible+xml",
    "w16cex:commentsExtensible",       "w16cex:commentExtensible", "w16cex:durableId"};
// People entries are keyed by author name, which both documents may use, so an entry is skipped
// when the target already has that author.
constexpr ExtendedPart kPeople{ooxml::kPeopleRelType, "people.xml", "people+xml", "w15:people",
                               "w15:person",          "w15:author", true};

bool IsCommentMark(pugi::xml_node node) {
    const char* name = node.name();
    return !std::strcmp(name, "w:commentRangeStart") || !std::strcmp(name, "w:commentRangeEnd") ||
           !std::strcmp(name, "w:commentReference");
}

std::vector<pugi::xml_node> CommentMarks(const Context& context) {
    // Marks are gathered before ImportComments edits or removes any of them, so those edits happen
    // outside the walk.
    std::vector<pugi::xml_node> marks;
    context.ForEachElement([&](pugi::xml_node node) {
        if (IsCommentMark(node)) marks.push_back(node);
    });
    return marks;
}

// Entries of commentsExtended and commentsIds are looked up by this paraId. A comment with no
// paragraph gives an empty key, which ExtendedCopier::Copy ignores.
std::string LastParaId(pugi::xml_node comment) {
    pugi::xml_node last;
    for (pugi::xml_node paragraph : comment.children("w:p")) last = paragraph;
    return last.attribute("w14:paraId").value();
}

// Copies the master's entry of an extended part whose key is key, once.
class ExtendedCopier {
public:
    ExtendedCopier(Context& context, const ExtendedPart& kind) : context_(context), kind_(kind) {
        masterPart_ = context.MasterPartOfType(kind.relType);
        // When the master has no such part, master_ stays a null node. Lookups on a null node find
        // nothing, so Copy returns an empty node.
        if (!masterPart_.empty()) master_ = context.master.Xml(masterPart_).child(kind.root);
    }

    // The copied entry, or an empty node when the master has none (or it was copied). An
    // entry keyed by a shared name (an author) is not copied when the target has that name;
    // one keyed by an id is, since the id is renewed afterwards.
    pugi::xml_node Copy(const std::string& key) {
        // A key is marked as tried before the lookup, so each key is looked up and copied at most
        // once per part, even when several comments share it.
        if (key.empty() || !copied_.insert(key).second) return {};
        pugi::xml_node entry = master_.find_child_by_attribute(kind_.entry, kind_.key, key.c_str());
        if (!entry || (kind_.shared && TargetHas(key))) return {};
        // Target() finds or creates the target part on the first copy only, so a target part is
        // made only when there is an entry to put in it.
        pugi::xml_node copy = Target().append_copy(entry);
        context_.definitions.push_back({copy, masterPart_, targetPart_});
        return copy;
    }

private:
    bool TargetHas(const std::string& key) {
        std::string part = context_.ExistingTargetPartOfType(kind_.relType);
        // Only a target part that already exists is searched. When there is no such part, the name
        // counts as absent.
        return !part.empty() && context_.target.Xml(part)
                                    .child(kind_.root)
                                    .find_child_by_attribute(kind_.entry, kind_.key, key.c_str());
    }

    pugi::xml_node Target() {
        if (!target_) {
            targetPart_ = context_.TargetPartOfType(kind_.relType, kind_.defaultPart,
                                                    kind_.contentType, kind_.root);
            context_.target.MarkChanged(targetPart_);
            target_ = context_.target.Xml(targetPart_).child(kind_.root);
        }
        return target_;
    }

    Context& context_;
    const ExtendedPart& kind_;
    std::string masterPart_;
    std::string targetPart_;
    pugi::xml_node master_;
    pugi::xml_node target_;
    std::set<std::string> copied_;
};

// The durable ids of the target's comments, and fresh ones where an imported comment's id is
// taken (Word needs them unique, below 0x7FFFFFFF).
class DurableIds {
public:
    explicit DurableIds(Context& context) {
        // Gathers the durable ids already in the target's commentsIds part, read as hexadecimal.
        std::string part = context.ExistingTargetPartOfType(kCommentsIds.relType);
        if (part.empty()) return;
        for (pugi::xml_node entry :
             context.target.Xml(part).child(kCommentsIds.root).children(kCommentsIds.entry))
            used_.insert(Value(entry.attribute("w16cid:durableId").value()));
    }

    // The id to give an imported comment whose master id is id.
    std::string Claim(const std::string& id) {
        unsigned long value = Value(id);
        // The master id is kept when it parses to a nonzero value below kLimit that is not yet
        // used, and it is then claimed. Otherwise FreshHexId supplies an id. Text that does not
        // parse as hex reads as 0 and so gets a fresh id. Example: with 1A2B already in the
        // target, a master id 1A2B is replaced, while 0C0D is kept, and a second 0C0D is replaced.
        if (value != 0 && value < kLimit && used_.insert(value).second) return id;
        return FreshHexId(used_, kLimit);
    }

private:
    static constexpr unsigned long kLimit = 0x7FFFFFFFUL;
    static unsigned long Value(const char* text) { return std::strtoul(text, nullptr, 16); }
    static unsigned long Value(const std::string& text) { return Value(text.c_str()); }
    std::set<unsigned long> used_;
};

void CopyExtendedEntries(Context& context, const std::vector<pugi::xml_node>& comments) {
    ExtendedCopier extended(context, kCommentsExtended), ids(context, kCommentsIds),
        extensible(context, kCommentsExtensible), people(context, kPeople);
    DurableIds durableIds(context);
    for (pugi::xml_node comment : comments) {
        // Keys are read from each copy while it still carries the master's values.
        std::string paraId = LastParaId(comment);
        if (pugi::xml_node entry = extended.Copy(paraId)) context.paraIdReferrers.push_back(entry);
        // The commentsIds entry carries the durable id. The commentsExtensible entry is found by
        // the master's durable id and given the claimed one, so both parts keep the same id for
        // the comment.
        if (pugi::xml_node entry = ids.Copy(paraId)) {
            context.paraIdReferrers.push_back(entry);
            pugi::xml_attribute durable = entry.attribute("w16cid:durableId");
            const std::string masterId = durable.value();
            const std::string id = durableIds.Claim(masterId);
            durable.set_value(id.c_str());
            if (pugi::xml_node cex = extensible.Copy(masterId))
                cex.attribute("w16cex:durableId").set_value(id.c_str());
        }
        // The people entry is keyed by author, so several comments by one author add it at most
        // once.
        people.Copy(comment.attribute("w:author").value());
    }
}

}  // namespace

void ImportComments(Context& context) {
    auto marks = CommentMarks(context);
    // Nothing is created in the target when the content has no comment marks.
    if (marks.empty()) return;
    std::string masterPart = context.MasterPartOfType("comments");
    // Without a master comments part, masterRoot is null and every mark is removed below.
    pugi::xml_node masterRoot =
        masterPart.empty() ? pugi::xml_node() : context.master.Xml(masterPart).child("w:comments");
    std::string targetPart =
        context.TargetPartOfType("comments", "comments.xml", "comments+xml", "w:comments");
    pugi::xml_node targetRoot = context.target.Xml(targetPart).child("w:comments");
    context.target.MarkChanged(targetPart);
    // New ids follow the highest w:id in the target's comments. The -1 default makes them start at
    // 0 when there are none; target ids 0 to 4 make the first new id 5.
    long long nextId = MaxIntAttribute(targetRoot, "w:comment", "w:id", -1) + 1;
    std::map<std::string, std::string> ids;
    std::vector<pugi::xml_node> copies;
    // ids maps each master id to its new id, so the range start, range end and reference of one
    // comment share that id and the comment is copied once. Example: marks 2, 2, 2, 7 copy comment
    // 2 as 5 and comment 7 as 6.
    for (pugi::xml_node mark : marks) {
        std::string id = mark.attribute("w:id").value();
        if (!ids.count(id)) {
            pugi::xml_node comment =
                masterRoot.find_child_by_attribute("w:comment", "w:id", id.c_str());
            if (!comment) {
                // The id is not recorded here, so later marks with the same missing id are removed
                // as well.
                mark.parent().remove_child(mark);
                continue;
            }
            pugi::xml_node copy = targetRoot.append_copy(comment);
            ids[id] = std::to_string(nextId++);
            copy.attribute("w:id").set_value(ids[id].c_str());
            copies.push_back(copy);
            // Add also remaps the relationships used inside the copy.
            context.Add({copy, masterPart, targetPart});
        }
        mark.attribute("w:id").set_value(ids[id].c_str());
    }
    CopyExtendedEntries(context, copies);
}

}  // namespace tessary::docx::import
