/*
 * Merges the bookmarks of content brought in from a master with those of the target document.
 * Incoming w:bookmarkStart and w:bookmarkEnd marks first get ids above every id the target uses,
 * with a start and its end kept paired. Then incoming bookmark names that clash with a target
 * name, compared without case, get a numeric suffix. Finally the REF, PAGEREF and NOTEREF field
 * codes and hyperlink anchors in the incoming content are pointed at the new names. Target names
 * are collected before any incoming name changes, which is what lets the clash test see the target
 * as it was.
 */
#include <cstring>
#include <map>
#include <regex>
#include <set>

#include "engine/docx/ImportIds.h"
#include "engine/docx/ImportXml.h"

namespace tessary::docx::import {
namespace {

// Longest name FreshName produces: the base name is cut so that base plus suffix fits.
constexpr size_t kMaxBookmarkName = 40;

bool IsBookmarkMark(pugi::xml_node node) {
    return !std::strcmp(node.name(), "w:bookmarkStart") ||
           !std::strcmp(node.name(), "w:bookmarkEnd");
}

// Tries _1, _2 and so on until the lowercased candidate is free; a 40-character name becomes its
// first 38 characters plus "_1". Adding the result to taken is left to the caller.
std::string FreshName(const std::string& name, const std::set<std::string>& taken) {
    for (int suffix = 1;; ++suffix) {
        std::string tail = "_" + std::to_string(suffix);
        std::string candidate = name.substr(0, kMaxBookmarkName - tail.size()) + tail;
        if (!taken.count(ToLower(candidate))) return candidate;
    }
}

// Ids are mapped by their old string value, so a start and its end share a new id; with target ids
// 0 and 3, next starts at 4 and incoming ids 7, 7, 9 become 4, 4, 5.
void RenumberBookmarkIds(Context& context) {
    long long next = 0;
    context.ForEachTargetElement([&](pugi::xml_node node) {
        if (IsBookmarkMark(node)) next = std::max(next, node.attribute("w:id").as_llong() + 1);
    });
    std::map<std::string, long long> ids;
    context.ForEachElement([&](pugi::xml_node node) {
        if (!IsBookmarkMark(node)) return;
        pugi::xml_attribute id = node.attribute("w:id");
        auto [entry, added] = ids.emplace(id.value(), next);
        if (added) ++next;
        id.set_value(entry->second);
    });
}

// Renamed incoming bookmarks: old name -> new name.
std::map<std::string, std::string> RenameClashingBookmarks(Context& context) {
    // Names are held lowercased because clashes are found without case; each fresh name is added
    // as well, so two incoming clashes never receive the same new name.
    std::set<std::string> taken;
    context.ForEachTargetElement([&](pugi::xml_node node) {
        if (!std::strcmp(node.name(), "w:bookmarkStart"))
            taken.insert(ToLower(node.attribute("w:name").value()));
    });
    std::map<std::string, std::string> renamed;
    context.ForEachElement([&](pugi::xml_node node) {
        if (std::strcmp(node.name(), "w:bookmarkStart")) return;
        pugi::xml_attribute name = node.attribute("w:name");
        // An incoming name that clashes with nothing keeps its spelling and gets no entry in
        // renamed.
        if (!taken.count(ToLower(name.value()))) return;
        std::string fresh = FreshName(name.value(), taken);
        taken.insert(ToLower(fresh));
        // Keyed by the name exactly as the start mark spelled it, which is how references are
        // looked up below.
        renamed[name.value()] = fresh;
        name.set_value(fresh.c_str());
    });
    return renamed;
}

void RenameReferences(Context& context, const std::map<std::string, std::string>& renamed) {
    // An empty result means the name was not renamed, and the reference stays as it is.
    auto rename = [&](const std::string& name) {
        auto found = renamed.find(name);
        return found == renamed.end() ? std::string() : found->second;
    };
    context.ForEachElement([&](pugi::xml_node node) {
        const char* name = node.name();
        // Field codes appear either as instrText text or as the w:instr attribute of a simple
        // field; both go through the same rewrite.
        if (!std::strcmp(name, "w:instrText")) {
            node.text().set(RenameFieldBookmarks(node.text().get(), rename).c_str());
        } else if (!std::strcmp(name, "w:fldSimple")) {
            pugi::xml_attribute instr = node.attribute("w:instr");
            instr.set_value(RenameFieldBookmarks(instr.value(), rename).c_str());
        } else if (!std::strcmp(name, "w:hyperlink")) {
            std::string fresh = rename(node.attribute("w:anchor").value());
            if (!fresh.empty()) node.attribute("w:anchor").set_value(fresh.c_str());
        }
    });
}

}  // namespace

std::string RenameFieldBookmarks(const std::string& code,
                                 const std::function<std::string(const std::string&)>& rename) {
    // Group 1 keeps the keyword with the whitespace around it, group 2 an optional opening quote,
    // group 3 the name up to whitespace, quote or backslash; with Intro renamed to Intro_1, " REF
    // Intro \h" becomes " REF Intro_1 \h".
    static const std::regex reference(R"(((?:^|\s)(?:REF|PAGEREF|NOTEREF)\s+)("?)([^\s"\\]+))",
                                      std::regex::icase);
    // Text between matches is copied unchanged and each name, renamed or not, is spliced back in
    // place; the remainder after the last match is appended at the end.
    std::string result;
    auto tail = code.cbegin();
    for (std::sregex_iterator it(code.begin(), code.end(), reference), end; it != end; ++it) {
        const std::smatch& match = *it;
        std::string fresh = rename(match[3].str());
        result.append(tail, match[0].first);
        result += match[1].str() + match[2].str() + (fresh.empty() ? match[3].str() : fresh);
        tail = match[0].second;
    }
    return result.append(tail, code.cend());
}

// Ids are renumbered before names change, and references are walked only when some name was
// actually renamed.
void ImportBookmarks(Context& context) {
    RenumberBookmarkIds(context);
    auto renamed = RenameClashingBookmarks(context);
    if (!renamed.empty()) RenameReferences(context, renamed);
}

}  // namespace tessary::docx::import
