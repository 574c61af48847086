#include "engine/docx/story/StoryInsert.h"

#include <string_view>
#include <vector>

#include "engine/docx/SchemaOrder.h"
#include "engine/docx/story/StoryEdit.h"

namespace tessary::docx {
namespace {

bool IsParagraph(pugi::xml_node node) { return std::string_view(node.name()) == "w:p"; }

// A run holding a page break with the character formatting at pos, built aside before the
// paragraph is split.
void BuildPageBreakRun(const StoryMap& map, long pos, pugi::xml_document& holder) {
    pugi::xml_node run = holder.append_child("w:r");
    CopyFormattingAt(map, pos, run);
    run.append_child("w:br").append_attribute("w:type") = "page";
}

// The first of the range starts right before block; block itself when there are none.
pugi::xml_node FirstRangeStartBefore(pugi::xml_node block) {
    pugi::xml_node first = block;
    for (pugi::xml_node previous = block.previous_sibling(); previous && IsRangeStart(previous);
         previous = previous.previous_sibling())
        first = previous;
    return first;
}

// An empty paragraph holding only a page break, before `before` and the ranges starting
// there (they stay with the content after the break), formatted like the paragraph that
// precedes the table.
void InsertBreakParagraphBefore(pugi::xml_node before, pugi::xml_node table) {
    pugi::xml_node paragraph =
        before.parent().insert_child_before("w:p", FirstRangeStartBefore(before));
    pugi::xml_node previous = table.previous_sibling();
    while (previous && (previous == paragraph || !IsBlock(previous)))
        previous = previous.previous_sibling();
    if (IsParagraph(previous) && previous.child("w:pPr")) {
        pugi::xml_node pPr = paragraph.append_copy(previous.child("w:pPr"));
        pPr.remove_child("w:sectPr");
        PutPropertiesInSchemaOrder(paragraph);
    }
    paragraph.append_child("w:r").append_child("w:br").append_attribute("w:type") = "page";
}

long BreakTableAt(const StoryMap& map, long pos, pugi::xml_node table) {
    const long index = static_cast<long>(map.ParagraphIndexAt(pos));
    const pugi::xml_node row = RowOf(table, map.paragraphs[index].node);
    long first = index;
    while (first > 0 && IsWithin(map.paragraphs[first - 1].node, row)) --first;
    const bool firstRow = first == 0 || !IsWithin(map.paragraphs[first - 1].node, table);
    if (firstRow) {
        InsertBreakParagraphBefore(table, table);
    } else {
        const XmlPoint split = SplitUpTo({row.parent(), row}, table.parent());
        InsertBreakParagraphBefore(split.next, table);
    }
    return map.paragraphs[first].start + 2;
}

// Moves node before `before` (copies it when it comes from another document).
void Place(pugi::xml_node node, pugi::xml_node parent, pugi::xml_node before) {
    const bool sameDocument = node.root() == parent.root();
    if (sameDocument) {
        before ? parent.insert_move_before(node, before) : parent.append_move(node);
    } else {
        before ? parent.insert_copy_before(node, before) : parent.append_copy(node);
    }
}

void PlaceContent(pugi::xml_node from, pugi::xml_node parent, pugi::xml_node before) {
    for (pugi::xml_node child = from.first_child(); child;) {
        pugi::xml_node following = child.next_sibling();
        if (!IsPropertyChild(child)) Place(child, parent, before);
        child = following;
    }
}

pugi::xml_node FirstContent(pugi::xml_node element) {
    pugi::xml_node child = element.first_child();
    while (child && IsPropertyChild(child)) child = child.next_sibling();
    return child;
}

void DropRenderedPageMarks(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child;) {
        pugi::xml_node following = child.next_sibling();
        if (std::string_view(child.name()) == "w:lastRenderedPageBreak")
            node.remove_child(child);
        else
            DropRenderedPageMarks(child);
        child = following;
    }
}

// Moves first and its following siblings up to paragraph to the start of its content.
void MoveToContentStart(pugi::xml_node first, pugi::xml_node paragraph) {
    const pugi::xml_node anchor = FirstContent(paragraph);
    for (pugi::xml_node node = first; node != paragraph;) {
        pugi::xml_node next = node.next_sibling();
        anchor ? paragraph.insert_move_before(node, anchor) : paragraph.append_move(node);
        node = next;
    }
}

// Zero-width markup between blocks (bookmarks, permissions, comment ranges) goes into the
// paragraph beside it, so that it joins where that paragraph joins; section properties of
// the fragment itself stay behind.
void FoldMarkupIntoParagraphs(pugi::xml_node fragment) {
    fragment.remove_child("w:sectPr");
    pugi::xml_node pending;  // first markup element not yet placed
    for (pugi::xml_node child = fragment.first_child(); child;) {
        pugi::xml_node following = child.next_sibling();
        if (child.type() != pugi::node_element || IsBlock(child)) {
            if (pending && IsParagraph(child)) MoveToContentStart(pending, child);
            pending = {};
        } else if (!pending) {
            pending = child;
        }
        child = following;
    }
    pugi::xml_node last = fragment.last_child();
    while (pending && last && !IsBlock(last)) last = last.previous_sibling();
    if (pending && IsParagraph(last)) MoveChildren(pending, last);
}

// A paragraph A (ending at the IP) takes the first master paragraph's content and mark.
void JoinFirst(pugi::xml_node a, pugi::xml_node m1) {
    PlaceContent(m1, a, {});
    a.remove_child("w:pPr");
    if (pugi::xml_node pPr = m1.child("w:pPr")) a.prepend_copy(pPr);
}

}  // namespace

long InsertPageBreakAt(const StoryMap& map, long pos) {
    const ParagraphInfo& paragraph = map.ParagraphAt(pos);
    if (pugi::xml_node table = OutermostTable(paragraph.node)) return BreakTableAt(map, pos, table);
    pugi::xml_document run;
    BuildPageBreakRun(map, pos, run);
    pugi::xml_node head = paragraph.node;
    // The break paragraph holds only the break: ranges starting at the IP stay with the text
    // they were made on, also those that start between the blocks just before the paragraph.
    pugi::xml_node tail = SplitParagraphAt(map, pos, RangeStarts::GoAfter);
    if (pos == paragraph.start) {
        for (pugi::xml_node start = FirstRangeStartBefore(head); start != head;) {
            pugi::xml_node next = start.next_sibling();
            tail.parent().insert_move_before(start, tail);
            start = next;
        }
    }
    head.append_copy(run.first_child());
    return pos + 2;
}

void PrepareFragment(pugi::xml_node fragment) {
    DropRenderedPageMarks(fragment);
    FoldMarkupIntoParagraphs(fragment);
}

long InsertBlocksAt(const StoryMap& map, long pos, pugi::xml_node fragment) {
    PrepareFragment(fragment);
    std::vector<pugi::xml_node> blocks;
    for (pugi::xml_node child : fragment.children()) {
        if (child.type() == pugi::node_element) blocks.push_back(child);
    }
    if (blocks.empty()) return pos;
    const long inserted = BuildStoryMap(fragment).Length();
    pugi::xml_node a = map.ParagraphAt(pos).node;
    if (blocks.size() == 1 && IsParagraph(blocks.front())) {
        const XmlPoint point = SplitUpTo(PointAt(map, pos), a);
        PlaceContent(blocks.front(), a, point.next);
        return pos + inserted - 1;
    }
    pugi::xml_node b = SplitParagraphAt(map, pos);
    long extraMarks = 0;
    if (IsParagraph(blocks.front())) {
        JoinFirst(a, blocks.front());
        blocks.erase(blocks.begin());
    } else if (HasContent(a)) {
        extraMarks = 1;
    } else {
        a.parent().remove_child(a);
    }
    if (IsParagraph(blocks.back())) {
        PlaceContent(blocks.back(), b, FirstContent(b));
        blocks.pop_back();
        extraMarks -= 1;
    }
    for (pugi::xml_node block : blocks) Place(block, b.parent(), b);
    return pos + inserted + extraMarks;
}

}  // namespace tessary::docx
