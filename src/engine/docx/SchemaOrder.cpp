/*
 * Reorders the children of paragraph properties, of the paragraph mark's run properties inside
 * them, and of list levels into the sequence that each rank table lists. Each table is built once
 * from an ordered list of names. SortChildren ranks every child, drops main-namespace children the
 * table does not list, and lets other children, such as extensions, ride with the element before
 * them. It rewrites the node only when the ranks are not already ascending, and its stable sort
 * keeps children of equal rank in their original order.
 */
#include "engine/docx/SchemaOrder.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessary::docx {
namespace {

using Ranks = std::unordered_map<std::string_view, int>;

// Ranks follow list position from 0; a name listed twice keeps its first rank, because emplace
// does not overwrite.
Ranks RanksOf(std::initializer_list<std::string_view> names) {
    Ranks ranks;
    int rank = 0;
    for (std::string_view name : names) ranks.emplace(name, rank++);
    return ranks;
}

// A function-local static, initialised once even when first called from several threads; its
// string_views point at string literals, which live for the whole program.
const Ranks& ParagraphPropertyRanks() {
    static const Ranks ranks = RanksOf({"w:pStyle",
                                        "w:keepNext",
                                        "w:keepLines",
                                        "w:pageBreakBefore",
                                        "w:framePr",
                                        "w:widowControl",
                                        "w:numPr",
                                        "w:suppressLineNumbers",
                                        "w:pBdr",
                                        "w:shd",
                                        "w:tabs",
                                        "w:suppressAutoHyphens",
                                        "w:kinsoku",
                                        "w:wordWrap",
                                        "w:overflowPunct",
                                        "w:topLinePunct",
                                        "w:autoSpaceDE",
                                        "w:autoSpaceDN",
                                        "w:bidi",
                                        "w:adjustRightInd",
                                        "w:snapToGrid",
                                        "w:spacing",
                                        "w:ind",
                                        "w:contextualSpacing",
                                        "w:mirrorIndents",
                                        "w:suppressOverlap",
                                        "w:jc",
                                        "w:textDirection",
                                        "w:textAlignment",
                                        "w:textboxTightWrap",
                                        "w:outlineLvl",
                                        "w:divId",
                                        "w:cnfStyle",
                                        "w:rPr",
                                        "w:sectPr",
                                        "w:pPrChange"});
    return ranks;
}

// Starts with the tracked-change marks that a paragraph mark's run properties allow; the rPr
// inside pPr is the only run properties this file sorts.
const Ranks& RunPropertyRanks() {
    static const Ranks ranks = RanksOf({"w:ins",
                                        "w:del",
                                        "w:moveFrom",
                                        "w:moveTo",
                                        "w:rStyle",
                                        "w:rFonts",
                                        "w:b",
                                        "w:bCs",
                                        "w:i",
                                        "w:iCs",
                                        "w:caps",
                                        "w:smallCaps",
                                        "w:strike",
                                        "w:dstrike",
                                        "w:outline",
                                        "w:shadow",
                                        "w:emboss",
                                        "w:imprint",
                                        "w:noProof",
                                        "w:snapToGrid",
                                        "w:vanish",
                                        "w:webHidden",
                                        "w:color",
                                        "w:spacing",
                                        "w:w",
                                        "w:kern",
                                        "w:position",
                                        "w:sz",
                                        "w:szCs",
                                        "w:highlight",
                                        "w:u",
                                        "w:effect",
                                        "w:bdr",
                                        "w:shd",
                                        "w:fitText",
                                        "w:vertAlign",
                                        "w:rtl",
                                        "w:cs",
                                        "w:em",
                                        "w:lang",
                                        "w:eastAsianLayout",
                                        "w:specVanish",
                                        "w:oMath",
                                        "w:rPrChange"});
    return ranks;
}

void SortChildren(pugi::xml_node properties, const Ranks& ranks) {
    // An extension element (w14:...) keeps its place after the one before it; an element of
    // the main namespace the schema does not allow here is dropped.
    std::vector<std::pair<int, pugi::xml_node>> children;
    // rank starts at -1, so extension children before any known element sort to the front; after
    // that each unlisted child not in the w namespace takes the rank of the last listed one.
    int rank = -1;
    // next is read before any removal, since child is gone once removed.
    for (pugi::xml_node child = properties.first_child(); child;) {
        pugi::xml_node next = child.next_sibling();
        auto found = ranks.find(child.name());
        if (found != ranks.end()) {
            rank = found->second;
        } else if (std::string_view(child.name()).starts_with("w:")) {
            // A w: child the table does not list, for example w:foo inside pPr, is deleted from
            // the output.
            properties.remove_child(child);
            child = next;
            continue;
        }
        children.emplace_back(rank, child);
        child = next;
    }
    // An already ordered node is left untouched, with no nodes moved.
    if (std::is_sorted(children.begin(), children.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; }))
        return;
    // Children w:jc, w14:x, w:pStyle get ranks 26, 26, 0 and end up as w:pStyle, w:jc, w14:x.
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Appending each child in sorted order moves it to the end, so after the loop the children
    // stand in that order; nodes are moved rather than copied.
    for (const auto& [_, child] : children) properties.append_move(child);
}

// The children of a list level in their required order, with w:pPr and w:rPr last.
const Ranks& ListLevelRanks() {
    static const Ranks ranks =
        RanksOf({"w:start", "w:numFmt", "w:lvlRestart", "w:pStyle", "w:isLgl", "w:suff",
                 "w:lvlText", "w:lvlPicBulletId", "w:legacy", "w:lvlJc", "w:pPr", "w:rPr"});
    return ranks;
}

}  // namespace

// Only the level's direct children are sorted; its nested pPr and rPr keep their own order.
void PutListLevelInSchemaOrder(pugi::xml_node level) { SortChildren(level, ListLevelRanks()); }

// A paragraph without w:pPr is left alone; pPr is sorted first, then the paragraph mark's rPr
// inside it, while the rPr of the paragraph's runs is not touched.
void PutPropertiesInSchemaOrder(pugi::xml_node paragraph) {
    pugi::xml_node pPr = paragraph.child("w:pPr");
    if (!pPr) return;
    SortChildren(pPr, ParagraphPropertyRanks());
    if (pugi::xml_node rPr = pPr.child("w:rPr")) SortChildren(rPr, RunPropertyRanks());
}

}  // namespace tessary::docx
