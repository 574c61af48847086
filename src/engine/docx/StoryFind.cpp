/*
 * Finds the next or previous occurrence of Find text in a flattened story (StoryMap). Matcher
 * keeps the ascending positions of the units Find can see, and FindInStory parses the text into
 * tokens, scans those positions from the selection, and wraps when asked. A match is a run of
 * consecutive visible units, one per token (a whitespace token can take a whole run), kept inside
 * one table cell, so hidden, deleted or field-instruction units between them are stepped over.
 * Wildcards, sounds-like and word forms are refused with a Failure before any search begins.
 */
#include "engine/docx/StoryFind.h"

#include <algorithm>

#include "engine/docx/StoryXml.h"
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
    // A code that case folding changes is a cased letter. After that test, an ASCII code counts
    // only if it is a lowercase a to z, and 0x80 to 0xBF counts only for the three codes listed.
    if (FoldCase(code) != code) return true;
    if (code < 0x80) return (code >= U'a' && code <= U'z');
    if (code < 0xC0) return code == 0xAA || code == 0xB5 || code == 0xBA;
    // From 0xC0 on, a code is a letter unless it is the multiplication or division sign or falls
    // in one of the excluded ranges below.
    if (code == 0xD7 || code == 0xF7) return false;
    if (code >= 0x2000 && code < 0x2C00) return false;
    if (code >= 0x3000 && code < 0x3040) return false;
    if (code >= 0xE000 && code < 0xF900) return false;
    if (code >= 0xFE00 && code < 0xFE70) return false;
    if (code >= 0xFF00 && code < 0xFF21) return false;
    return true;
}

class Matcher {
  public:
    Matcher(const StoryMap& map, const std::vector<FindToken>& tokens, bool matchCase)
        : map_(map), tokens_(tokens), matchCase_(matchCase) {
        // Field begin units stay out of the sequence unless a token asks for that kind, so by
        // default a search runs straight across a field's begin character.
        const bool wantsFields =
            std::any_of(tokens.begin(), tokens.end(), [](const FindToken& token) {
                return token.type == TokenType::Kind && token.kind == UnitKind::FieldBegin;
            });
        // Positions are pushed in increasing order, which the binary search in FirstAtOrAfter
        // relies on.
        for (long pos = 0; pos < map.Length(); ++pos) {
            const Unit& unit = map.units[pos];
            if (!unit.visible) continue;
            if (unit.kind == UnitKind::FieldBegin && !wantsFields) continue;
            sequence_.push_back(pos);
        }
    }

    std::size_t FirstAtOrAfter(long pos) const {
        return std::lower_bound(sequence_.begin(), sequence_.end(), pos) - sequence_.begin();
    }

    // The match starting at sequence index `start`, as [first, last] positions.
    std::optional<std::pair<long, long>> MatchAt(std::size_t start) const {
        // Every unit of the match must share the start's cell (0 outside tables), so a match never
        // crosses a cell boundary or runs between a table and body text. tokens_ must not be empty
        // (FindInStory checks this), or i - 1 would fall before start.
        const std::uint32_t cell = CellOf(start);
        std::size_t i = start;
        for (const FindToken& token : tokens_) {
            if (i >= sequence_.size() || CellOf(i) != cell || !Accepts(token, UnitAt(i)))
                return std::nullopt;
            ++i;
            // After its one required unit, a White token greedily takes every following white unit
            // in the cell, so one token covers a run of any length. The match ends at the last
            // unit taken.
            if (token.type == TokenType::White) {
                while (i < sequence_.size() && CellOf(i) == cell && Accepts(token, UnitAt(i))) ++i;
            }
        }
        return std::make_pair(sequence_[start], sequence_[i - 1]);
    }

    std::size_t Size() const { return sequence_.size(); }

  private:
    const StoryMap& map_;
    const std::vector<FindToken>& tokens_;
    bool matchCase_;
    std::vector<long> sequence_;

    const Unit& UnitAt(std::size_t i) const { return map_.units[sequence_[i]]; }
    std::uint32_t CellOf(std::size_t i) const { return map_.ParagraphAt(sequence_[i]).cell; }

    bool Accepts(const FindToken& token, const Unit& unit) const {
        // Paragraph marks are judged only by MarkAccepts, so AnyChar, White and Kind tokens never
        // match a mark. Letter also needs a Char unit, while Digit and White look only at the
        // code.
        const bool mark = unit.kind == UnitKind::ParagraphMark;
        if (mark) return MarkAccepts(token, unit);
        switch (token.type) {
            case TokenType::Literal:
                return SameCharacter(token, unit.code);
            case TokenType::AnyChar:
                return true;
            case TokenType::Digit:
                return IsDigit(unit.code);
            case TokenType::Letter:
                return unit.kind == UnitKind::Char && IsLetter(unit.code);
            case TokenType::White:
                return IsWhite(unit.code);
            case TokenType::Kind:
                return unit.kind == token.kind;
            default:
                return false;
        }
    }

    bool MarkAccepts(const FindToken& token, const Unit& unit) const {
        const ParagraphInfo& paragraph = map_.paragraphs[unit.paragraph];
        // An end-of-cell mark matches no token at all.
        if (paragraph.endsCell) return false;
        if (token.type == TokenType::Paragraph) return true;
        // A section break token matches only a mark whose paragraph properties hold a w:sectPr.
        return token.type == TokenType::SectionBreak &&
               paragraph.node.child("w:pPr").child("w:sectPr");
    }

    bool SameCharacter(const FindToken& token, char32_t code) const {
        // Either of the token's two alternative codes matches exactly, whatever matchCase says.
        // The code != 0 test stops a zero alternative from matching a unit whose code is zero.
        // Without match case, codes that are equal after folding also match.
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
    // Positions outside the story count as non-word, so a match at the story's start or end is
    // bounded there. Neighbours come from the full map, hidden units included, not from the
    // visible sequence.
    if (pos < 0 || pos >= map.Length()) return false;
    const char32_t code = map.units[pos].code;
    return map.units[pos].kind == UnitKind::Char && (IsLetter(code) || IsDigit(code));
}

bool IsWholeWord(const StoryMap& map, std::pair<long, long> match) {
    return !IsWordCharacter(map, match.first - 1) && !IsWordCharacter(map, match.second + 1);
}

}  // namespace

std::optional<std::pair<long, long>> FindInStory(const StoryMap& map, const FindSettings& settings,
                                                 long selectionStart, long selectionEnd) {
    RefuseUnsupported(settings);
    const std::vector<FindToken> tokens = ParseFindText(settings.text);
    if (tokens.empty()) return std::nullopt;
    const Matcher matcher(map, tokens, settings.matchCase);
    // Turns the inclusive [first, last] from MatchAt into the half-open [first, last + 1). When
    // whole-word is set, a match with a letter or digit next to it is rejected.
    auto tryAt = [&](std::size_t i) -> std::optional<std::pair<long, long>> {
        auto match = matcher.MatchAt(i);
        if (!match || (settings.matchWholeWord && !IsWholeWord(map, *match))) return std::nullopt;
        return std::make_pair(match->first, match->second + 1);
    };
    // Only the wrap value 1 wraps. Any other value stops at the story's end, or at its start when
    // searching backwards.
    const bool wrap = settings.wrap == 1;
    if (settings.forward) {
        // A forward search starts at the first visible position at or after selectionEnd. For
        // example, with visible positions 3, 5, 10, 12 and selectionEnd 10, it tries 10 and 12,
        // then on wrap 3 and 5.
        const std::size_t from = matcher.FirstAtOrAfter(selectionEnd);
        for (std::size_t i = from; i < matcher.Size(); ++i) {
            if (auto found = tryAt(i)) return found;
        }
        for (std::size_t i = 0; wrap && i < from; ++i) {
            if (auto found = tryAt(i)) return found;
        }
        return std::nullopt;
    }
    // Backwards, candidates start before selectionStart, nearest first, and must end at or before
    // it. With the positions above and selectionStart 10, it tries 5 and then 3.
    const std::size_t before = matcher.FirstAtOrAfter(selectionStart);
    for (std::size_t i = before; i > 0; --i) {
        auto found = tryAt(i - 1);
        if (found && found->second <= selectionStart) return found;
    }
    // The wrap pass goes from the story's last visible position down to the one at selectionStart
    // itself, and it sets no end limit.
    for (std::size_t i = matcher.Size(); wrap && i > before; --i) {
        if (auto found = tryAt(i - 1)) return found;
    }
    return std::nullopt;
}

}  // namespace tessary::docx
