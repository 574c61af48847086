/*
 * Renders stretches of the story as plain text and places a range by page, paragraph and
 * surrounding text. TextBetween walks a StoryCursor over the visible units and encodes each
 * character with AppendUtf8; DescribeRange calls it three times, for the context before, the range
 * itself and the context after.
 */
#include "engine/docx/story/StoryDescribe.h"

#include <algorithm>

namespace tessary::docx {
namespace {

// Encodes one code point as UTF-8 in one to four bytes, chosen by its size; for example 0xE9 is
// below 0x800, so it becomes 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
void AppendUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string TextBetween(const StoryMap& map, long from, long to) {
    std::string text;
    to = std::min(to, map.Length());
    for (StoryCursor cursor(map, from); !cursor.AtEnd() && cursor.Pos() < to; cursor.Next()) {
        const Unit& unit = cursor.unit();
        if (!unit.visible) continue;
        switch (unit.kind) {
            case UnitKind::Char:
                AppendUtf8(cursor.Code(), text);
                break;
            case UnitKind::ParagraphMark:
                text += "\u00B6";
                break;
            case UnitKind::Tab:
            case UnitKind::LineBreak:
            case UnitKind::PageBreak:
            case UnitKind::ColumnBreak:
                text += ' ';
                break;
            default:
                break;
        }
    }
    return text;
}

StoryPlace DescribeRange(const StoryMap& map, const PageModel& pages, long start, long end,
                         long context) {
    StoryPlace place;
    place.page = pages.PageOf(start);
    // ParagraphIndexAt counts from zero, hence the +1.
    place.paragraph = static_cast<long>(map.ParagraphIndexAt(start)) + 1;
    // context counts positions, not shown characters, so hidden units inside it make before and
    // after shorter; only the start needs clamping at 0, since TextBetween clamps the far end.
    place.before = TextBetween(map, std::max(0L, start - context), start);
    place.selected = TextBetween(map, start, end);
    place.after = TextBetween(map, end, end + context);
    return place;
}

}  // namespace tessary::docx
