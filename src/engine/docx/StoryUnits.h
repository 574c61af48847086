#pragma once

// The main story flattened into Word's character positions: one unit per position, each
// pointing back at the XML that holds it.

#include <cstdint>
#include <pugixml.hpp>
#include <vector>

namespace tessary::docx {

enum class UnitKind : std::uint8_t {
    Char,           // a character of w:t (and of deleted or instruction text)
    Tab,            // w:tab, w:ptab
    LineBreak,      // w:br (text wrapping), w:cr
    PageBreak,      // w:br w:type="page"
    ColumnBreak,    // w:br w:type="column"
    Symbol,         // w:sym
    NoBreakHyphen,  // w:noBreakHyphen
    SoftHyphen,     // w:softHyphen
    Graphic,        // a drawing, picture, object or alternate content: one character
    FootnoteMark,   // w:footnoteReference
    EndnoteMark,    // w:endnoteReference
    CommentMark,    // w:commentReference
    FieldBegin,     // w:fldChar begin
    FieldSeparate,  // w:fldChar separate
    FieldEnd,       // w:fldChar end
    OtherChar,      // any other one-character run content (w:dayShort, w:pgNum...)
    ParagraphMark,
};

struct Unit {
    pugi::xml_node node;          // the text node's element, the run child, or the w:p of a mark
    std::uint32_t byte = 0;       // byte offset of the character in the text (Char only)
    char32_t code = 0;            // the character, or Word's control code for the others
    std::uint32_t paragraph = 0;  // index into StoryMap::paragraphs
    UnitKind kind = UnitKind::Char;
    bool visible = true;  // seen by Find: not deleted, hidden or a field instruction
    bool deleted = false;
};

struct ParagraphInfo {
    pugi::xml_node node;
    long start = 0;          // position of the first unit (the mark when empty)
    long mark = 0;           // position of the paragraph mark
    std::uint32_t cell = 0;  // innermost table cell, 0 outside tables
    std::uint32_t tableDepth = 0;
    bool endsCell = false;  // its mark is the end-of-cell mark
};

struct StoryMap {
    std::vector<Unit> units;
    std::vector<ParagraphInfo> paragraphs;
    std::vector<long> renderedPageMarks;  // positions of w:lastRenderedPageBreak
    long Length() const { return static_cast<long>(units.size()); }
    // The paragraph holding a position (a valid position: 0 <= pos < Length()).
    const ParagraphInfo& ParagraphAt(long pos) const { return paragraphs[units[pos].paragraph]; }
};

// Flattens the blocks under a container (w:body, a table cell, a fragment).
StoryMap BuildStoryMap(pugi::xml_node container);

// Whether the unit at pos is a break that is the last content of its paragraph.
bool EndsItsParagraph(const StoryMap& map, long pos);

}  // namespace tessary::docx
