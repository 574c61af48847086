#include "engine/docx/story/StoryEdit.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shell/Failure.h"

namespace tessary::docx {
namespace {

bool IsRevisionMark(pugi::xml_node node) {
    const std::string_view name = node.name();
    return name == "w:ins" || name == "w:del" || name == "w:moveFrom" || name == "w:moveTo" ||
           name == "w:rPrChange";
}

// The run properties that format the character at pos as typing there would.
pugi::xml_node FormattingSourceAt(const StoryMap& map, long pos) {
    const ParagraphInfo& paragraph = map.ParagraphAt(pos);
    const long source = pos > paragraph.start ? pos - 1 : pos;
    const Unit& unit = map.UnitAt(source);
    if (unit.kind == UnitKind::ParagraphMark) return unit.node.child("w:pPr").child("w:rPr");
    for (pugi::xml_node node = unit.node; node && node != paragraph.node; node = node.parent()) {
        if (std::string_view(node.name()) == "w:r") return node.child("w:rPr");
    }
    return {};
}

bool IsBookmarkMark(pugi::xml_node node) {
    const std::string_view name = node.name();
    return name == "w:bookmarkStart" || name == "w:bookmarkEnd";
}

// What a deletion removes, gathered first: a bookmark of which one half lies outside the
// deletion keeps its other half, at the point where the deletion closes (as Word shrinks
// such a bookmark); a bookmark wholly inside goes.
class Removal {
public:
    // first and its following siblings up to stop.
    void Take(pugi::xml_node first, pugi::xml_node stop) {
        for (pugi::xml_node node = first; node && node != stop; node = node.next_sibling())
            nodes_.push_back(node);
    }
    // The content of element (not its properties) up to stop.
    void TakeContent(pugi::xml_node element, pugi::xml_node stop) {
        pugi::xml_node first = element.first_child();
        while (first && IsPropertyChild(first)) first = first.next_sibling();
        Take(first, stop);
    }
    // Moves the kept bookmark halves before at, then removes the rest.
    void Finish(XmlPoint at) {
        std::map<std::string, std::vector<pugi::xml_node>> halves;
        for (pugi::xml_node node : nodes_) CollectMarks(node, halves);
        std::set<const void*> kept;
        for (const auto& [id, marks] : halves) {
            if (marks.size() != 1) continue;
            pugi::xml_node mark = marks.front();
            at.next ? at.parent.insert_move_before(mark, at.next) : at.parent.append_move(mark);
            kept.insert(mark.internal_object());
        }
        for (pugi::xml_node node : nodes_) {
            if (!kept.count(node.internal_object())) node.parent().remove_child(node);
        }
        nodes_.clear();
    }

private:
    static void CollectMarks(pugi::xml_node node,
                             std::map<std::string, std::vector<pugi::xml_node>>& halves) {
        if (IsBookmarkMark(node)) halves[node.attribute("w:id").value()].push_back(node);
        for (pugi::xml_node child : node.children()) CollectMarks(child, halves);
    }

    std::vector<pugi::xml_node> nodes_;
};

[[noreturn]] void RefuseRange() {
    throw Failure(
        "The selection crosses the edge of a table cell or content control, which the built-in "
        "engine cannot replace.");
}

// The ancestor of node whose parent is container, or null.
pugi::xml_node AncestorIn(pugi::xml_node node, pugi::xml_node container) {
    for (; node; node = node.parent()) {
        if (node.parent() == container) return node;
    }
    return {};
}

// Whether start is the first position of block (a table, a block content control).
bool StartsBlock(const StoryMap& map, long start, pugi::xml_node block) {
    const std::size_t index = map.ParagraphIndexAt(start);
    return map.paragraphs[index].start == start &&
           (index == 0 || !IsWithin(map.paragraphs[index - 1].node, block));
}

// Drops whole blocks from first up to the paragraph holding end, and that paragraph's
// content before end. When none of it goes, an empty paragraph takes the blocks' place, so
// that what is inserted there does not join that paragraph.
void DeleteBlocksBefore(const StoryMap& map, pugi::xml_node first, long end) {
    pugi::xml_node last = map.ParagraphAt(end).node;
    const bool wholeBlocksOnly = map.ParagraphAt(end).start == end;
    const XmlPoint tail = SplitUpTo(PointAt(map, end), last);
    Removal removal;
    removal.Take(first, last);
    removal.TakeContent(last, tail.next);
    removal.Finish(tail);
    if (wholeBlocksOnly) last.parent().insert_child_before("w:p", last);
}

// Joins the paragraph holding end into the one holding start, dropping what lies between
// (whole tables too). A range that begins where a table begins and ends after it drops the
// table.
void DeleteAcrossParagraphs(const StoryMap& map, long start, long end) {
    pugi::xml_node first = map.ParagraphAt(start).node;
    pugi::xml_node last = map.ParagraphAt(end).node;
    if (!CanDeleteRange(map, start, end)) RefuseRange();
    if (first.parent() != last.parent())
        return DeleteBlocksBefore(map, AncestorIn(first, last.parent()), end);
    const XmlPoint tail = SplitUpTo(PointAt(map, end), last);
    const XmlPoint head = SplitUpTo(PointAt(map, start), first);
    Removal removal;
    removal.Take(head.next, {});
    removal.Take(first.next_sibling(), last);
    removal.TakeContent(last, tail.next);
    removal.Finish(tail);
    first.remove_child("w:pPr");
    if (pugi::xml_node pPr = last.child("w:pPr")) first.prepend_move(pPr);
    for (pugi::xml_node child = last.first_child(); child; child = last.first_child())
        first.append_move(child);
    first.parent().remove_child(last);
}

}  // namespace

XmlPoint PointAt(const StoryMap& map, long pos) {
    const StoryCursor cursor(map, pos);
    const Unit& unit = cursor.unit();
    if (unit.kind == UnitKind::ParagraphMark) return {unit.node, {}};
    if (unit.kind == UnitKind::Char) return SplitText(unit.node, cursor.Byte());
    return {unit.node.parent(), unit.node};
}

pugi::xml_node SplitParagraphAt(const StoryMap& map, long pos, RangeStarts rangeStarts) {
    pugi::xml_node paragraph = map.ParagraphAt(pos).node;
    const XmlPoint point = SplitUpTo(PointAt(map, pos), paragraph, rangeStarts);
    pugi::xml_node tail = ShallowCopyAfter(paragraph);
    if (point.next) MoveChildren(point.next, tail);
    paragraph.child("w:pPr").remove_child("w:sectPr");
    return tail;
}

bool CanDeleteRange(const StoryMap& map, long start, long end) {
    if (start >= end) return true;
    const pugi::xml_node first = map.ParagraphAt(start).node;
    const pugi::xml_node last = map.ParagraphAt(end).node;
    if (first == last || first.parent() == last.parent()) return true;
    const pugi::xml_node block = AncestorIn(first, last.parent());
    return block && StartsBlock(map, start, block);
}

void DeleteRange(const StoryMap& map, long start, long end) {
    if (start >= end) return;
    if (map.ParagraphIndexAt(start) != map.ParagraphIndexAt(end))
        return DeleteAcrossParagraphs(map, start, end);
    pugi::xml_node paragraph = map.ParagraphAt(start).node;
    const XmlPoint tail = SplitUpTo(PointAt(map, end), paragraph);
    const XmlPoint head = SplitUpTo(PointAt(map, start), paragraph);
    Removal removal;
    removal.Take(head.next, tail.next);
    removal.Finish(tail);
}

void RemoveContent(pugi::xml_node element) {
    Removal removal;
    removal.TakeContent(element, {});
    removal.Finish({element, {}});
}

void CopyFormattingAt(const StoryMap& map, long pos, pugi::xml_node run) {
    const pugi::xml_node source = FormattingSourceAt(map, pos);
    if (!source) return;
    pugi::xml_node rPr = run.prepend_copy(source);
    rPr.set_name("w:rPr");
    for (pugi::xml_node child = rPr.first_child(); child;) {
        pugi::xml_node following = child.next_sibling();
        if (IsRevisionMark(child)) rPr.remove_child(child);
        child = following;
    }
}

pugi::xml_node OutermostTable(pugi::xml_node paragraph) {
    pugi::xml_node table;
    for (pugi::xml_node node = paragraph.parent(); node; node = node.parent()) {
        if (std::string_view(node.name()) == "w:tbl") table = node;
    }
    return table;
}

pugi::xml_node RowOf(pugi::xml_node table, pugi::xml_node node) {
    pugi::xml_node row;
    for (; node && node != table; node = node.parent()) {
        if (std::string_view(node.name()) == "w:tr") row = node;
    }
    return row;
}

bool IsWithin(pugi::xml_node node, pugi::xml_node ancestor) {
    for (; node; node = node.parent()) {
        if (node == ancestor) return true;
    }
    return false;
}

}  // namespace tessary::docx
