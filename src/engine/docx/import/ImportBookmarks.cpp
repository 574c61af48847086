/*
 * Brings the bookmarks of imported content into line with the target document. ImportBookmarks
 * first removes starts and ends whose partner is missing from the imported content. It then
 * renumbers the remaining ids from the target's next free id and renames bookmarks whose names the
 * target already uses, comparing in lowercase. Finally it rewrites references to renamed bookmarks
 * in complex and simple field codes and in hyperlink anchors. Every step walks only the imported
 * content roots, through Context::ForEachElement. The order matters: renumbering after the drop
 * spends no ids on removed marks, and references can be rewritten only once the renames are known.
 */
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "engine/docx/import/ImportIds.h"
#include "engine/docx/import/ImportXml.h"

namespace tessary::docx::import {
namespace {

// Cap on a generated name's length, suffix included.
constexpr size_t kMaxBookmarkName = 40;
constexpr const char* kSpaces = " \t\r\n";

bool IsReferenceField(const std::string& word) {
    std::string lower = ToLower(word);
    return lower == "ref" || lower == "pageref" || lower == "noteref";
}

// Copies the spaces and the bookmark name (quoted or not) after a reference field's keyword,
// the name renamed; returns the position after them.
size_t CopyBookmarkArgument(const std::string& code, size_t pos,
                            const std::function<std::string(const std::string&)>& rename,
                            std::string& result) {
    size_t start = code.find_first_not_of(kSpaces, pos);
    // If only spaces follow the keyword, the scan ends at the end of the code.
    if (start == std::string::npos) return code.size();
    result += code.substr(pos, start - pos);
    // An opening quote is copied, and the name runs to the next space, quote or backslash, so a
    // closing quote is left for the caller's next word. Example: after REF in `REF "Old" \h`, this
    // appends a space, the quote and Old's new name, and returns the position of the closing
    // quote.
    if (code[start] == '"') result += code[start++];
    size_t end = code.find_first_of(" \t\r\n\"\\", start);
    if (end == std::string::npos) end = code.size();
    std::string name = code.substr(start, end - start);
    // rename returns an empty string for a name it does not know, and the old name is then kept.
    std::string fresh = name.empty() ? "" : rename(name);
    result += fresh.empty() ? name : fresh;
    return end;
}

bool IsBookmarkMark(pugi::xml_node node) {
    return !std::strcmp(node.name(), "w:bookmarkStart") ||
           !std::strcmp(node.name(), "w:bookmarkEnd");
}

std::string FreshName(const std::string& name, const std::set<std::string>& taken) {
    // Tries _1, _2 and so on, cutting the name so that name and suffix fit in kMaxBookmarkName
    // characters. A 40-character name becomes its first 38 characters plus "_1". taken holds
    // lowercase names, so the check ignores case.
    for (int suffix = 1;; ++suffix) {
        std::string tail = "_" + std::to_string(suffix);
        std::string candidate = name.substr(0, kMaxBookmarkName - tail.size()) + tail;
        if (!taken.count(ToLower(candidate))) return candidate;
    }
}

// Word drops a bookmark start without its end, and an end without its start, when it reads a
// document: such a half goes no further than the master.
void DropUnpairedMarks(Context& context) {
    // Marks are removed only after the walk has finished, so the traversal never stands on a
    // removed node. Pairing goes by the w:id text alone.
    std::vector<pugi::xml_node> marks;
    std::set<std::string> starts, ends;
    context.ForEachElement([&](pugi::xml_node node) {
        if (!IsBookmarkMark(node)) return;
        marks.push_back(node);
        const bool start = !std::strcmp(node.name(), "w:bookmarkStart");
        (start ? starts : ends).insert(node.attribute("w:id").value());
    });
    for (pugi::xml_node mark : marks) {
        const bool start = !std::strcmp(mark.name(), "w:bookmarkStart");
        if (!(start ? ends : starts).count(mark.attribute("w:id").value()))
            mark.parent().remove_child(mark);
    }
}

void RenumberBookmarkIds(Context& context, long long next) {
    // Ids are mapped by their old text, so a start and its end, which share an id, get the same
    // new id. New ids follow first appearance, counting up from next. Example: old ids 7, 3, 7, 3
    // become next, next+1, next, next+1.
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
std::map<std::string, std::string> RenameClashingBookmarks(Context& context,
                                                           std::set<std::string>& taken) {
    std::map<std::string, std::string> renamed;
    context.ForEachElement([&](pugi::xml_node node) {
        // Only starts carry w:name, so only starts are checked.
        if (std::strcmp(node.name(), "w:bookmarkStart") != 0) return;
        pugi::xml_attribute name = node.attribute("w:name");
        if (!taken.count(ToLower(name.value()))) return;
        std::string fresh = FreshName(name.value(), taken);
        // The fresh name joins taken at once, so a second clashing bookmark cannot receive it.
        // taken is the caller's set, so it keeps the new names after this call returns.
        taken.insert(ToLower(fresh));
        renamed[name.value()] = fresh;
        name.set_value(fresh.c_str());
    });
    return renamed;
}

struct OpenField {
    size_t code;  // index of its code's pieces
    // Set at the separate character: instruction text that comes after it is not gathered as code.
    bool separated = false;
};

// The w:instrText pieces of each complex field below root: a field's code may be split over
// many runs, and a nested field's code is a field of its own.
std::vector<std::vector<pugi::xml_node>> FieldCodes(pugi::xml_node root) {
    std::vector<std::vector<pugi::xml_node>> codes;
    std::vector<OpenField> open;
    // Fields nest, so open is a stack and instruction text goes to the innermost open field.
    // Example: begin A, "REF x ", begin B, "PAGE", end B, "\h", separate A gives A the pieces "REF
    // x " and "\h", and gives B the piece "PAGE".
    WalkElements(root, [&](pugi::xml_node node) {
        const char* name = node.name();
        if (!std::strcmp(name, "w:instrText")) {
            if (!open.empty() && !open.back().separated) codes[open.back().code].push_back(node);
            return;
        }
        if (std::strcmp(name, "w:fldChar") != 0) return;
        std::string_view type = node.attribute("w:fldCharType").value();
        if (type == "begin") {
            open.push_back({codes.size()});
            codes.emplace_back();
        } else if (type == "separate" && !open.empty()) {
            open.back().separated = true;
        } else if (type == "end" && !open.empty()) {
            open.pop_back();
        }
    });
    return codes;
}

// Renames the bookmarks a field code refers to; the whole new code goes into its first piece.
void RenameInFieldCode(const std::vector<pugi::xml_node>& pieces,
                       const std::function<std::string(const std::string&)>& rename) {
    if (pieces.empty()) return;
    std::string code;
    // The pieces are joined before renaming, because one name may be split across several pieces.
    for (pugi::xml_node piece : pieces) code += piece.text().get();
    std::string renamed = RenameFieldBookmarks(code, rename);
    if (renamed == code) return;
    pugi::xml_node first = pieces.front();
    first.text().set(renamed.c_str());
    // xml:space="preserve" keeps the leading and trailing spaces of the joined code. The other
    // pieces are emptied, not removed.
    if (!first.attribute("xml:space")) first.append_attribute("xml:space") = "preserve";
    for (size_t i = 1; i < pieces.size(); ++i) pieces[i].text().set("");
}

void RenameReferences(Context& context, const std::map<std::string, std::string>& renamed) {
    auto rename = [&](const std::string& name) {
        auto found = renamed.find(name);
        // An empty string marks a name that was not renamed, so callers keep that name.
        return found == renamed.end() ? std::string() : found->second;
    };
    // Complex fields are gathered separately for each imported root, so begin, separate and end
    // characters are matched within one root.
    for (const auto& content : context.contents)
        for (const auto& pieces : FieldCodes(content.root)) RenameInFieldCode(pieces, rename);
    context.ForEachElement([&](pugi::xml_node node) {
        const char* name = node.name();
        if (!std::strcmp(name, "w:fldSimple")) {
            pugi::xml_attribute instr = node.attribute("w:instr");
            instr.set_value(RenameFieldBookmarks(instr.value(), rename).c_str());
        } else if (!std::strcmp(name, "w:hyperlink")) {
            std::string fresh = rename(node.attribute("w:anchor").value());
            // Only an anchor that was renamed is rewritten.
            if (!fresh.empty()) node.attribute("w:anchor").set_value(fresh.c_str());
        }
    });
}

}  // namespace

std::string RenameFieldBookmarks(const std::string& code,
                                 const std::function<std::string(const std::string&)>& rename) {
    std::string result;
    size_t pos = 0;
    // Once the word HYPERLINK (in any case) is seen, hyperlink stays set for the rest of the code,
    // so a later \l switch is treated as naming a bookmark.
    bool hyperlink = false;
    while (pos < code.size()) {
        // The code is read word by word, and every word is copied unchanged. After REF, PAGEREF or
        // NOTEREF (in any case), or after a hyperlink's \l, the next argument goes through rename.
        // Example: "PAGEREF _Toc1 \h" with _Toc1 renamed to _Toc1_1 gives "PAGEREF _Toc1_1 \h".
        size_t wordEnd = code.find_first_of(kSpaces, pos);
        if (wordEnd == std::string::npos) wordEnd = code.size();
        std::string word = code.substr(pos, wordEnd - pos);
        result += word;
        pos = wordEnd;
        hyperlink |= ToLower(word) == "hyperlink";
        // A HYPERLINK field's \l switch names a bookmark of the document.
        if (!IsReferenceField(word) && !(hyperlink && word == "\\l")) {
            // Any other word is followed by a verbatim copy of the spaces up to the next word.
            size_t next = code.find_first_not_of(kSpaces, pos);
            result += code.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
            pos = next == std::string::npos ? code.size() : next;
            continue;
        }
        pos = CopyBookmarkArgument(code, pos, rename, result);
    }
    return result;
}

void ImportBookmarks(Context& context, TargetIds& ids) {
    DropUnpairedMarks(context);
    RenumberBookmarkIds(context, ids.nextBookmarkId);
    auto renamed = RenameClashingBookmarks(context, ids.bookmarkNames);
    if (!renamed.empty()) RenameReferences(context, renamed);
}

}  // namespace tessary::docx::import
