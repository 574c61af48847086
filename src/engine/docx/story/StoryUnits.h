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

// A stretch of positions held by one element: the characters of one text element, or one
// position for anything else.
struct Unit {
    pugi::xml_node node;  // the text element, the run child, or the w:p of a mark
    long start = 0;       // position of its first character
    std::uint32_t length = 1;
    char32_t code = 0;            // Word's control code of a non-text unit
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
    std::vector<Unit> units;  // in document order, each starting where the last one ended
    std::vector<ParagraphInfo> paragraphs;
    std::vector<long> renderedPageMarks;  // positions of w:lastRenderedPageBreak
    long length = 0;

    long Length() const { return length; }
    // For a valid position (0 <= pos < Length()):
    std::size_t UnitIndexAt(long pos) const;
    const Unit& UnitAt(long pos) const { return units[UnitIndexAt(pos)]; }
    std::size_t ParagraphIndexAt(long pos) const;
    const ParagraphInfo& ParagraphAt(long pos) const { return paragraphs[ParagraphIndexAt(pos)]; }
    UnitKind KindAt(long pos) const { return UnitAt(pos).kind; }
};

// Walks the positions of a story one by one, decoding characters as it goes.
class StoryCursor {
public:
    StoryCursor(const StoryMap& map, long pos);
    bool AtEnd() const { return pos_ >= map_->Length(); }
    long Pos() const { return pos_; }
    const Unit& unit() const { return map_->units[unit_]; }
    char32_t Code() const;
    // The byte offset of the current character in its text element.
    std::size_t Byte() const { return byte_; }
    void Next();

private:
    const StoryMap* map_;
    std::size_t unit_ = 0;
    long pos_ = 0;
    std::size_t byte_ = 0;
    const char* text_ = nullptr;
    void Enter();
};

// Flattens the blocks under a container (w:body, a table cell, a fragment).
StoryMap BuildStoryMap(pugi::xml_node container);
// The same into an existing map, reusing its storage.
void BuildStoryMap(pugi::xml_node container, StoryMap& into);

// Whether the unit at pos is a break that is the last content of its paragraph.
bool EndsItsParagraph(const StoryMap& map, long pos);

// Whether the unit is a line, page or column break.
bool IsBreak(const Unit& unit);

}  // namespace tessary::docx
