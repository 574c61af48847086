/*
 * Runs a plain-text Find over the story's units. FindInStory refuses unsupported options, turns
 * the search text into tokens and builds a Matcher, which tries the tokens at each position Find
 * sees, skipping hidden units and, unless a token asks for them, field beginnings. A scan tries
 * every start position in a span: forward searching stops at the first match after the selection,
 * backward searching keeps the last match before it.
 */
#include "engine/docx/story/StoryFind.h"

#include <algorithm>

#include "engine/docx/story/StoryXml.h"
#include "shell/Failure.h"

namespace tessary::docx {
namespace {

bool IsWhite(char32_t code) {
    return code == U' ' || code == 9 || code == 0xA0 || code == 0x3000 ||
           (code >= 0x2000 && code <= 0x200A);
}

bool IsDigit(char32_t code) { return code >= U'0' && code <= U'9'; }

// Letters without a full Unicode property table: cased letters, and the blocks of the
// common uncased scripts; punctuation and symbol blocks are not letters.
bool IsLetter(char32_t code) {
    // A code that case folding changes is a cased letter, so 'A' (folding to 'a') is one; below
    // 0x80 only a to z remain, the excluded ranges below return false, and every other code from
    // 0xC0 up counts as a letter.
    if (FoldCase(code) != code) return true;
    if (code < 0x80) return (code >= U'a' && code <= U'z');
    if (code < 0xC0) return code == 0xAA || code == 0xB5 || code == 0xBA;
    if (code == 0xD7 || code == 0xF7) return false;
    if (code >= 0x2000 && code < 0x2C00) return false;
    if (code >= 0x3000 && code < 0x3040) return false;
    if (code >= 0xE000 && code < 0xF900) return false;
    if (code >= 0xFE00 && code < 0xFE70) return false;
    if (code >= 0xFF00 && code < 0xFF21) return false;
    return true;
}

// Matches tokens at positions of the units Find sees, walking the story's units in place.
class Matcher {
public:
    Matcher(const StoryMap& map, const std::vector<FindToken>& tokens, bool matchCase)
        : map_(map), tokens_(tokens), matchCase_(matchCase) {
        // Field beginnings stay out of matching unless some token asks for one (^d or ^19), so
        // plain text matches straight over a field's beginning unit.
        wantsFields_ = std::any_of(tokens.begin(), tokens.end(), [](const FindToken& token) {
            return token.type == TokenType::Kind && token.kind == UnitKind::FieldBegin;
        });
    }

    // Moves cursor to the first position at or after it that Find sees.
    void SkipUnseen(StoryCursor& cursor) const {
        while (!cursor.AtEnd() && !Seen(cursor.unit())) cursor.Next();
    }

    bool Seen(const Unit& unit) const {
        return unit.visible && (unit.kind != UnitKind::FieldBegin || wantsFields_);
    }

    // The match starting at the cursor (a position Find sees), as [first, last] positions.
    std::optional<std::pair<long, long>> MatchAt(StoryCursor cursor) const {
        const long start = cursor.Pos();
        // The match is tied to the cell of its first unit: a token facing a unit from another cell
        // fails.
        const std::uint32_t cell = CellOf(cursor.unit());
        const auto fits = [&](const FindToken& token) {
            return !cursor.AtEnd() && CellOf(cursor.unit()) == cell &&
                   Accepts(token, cursor.unit(), cursor.Code());
        };
        long last = start;
        for (const FindToken& token : tokens_) {
            if (!fits(token)) return std::nullopt;
            // Each token consumes one seen unit; a White token keeps consuming while white space
            // follows, so ^w matches one or more. last keeps the position of the final consumed
            // unit, which makes the result inclusive.
            do {
                last = cursor.Pos();
                cursor.Next();
                SkipUnseen(cursor);
            } while (token.type == TokenType::White && fits(token));
        }
        return std::make_pair(start, last);
    }

private:
    const StoryMap& map_;
    const std::vector<FindToken>& tokens_;
    bool matchCase_;
    bool wantsFields_ = false;

    std::uint32_t CellOf(const Unit& unit) const { return map_.paragraphs[unit.paragraph].cell; }

    bool Accepts(const FindToken& token, const Unit& unit, char32_t code) const {
        const bool mark = unit.kind == UnitKind::ParagraphMark;
        if (mark) return MarkAccepts(token, unit);
        switch (token.type) {
            case TokenType::Literal:
                return SameCharacter(token, code);
            case TokenType::AnyChar:
                return true;
            case TokenType::Digit:
                return IsDigit(code);
            case TokenType::Letter:
                return unit.kind == UnitKind::Char && IsLetter(code);
            case TokenType::White:
                return IsWhite(code);
            case TokenType::Kind:
                return unit.kind == token.kind;
            default:
                return false;
        }
    }

    bool MarkAccepts(const FindToken& token, const Unit& unit) const {
        const ParagraphInfo& paragraph = map_.paragraphs[unit.paragraph];
        // A mark that ends a table cell matches no token; any other mark matches ^p, and ^b only
        // when its paragraph carries section properties. Literal and other tokens never match a
        // mark.
        if (paragraph.endsCell) return false;
        if (token.type == TokenType::Paragraph) return true;
        return token.type == TokenType::SectionBreak &&
               paragraph.node.child("w:pPr").child("w:sectPr");
    }

    bool SameCharacter(const FindToken& token, char32_t code) const {
        // A straight quote also matches its curly alternatives, whatever matchCase says; code != 0
        // keeps an unused zero alternative from matching. Without matchCase both sides are folded,
        // so 'a' matches 'A'.
        if (code == token.alternatives[0] || code == token.alternatives[1]) return code != 0;
        if (matchCase_) return code == token.code;
        return code == token.code || FoldCase(code) == FoldCase(token.code);
    }
};

void RefuseUnsupported(const FindSettings& settings) {
    if (settings.matchWildcards || settings.matchSoundsLike || settings.matchAllWordForms)
        throw Failure(
            "The built-in engine searches plain text only (no wildcards, sounds-like or word "
            "forms).");
}

bool IsWordCharacter(const StoryMap& map, long pos) {
    // Positions outside the story count as non-word, so a match at either end of the story can
    // still be a whole word.
    if (pos < 0 || pos >= map.Length()) return false;
    const StoryCursor cursor(map, pos);
    const char32_t code = cursor.Code();
    return cursor.unit().kind == UnitKind::Char && (IsLetter(code) || IsDigit(code));
}

bool IsWholeWord(const StoryMap& map, std::pair<long, long> match) {
    // match.second is inclusive, so the neighbours to test are first - 1 and second + 1.
    return !IsWordCharacter(map, match.first - 1) && !IsWordCharacter(map, match.second + 1);
}

}  // namespace

std::optional<std::pair<long, long>> FindInStory(const StoryMap& map, const FindSettings& settings,
                                                 long selectionStart, long selectionEnd) {
    RefuseUnsupported(settings);
    const std::vector<FindToken> tokens = ParseFindText(settings.text);
    if (tokens.empty()) return std::nullopt;
    const Matcher matcher(map, tokens, settings.matchCase);
    // Calls visit(match) for each match starting in [from, to) until it returns true.
    const auto scan = [&](long from, long to, auto visit) {
        StoryCursor cursor(map, from);
        // Every start position is tried, so matches may overlap; only the start is bounded by to,
        // so a match may run past it.
        for (matcher.SkipUnseen(cursor); !cursor.AtEnd() && cursor.Pos() < to;) {
            auto match = matcher.MatchAt(cursor);
            // The inclusive end becomes exclusive here; a match failing the whole-word test is
            // passed over and the next start is tried.
            if (match && (!settings.matchWholeWord || IsWholeWord(map, *match)) &&
                visit(std::make_pair(match->first, match->second + 1)))
                return;
            cursor.Next();
            matcher.SkipUnseen(cursor);
        }
    };
    // Only a wrap value of 1 wraps; any other value stops at the story's end.
    const bool wrap = settings.wrap == 1;
    const long length = map.Length();
    std::optional<std::pair<long, long>> found;
    if (settings.forward) {
        const auto first = [&](std::pair<long, long> match) { return found = match, true; };
        // Starting at the selection's end keeps the selection itself from being found again; for a
        // selection [10, 15) in a story of 100, starts 15 to 99 are tried, then 0 to 14 on wrap.
        const long from = std::clamp(selectionEnd, 0L, length);
        scan(from, length, first);
        if (!found && wrap) scan(0, from, first);
        return found;
    }
    // Backward: the last match ending at or before the selection, then the last of all.
    const long before = std::clamp(selectionStart, 0L, length);
    // Visits every match starting before the selection and keeps the last that also ends at or
    // before its start, passing over matches that overlap it.
    scan(0, before, [&](std::pair<long, long> match) {
        if (match.second <= before) found = match;
        return false;
    });
    if (!found && wrap) {
        // On wrap, every match starting at or after the selection's start is visited and the last
        // one kept.
        scan(before, length, [&](std::pair<long, long> match) { return found = match, false; });
    }
    return found;
}

}  // namespace tessary::docx
