#pragma once

// Find over the story's units as Word's plain-text Find reads its search text.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/docx/story/Story.h"
#include "engine/docx/story/StoryUnits.h"

namespace tessary::docx {

enum class TokenType {
    Literal,       // a character by its code (with alternatives for straight quotes)
    Paragraph,     // ^p, ^13
    SectionBreak,  // ^b
    AnyChar,       // ^?
    Digit,         // ^#
    Letter,        // ^$
    White,         // ^w: one or more white-space characters
    Kind,          // a unit kind: ^a ^e ^f ^d ^g
};

struct FindToken {
    TokenType type = TokenType::Literal;
    char32_t code = 0;
    char32_t alternatives[2] = {0, 0};
    UnitKind kind = UnitKind::Char;
};

// Reads a search text: ^ codes, straight quotes. Raises Failure for an unknown ^ code or a
// text over 255 characters.
std::vector<FindToken> ParseFindText(const std::string& text);

// Unicode simple case folding, one character to one.
char32_t FoldCase(char32_t code);

// The first match from selectionEnd forward (wrapping when settings ask), as [start, end)
// positions. Raises Failure for options the engine does not support.
std::optional<std::pair<long, long>> FindInStory(const StoryMap& map, const FindSettings& settings,
                                                 long selectionStart, long selectionEnd);

}  // namespace tessary::docx
