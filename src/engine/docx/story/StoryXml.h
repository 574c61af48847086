#pragma once

// XML helpers of the story: reading WordprocessingML switches and splitting elements at a
// point while keeping every attribute and property element intact.

#include <cstddef>
#include <pugixml.hpp>
#include <string_view>

namespace tessary::docx {

// A place between children: before `next` in `parent`, or at its end when next is null.
struct XmlPoint {
    pugi::xml_node parent;
    pugi::xml_node next;
};

// The element whose children are the content of node: w:sdtContent of a w:sdt, the
// mc:Choice of an mc:AlternateContent, the node itself otherwise.
pugi::xml_node ContentOf(pugi::xml_node node);

// An on/off property (w:b, w:vanish, w:pageBreakBefore...): present and not switched off.
bool IsOn(pugi::xml_node property);

// Reads the code point at text[byte], advancing byte. Bad sequences read as U+FFFD.
char32_t DecodeUtf8(const char* text, std::size_t length, std::size_t& byte);

// The byte offset of the character after the one at text[byte] (NUL-terminated text).
inline std::size_t NextCharacter(const char* text, std::size_t byte) {
    for (++byte; (static_cast<unsigned char>(text[byte]) & 0xC0) == 0x80;) ++byte;
    return byte;
}

// A block-level element of a body or cell: a paragraph, a table, a block content control,
// custom XML, an alt-chunk, a revision or markup-compatibility wrapper around blocks.
bool IsBlock(pugi::xml_node node);

// Property elements (w:pPr, w:rPr, w:tblPr, w:tblGrid, w:sdtPr...) that every part of a
// split element keeps.
bool IsPropertyChild(pugi::xml_node node);

// The point before the character at byte offset `byte` of a text element (w:t...), splitting
// the element in two when the point falls inside it.
XmlPoint SplitText(pugi::xml_node text, std::size_t byte);

// A copy of element placed after it: its attributes and leading property children, no
// content and none of the ids that must stay unique.
pugi::xml_node ShallowCopyAfter(pugi::xml_node element);

// The start of a bookmark, comment range, permission range or revision range.
bool IsRangeStart(pugi::xml_node node);

// Where the starts of ranges right at a split point go: with what comes before the point
// (an insertion there falls inside the range) or with what follows it.
enum class RangeStarts { StayBefore, GoAfter };

// Splits the ancestors of point up to (not including) top, so that the returned point has
// top as parent. Each split element's copy comes after it, holds what followed the point and
// keeps the element's attributes and property children (not its unique ids).
XmlPoint SplitUpTo(XmlPoint point, pugi::xml_node top,
                   RangeStarts rangeStarts = RangeStarts::StayBefore);

// Moves first and the siblings after it to the end of `to`.
void MoveChildren(pugi::xml_node first, pugi::xml_node to);

// Whether node has children besides property elements.
bool HasContent(pugi::xml_node node);

}  // namespace tessary::docx
