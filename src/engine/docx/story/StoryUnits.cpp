/*
 * Flattens a container's blocks into a StoryMap and reads positions back out of it. Builder makes
 * one pass in document order: each paragraph mark, run child and text character takes the next
 * position from map_.length. Paragraphs are recorded before their content so units can point at
 * them, and stacks track the enclosing cells, rows, open fields and deleted regions. The finished
 * map keeps units contiguous and paragraphs ordered by mark, so UnitIndexAt and ParagraphIndexAt
 * can binary-search, and StoryCursor steps through it decoding UTF-8 text in place.
 */
#include "engine/docx/story/StoryUnits.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/docx/story/StoryXml.h"

namespace tessary::docx {
namespace {

// One pass over the blocks in document order, appending a unit per position.
class Builder {
public:
    explicit Builder(StoryMap& map) : map_(map) {}

    void Blocks(pugi::xml_node container) {
        for (pugi::xml_node child : container.children()) Block(child);
    }

private:
    // An open field; its units count as instruction until its separate character.
    struct Field {
        bool instruction = true;
    };

    // The rendered page marks of a table row being walked: where they begin in the map, and
    // where each cell's begin.
    struct RowMarks {
        std::size_t first = 0;
        std::vector<std::size_t> cells;
    };

    StoryMap& map_;
    std::vector<Field> fields_;
    std::vector<RowMarks> rows_;
    // Ids of the enclosing cells, innermost last; cellCount_ numbers cells from 1, so 0 can mean
    // outside any table.
    std::vector<std::uint32_t> cells_;
    std::uint32_t cellCount_ = 0;
    std::uint32_t tableDepth_ = 0;
    // Nesting depth of w:del and w:moveFrom, so content under any of them is marked deleted.
    int deleted_ = 0;
    bool hidden_ = false;

    void Block(pugi::xml_node node) {
        const std::string_view name = node.name();
        if (name == "w:p") return Paragraph(node);
        if (name == "w:tc") return Cell(node);
        if (name == "w:tbl") return Table(node);
        if (name == "w:tr") return Row(node);
        if (name == "w:del" || name == "w:moveFrom") return Deleted(node, &Builder::Blocks);
        // Anything else at block level, such as w:sectPr or a bookmark, takes no position.
        if (IsBlockWrapper(name)) return Blocks(ContentOf(node));
    }

    static bool IsBlockWrapper(std::string_view name) {
        return name == "w:sdt" || name == "w:customXml" || name == "w:ins" || name == "w:moveTo" ||
               name == "mc:AlternateContent";
    }

    void Table(pugi::xml_node table) {
        ++tableDepth_;
        Blocks(table);
        --tableDepth_;
    }

    void Row(pugi::xml_node row) {
        // Remembers where the row's rendered marks begin, so MergeRowMarks can replace them once
        // the cells are walked.
        rows_.push_back({map_.renderedPageMarks.size(), {}});
        Blocks(row);
        MergeRowMarks(rows_.back());
        rows_.pop_back();
    }

    // Word marks the page break of a row in every cell that goes on across it: the n-th
    // marks of the cells are one page start, at the first of them.
    void MergeRowMarks(const RowMarks& row) {
        std::vector<long>& marks = map_.renderedPageMarks;
        // Interval 0 of bounds holds marks recorded before the first cell, then there is one
        // interval per cell.
        std::vector<std::size_t> bounds = row.cells;
        bounds.insert(bounds.begin(), row.first);
        bounds.push_back(marks.size());
        std::vector<long> merged;
        for (std::size_t cell = 0; cell + 1 < bounds.size(); ++cell) {
            for (std::size_t n = 0; bounds[cell] + n < bounds[cell + 1]; ++n) {
                // The n-th page start is taken from the first cell that has an n-th mark: cells
                // with marks {50} and {70, 95} merge to {50, 95}.
                if (n == merged.size()) merged.push_back(marks[bounds[cell] + n]);
            }
        }
        // Only the row's own marks are replaced; marks recorded before the row stay.
        marks.resize(row.first);
        marks.insert(marks.end(), merged.begin(), merged.end());
    }

    void Cell(pugi::xml_node cell) {
        if (!rows_.empty()) rows_.back().cells.push_back(map_.renderedPageMarks.size());
        cells_.push_back(++cellCount_);
        const std::size_t firstParagraph = map_.paragraphs.size();
        Blocks(cell);
        // The last paragraph directly in this cell, skipping those of nested tables, holds the
        // end-of-cell mark; a cell with no paragraph of its own marks none.
        for (std::size_t i = map_.paragraphs.size(); i > firstParagraph; --i) {
            if (map_.paragraphs[i - 1].cell != cells_.back()) continue;
            map_.paragraphs[i - 1].endsCell = true;
            break;
        }
        cells_.pop_back();
    }

    // Takes the walk as a member pointer, so block and inline deletions share one counter.
    void Deleted(pugi::xml_node node, void (Builder::*walk)(pugi::xml_node)) {
        ++deleted_;
        (this->*walk)(node);
        --deleted_;
    }

    void Paragraph(pugi::xml_node paragraph) {
        ParagraphInfo info;
        info.node = paragraph;
        info.start = map_.Length();
        info.cell = cells_.empty() ? 0 : cells_.back();
        info.tableDepth = tableDepth_;
        // Pushed before the content, so Add gives each unit this paragraph's index.
        map_.paragraphs.push_back(info);
        Inline(paragraph);
        map_.paragraphs.back().mark = map_.Length();
        // The mark takes the paragraph's last position, after all its content.
        Add(paragraph, UnitKind::ParagraphMark, 13, true);
    }

    void Inline(pugi::xml_node container) {
        for (pugi::xml_node child : container.children()) InlineChild(child);
    }

    void InlineChild(pugi::xml_node node) {
        const std::string_view name = node.name();
        if (name == "w:r") return Run(node);
        if (name == "w:del" || name == "w:moveFrom") return Deleted(node, &Builder::Inline);
        if (IsInlineWrapper(name)) return Inline(ContentOf(node));
        // A math zone counts as one character; other inline elements, such as bookmarks, take
        // none.
        if (name == "m:oMath" || name == "m:oMathPara") Add(node, UnitKind::OtherChar, 1, true);
    }

    static bool IsInlineWrapper(std::string_view name) {
        return name == "w:hyperlink" || name == "w:smartTag" || name == "w:customXml" ||
               name == "w:fldSimple" || name == "w:dir" || name == "w:bdo" || name == "w:ins" ||
               name == "w:moveTo" || name == "w:sdt" || name == "mc:AlternateContent";
    }

    void Run(pugi::xml_node run) {
        // The hidden state lasts only for this run's children.
        hidden_ = IsOn(run.child("w:rPr").child("w:vanish"));
        for (pugi::xml_node child : run.children()) RunChild(child);
        hidden_ = false;
    }

    void RunChild(pugi::xml_node node) {
        const std::string_view name = node.name();
        if (name == "w:t" || name == "w:delText") return Text(node, true);
        if (name == "w:instrText" || name == "w:delInstrText") return Text(node, false);
        if (name == "w:fldChar") return FieldChar(node);
        if (name == "w:lastRenderedPageBreak") {
            // A rendered page mark takes no position: it records where the next character will be,
            // and marks inside deleted content are dropped.
            if (deleted_ == 0) map_.renderedPageMarks.push_back(map_.Length());
            return;
        }
        if (name == "w:br") return Break(node);
        if (name == "w:sym") {
            // The code is w:char read as hexadecimal; unparsable text gives 0.
            Add(node, UnitKind::Symbol, SymbolCode(node), true);
        } else if (const auto simple = SimpleKind(name)) {
            Add(node, simple->kind, simple->code, true);
        }
    }

    struct KindCode {
        UnitKind kind;
        char32_t code;
    };

    static const KindCode* SimpleKind(std::string_view name) {
        // A static table searched linearly, so the returned pointer stays valid for the program's
        // life.
        static const std::pair<std::string_view, KindCode> kinds[] = {
            {"w:tab", {UnitKind::Tab, 9}},
            {"w:ptab", {UnitKind::Tab, 9}},
            {"w:cr", {UnitKind::LineBreak, 11}},
            {"w:noBreakHyphen", {UnitKind::NoBreakHyphen, 30}},
            {"w:softHyphen", {UnitKind::SoftHyphen, 31}},
            {"w:drawing", {UnitKind::Graphic, 1}},
            {"w:pict", {UnitKind::Graphic, 1}},
            {"w:object", {UnitKind::Graphic, 1}},
            {"mc:AlternateContent", {UnitKind::Graphic, 1}},
            {"w:footnoteReference", {UnitKind::FootnoteMark, 2}},
            {"w:endnoteReference", {UnitKind::EndnoteMark, 2}},
            {"w:commentReference", {UnitKind::CommentMark, 5}},
            {"w:ruby", {UnitKind::OtherChar, 0xFFFC}},
            {"w:pgNum", {UnitKind::OtherChar, 0xFFFC}},
            {"w:dayShort", {UnitKind::OtherChar, 0xFFFC}},
            {"w:dayLong", {UnitKind::OtherChar, 0xFFFC}},
            {"w:monthShort", {UnitKind::OtherChar, 0xFFFC}},
            {"w:monthLong", {UnitKind::OtherChar, 0xFFFC}},
            {"w:yearShort", {UnitKind::OtherChar, 0xFFFC}},
            {"w:yearLong", {UnitKind::OtherChar, 0xFFFC}},
        };
        for (const auto& [candidate, kind] : kinds) {
            if (candidate == name) return &kind;
        }
        return nullptr;
    }

    void Break(pugi::xml_node br) {
        const std::string_view type = br.attribute("w:type").value();
        if (type == "page") {
            Add(br, UnitKind::PageBreak, 12, true);
        } else if (type == "column") {
            Add(br, UnitKind::ColumnBreak, 14, true);
        } else {
            // Any other type, or none, is a text-wrapping line break.
            Add(br, UnitKind::LineBreak, 11, true);
        }
    }

    void FieldChar(pugi::xml_node node) {
        const std::string_view type = node.attribute("w:fldCharType").value();
        if (type == "begin") {
            // The begin is added before its field is pushed, so only an enclosing instruction can
            // hide it.
            Add(node, UnitKind::FieldBegin, 19, true);
            fields_.push_back(Field{});
        } else if (type == "separate") {
            Add(node, UnitKind::FieldSeparate, 20, false);
            if (!fields_.empty()) fields_.back().instruction = false;
        } else if (type == "end") {
            // The end pops first; separate and end characters are never visible, and stray ones
            // with no open field change no state.
            if (!fields_.empty()) fields_.pop_back();
            Add(node, UnitKind::FieldEnd, 21, false);
        }
    }

    static char32_t SymbolCode(pugi::xml_node sym) {
        return static_cast<char32_t>(std::strtoul(sym.attribute("w:char").value(), nullptr, 16));
    }

    void Text(pugi::xml_node element, bool readable) {
        const char* text = element.text().get();
        std::uint32_t count = 0;
        // Counts code points by skipping UTF-8 continuation bytes: "é" is two bytes but one
        // position.
        for (const char* byte = text; *byte; ++byte) count += (*byte & 0xC0) != 0x80;
        // Empty text takes no position and adds no unit.
        if (count == 0) return;
        Add(element, UnitKind::Char, 0, readable).length = count;
        // Add already counted one position and this adds the rest; the reference from Add is used
        // before any other push could move it.
        map_.length += count - 1;
    }

    bool InInstruction() const { return !fields_.empty() && fields_.back().instruction; }

    Unit& Add(pugi::xml_node node, UnitKind kind, char32_t code, bool readable) {
        Unit unit;
        unit.node = node;
        unit.start = map_.length++;
        unit.kind = kind;
        unit.code = code;
        // Units are only added while a paragraph is being walked, so paragraphs is never empty
        // here.
        unit.paragraph = static_cast<std::uint32_t>(map_.paragraphs.size() - 1);
        unit.deleted = deleted_ > 0;
        const bool isMark = kind == UnitKind::ParagraphMark;
        // Marks ignore hidden and instruction state; anything else must be readable, not deleted,
        // not hidden and outside a field instruction to be visible.
        unit.visible = readable && !unit.deleted && (isMark || (!hidden_ && !InInstruction()));
        map_.units.push_back(unit);
        return map_.units.back();
    }
};

}  // namespace

std::size_t StoryMap::UnitIndexAt(long pos) const {
    // The last unit starting at or before pos holds it: with starts 0, 1 and 6, pos 4 falls in
    // unit 1.
    const auto after = std::upper_bound(units.begin(), units.end(), pos,
                                        [](long p, const Unit& unit) { return p < unit.start; });
    return static_cast<std::size_t>(after - units.begin()) - 1;
}

std::size_t StoryMap::ParagraphIndexAt(long pos) const {
    // Paragraphs end at their marks, so the first whose mark is at or after pos holds it.
    const auto found =
        std::lower_bound(paragraphs.begin(), paragraphs.end(), pos,
                         [](const ParagraphInfo& paragraph, long p) { return paragraph.mark < p; });
    return static_cast<std::size_t>(found - paragraphs.begin());
}

StoryCursor::StoryCursor(const StoryMap& map, long pos) : map_(&map), pos_(pos) {
    if (AtEnd()) return;
    unit_ = map.UnitIndexAt(pos);
    Enter();
    // A text unit is entered at its first byte and stepped once per character to reach pos; other
    // units have length 1 and need no steps.
    for (long skip = pos - unit().start; skip > 0; --skip) byte_ = NextCharacter(text_, byte_);
}

void StoryCursor::Enter() {
    byte_ = 0;
    text_ = unit().kind == UnitKind::Char ? unit().node.text().get() : nullptr;
}

char32_t StoryCursor::Code() const {
    if (!text_) return unit().code;
    std::size_t byte = byte_;  // the text ends with a NUL, which stops any sequence
    return DecodeUtf8(text_, static_cast<std::size_t>(-1), byte);
}

void StoryCursor::Next() {
    ++pos_;
    if (AtEnd()) return;
    // Stays in a text unit while pos_ is inside its length; units are contiguous, so the next unit
    // starts exactly where this one ended.
    if (pos_ < unit().start + static_cast<long>(unit().length)) {
        byte_ = NextCharacter(text_, byte_);
        return;
    }
    ++unit_;
    Enter();
}

StoryMap BuildStoryMap(pugi::xml_node container) {
    StoryMap map;
    BuildStoryMap(container, map);
    return map;
}

void BuildStoryMap(pugi::xml_node container, StoryMap& into) {
    // Clearing keeps the vectors' capacity for reuse.
    into.units.clear();
    into.paragraphs.clear();
    into.renderedPageMarks.clear();
    into.length = 0;
    Builder(into).Blocks(container);
}

bool EndsItsParagraph(const StoryMap& map, long pos) {
    return map.ParagraphAt(pos).mark == pos + 1;
}

bool IsBreak(const Unit& unit) {
    return unit.kind == UnitKind::LineBreak || unit.kind == UnitKind::PageBreak ||
           unit.kind == UnitKind::ColumnBreak;
}

}  // namespace tessary::docx
