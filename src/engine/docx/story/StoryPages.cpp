/*
 * Estimates pages and lines from the story map and the XML alone, with no layout. BuildPageModel
 * collects page starts from live page breaks, page-break-before paragraphs, page-starting sections
 * and Word's rendered page marks, then sorts and deduplicates them so PageOf can binary-search.
 * PageBreakBeforeStyles resolves the style side of page-break-before once per build.
 * ResolvePageName reads only its arguments, and LineAbove reads only the map.
 */
#include "engine/docx/story/StoryPages.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/docx/story/StoryXml.h"
#include "shell/Failure.h"

namespace tessary::docx {
namespace {

// Whether paragraphs of a style start a page: the nearest w:pageBreakBefore along the
// basedOn chain decides.
class PageBreakBeforeStyles {
public:
    explicit PageBreakBeforeStyles(pugi::xml_node styles) {
        for (pugi::xml_node style : styles.children("w:style")) {
            const std::string_view id = style.attribute("w:styleId").value();
            byId_.emplace(id, style);
            const std::string_view type = style.attribute("w:type").value();
            const std::string_view isDefault = style.attribute("w:default").value();
            if (type == "paragraph" && (isDefault == "1" || isDefault == "true")) default_ = style;
        }
    }

    bool Applies(pugi::xml_node paragraph) const {
        const pugi::xml_node pPr = paragraph.child("w:pPr");
        // A direct setting on the paragraph beats any style; with no w:pPr the empty nodes fall
        // through to the style.
        if (pugi::xml_node direct = pPr.child("w:pageBreakBefore")) return IsOn(direct);
        const pugi::xml_attribute styleId = pPr.child("w:pStyle").attribute("w:val");
        // Without w:pStyle the default paragraph style applies; an unknown style id gives an empty
        // node and so no break, not the default.
        return Chain(styleId ? Find(styleId.value()) : default_);
    }

private:
    std::unordered_map<std::string_view, pugi::xml_node> byId_;
    pugi::xml_node default_;

    pugi::xml_node Find(std::string_view id) const {
        const auto found = byId_.find(id);
        return found == byId_.end() ? pugi::xml_node() : found->second;
    }

    bool Chain(pugi::xml_node style) const {
        // The cap of 64 ends a basedOn cycle; the nearest style in the chain that sets the
        // property decides.
        for (int depth = 0; style && depth < 64; ++depth) {
            if (auto setting = style.child("w:pPr").child("w:pageBreakBefore"))
                return IsOn(setting);
            style = Find(style.child("w:basedOn").attribute("w:val").value());
        }
        return false;
    }
};

bool StartsPage(pugi::xml_node sectPr) {
    const std::string_view type = sectPr.child("w:type").attribute("w:val").value();
    // A section without w:type starts a page; continuous and nextColumn do not.
    return type.empty() || type == "nextPage" || type == "oddPage" || type == "evenPage";
}

void AddBreakStarts(const StoryMap& map, std::vector<long>& starts) {
    for (const Unit& unit : map.units) {
        if (unit.kind != UnitKind::PageBreak || unit.deleted) continue;
        const long mark = map.paragraphs[unit.paragraph].mark;
        // A break that is its paragraph's last content leaves the mark on the old page: break 10
        // with mark 11 gives a start at 12, while break 10 with mark 15 gives 11.
        starts.push_back(mark == unit.start + 1 ? mark + 1 : unit.start + 1);
    }
}

void AddParagraphStarts(const StoryMap& map, pugi::xml_node body, pugi::xml_node styles,
                        std::vector<long>& starts) {
    const PageBreakBeforeStyles breakBefore(styles);
    std::vector<const ParagraphInfo*> sectionEnds;
    for (const ParagraphInfo& paragraph : map.paragraphs) {
        if (paragraph.tableDepth == 0 && breakBefore.Applies(paragraph.node))
            starts.push_back(paragraph.start);
        if (paragraph.node.child("w:pPr").child("w:sectPr")) sectionEnds.push_back(&paragraph);
    }
    for (std::size_t i = 0; i < sectionEnds.size(); ++i) {
        // Whether a page starts after a section-ending paragraph depends on the following
        // section's type, read from the next such paragraph or, for the last, from the body's
        // w:sectPr.
        pugi::xml_node next = i + 1 < sectionEnds.size()
                                  ? sectionEnds[i + 1]->node.child("w:pPr").child("w:sectPr")
                                  : body.child("w:sectPr");
        if (StartsPage(next)) starts.push_back(sectionEnds[i]->mark + 1);
    }
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Reads a sign (+, -, or the minus sign U+2212) at the start of text; 0 when there is none.
int ReadSign(std::string_view& text) {
    if (text.starts_with('+')) return text.remove_prefix(1), 1;
    if (text.starts_with('-')) return text.remove_prefix(1), -1;
    if (text.starts_with("\xE2\x88\x92")) return text.remove_prefix(3), -1;
    return 0;
}

}  // namespace

int PageModel::PageOf(long pos) const {
    // The count of starts at or before pos is the 1-based page because starts[0] is 0: with {0,
    // 40, 90}, pos 39 is page 1 and pos 40 is page 2.
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin());
}

PageModel BuildPageModel(const StoryMap& map, pugi::xml_node body, pugi::xml_node styles) {
    PageModel model;
    model.starts.push_back(0);
    AddBreakStarts(map, model.starts);
    AddParagraphStarts(map, body, styles, model.starts);
    model.rendered = !map.renderedPageMarks.empty();
    model.starts.insert(model.starts.end(), map.renderedPageMarks.begin(),
                        map.renderedPageMarks.end());
    // Sorted and unique so PageOf can binary-search and a break that matches a rendered mark
    // counts once.
    std::sort(model.starts.begin(), model.starts.end());
    model.starts.erase(std::unique(model.starts.begin(), model.starts.end()), model.starts.end());
    while (model.starts.size() > 1 && model.starts.back() >= map.Length()) model.starts.pop_back();
    return model;
}

int ResolvePageName(const std::string& name, int currentPage, int pageCount) {
    std::string_view text = Trim(name);
    const int sign = ReadSign(text);
    // Nine digits at most keep stol within a 32-bit long; empty text, a bare sign or any other
    // character raises Failure.
    const bool digits =
        !text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) throw Failure("\"" + name + "\" is not a page number.");
    const long number = std::stol(std::string(text));
    // A sign makes the number relative: "+2" from page 5 gives 7, and "-10" from page 3 gives -7,
    // which the clamp raises to 1.
    const long page = sign == 0 ? number : currentPage + sign * number;
    return static_cast<int>(std::clamp<long>(page, 1, pageCount));
}

long LineAbove(const StoryMap& map, long pos) {
    const auto isLineStart = [&](long q) {
        // A line starts at its paragraph's start or after a live break, but not after a break that
        // sits right before the mark.
        if (q == map.ParagraphAt(q).start) return true;
        const Unit& before = map.UnitAt(q - 1);
        return IsBreak(before) && !before.deleted && !EndsItsParagraph(map, q - 1);
    };
    long line = pos;
    while (line > 0 && !isLineStart(line)) --line;
    // Reaching 0 means pos is on the story's first line.
    if (line == 0) return pos;
    long above = line - 1;
    while (above > 0 && !isLineStart(above)) --above;
    return above;
}

}  // namespace tessary::docx
