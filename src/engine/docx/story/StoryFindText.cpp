/*
 * Turns a search text into FindTokens the way a Find without wildcards reads it. ParseFindText
 * checks the length, decodes the text one UTF-8 character at a time and hands each ^ to Caret,
 * which reads a named code through Named or a number through ReadNumber and ByCode; Literal
 * attaches the quote alternatives. A bad ^ code raises Failure through Invalid, naming the whole
 * text.
 */
#include <cstdlib>
#include <string_view>

#include "engine/docx/story/StoryFind.h"
#include "engine/docx/story/StoryXml.h"
#include "shell/Failure.h"

namespace tessary::docx {
namespace {

constexpr std::size_t kMaxFindLength = 255;

// Windows-1252 for the codes 128 to 159, which ^nnn and ^0nnn name as Word does.
constexpr char32_t kWindows1252[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

FindToken Literal(char32_t code) {
    FindToken token;
    token.code = code;
    // Straight quotes also match both curly forms; codes 30 and 31, which ^~ and ^- produce, get
    // one alternative each and leave the second at zero.
    if (code == U'\'') {
        token.alternatives[0] = 0x2018;
        token.alternatives[1] = 0x2019;
    } else if (code == U'"') {
        token.alternatives[0] = 0x201C;
        token.alternatives[1] = 0x201D;
    } else if (code == 31) {
        token.alternatives[0] = 0xAD;
    } else if (code == 30) {
        token.alternatives[0] = 0x2011;
    }
    return token;
}

FindToken OfType(TokenType type) {
    FindToken token;
    token.type = type;
    return token;
}

FindToken OfKind(UnitKind kind) {
    FindToken token = OfType(TokenType::Kind);
    token.kind = kind;
    return token;
}

[[noreturn]] void Invalid(const std::string& text) {
    throw Failure("The search text \"" + text +
                  "\" holds a ^ code that is not valid in a search without wildcards.");
}

FindToken ByCode(long code, const std::string& text) {
    // Three codes name unit kinds rather than characters: 13 a paragraph mark, 1 a graphic and 19
    // a field beginning. Zero and codes beyond Unicode's range are refused.
    if (code == 13) return OfType(TokenType::Paragraph);
    if (code == 1) return OfKind(UnitKind::Graphic);
    if (code == 19) return OfKind(UnitKind::FieldBegin);
    if (code == 0 || code > 0x10FFFF) Invalid(text);
    if (code >= 128 && code < 160) return Literal(kWindows1252[code - 128]);
    return Literal(static_cast<char32_t>(code));
}

// Reads the digits after ^ (or ^u) at text[i], advancing i.
long ReadNumber(const std::string& text, std::size_t& i, std::size_t maxDigits) {
    const std::size_t start = i;
    while (i < text.size() && i - start < maxDigits && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == start) Invalid(text);
    return std::strtol(text.substr(start, i - start).c_str(), nullptr, 10);
}

std::optional<FindToken> Named(char code) {
    switch (code) {
        case 'p':
            return OfType(TokenType::Paragraph);
        case 'b':
            return OfType(TokenType::SectionBreak);
        case 't':
            return Literal(9);
        case 'l':
            return Literal(11);
        case 'm':
            return Literal(12);
        case 'n':
            return Literal(14);
        case '^':
            return Literal(U'^');
        case 's':
            return Literal(0xA0);
        case '~':
            return Literal(30);
        case '-':
            return Literal(31);
        case '+':
            return Literal(0x2014);
        case '=':
            return Literal(0x2013);
        case '%':
            return Literal(0xA7);
        case 'v':
            return Literal(0xB6);
        case '?':
            return OfType(TokenType::AnyChar);
        case '#':
            return OfType(TokenType::Digit);
        case '$':
            return OfType(TokenType::Letter);
        case 'w':
            return OfType(TokenType::White);
        case 'a':
            return OfKind(UnitKind::CommentMark);
        case 'e':
            return OfKind(UnitKind::EndnoteMark);
        case 'f':
            return OfKind(UnitKind::FootnoteMark);
        case 'd':
            return OfKind(UnitKind::FieldBegin);
        case 'g':
            return OfKind(UnitKind::Graphic);
        default:
            return std::nullopt;
    }
}

FindToken Caret(const std::string& text, std::size_t& i) {
    // A ^ at the very end of the text is invalid.
    if (i >= text.size()) Invalid(text);
    const char code = text[i];
    // A digit stays in place for ReadNumber; a leading 0 allows four digits, so ^0150 and ^150
    // both read 150. Any other code is consumed first, and ^u reads up to seven decimal digits, as
    // in ^u8212.
    if (code >= '0' && code <= '9') return ByCode(ReadNumber(text, i, code == '0' ? 4 : 3), text);
    ++i;
    if (code == 'u') return ByCode(ReadNumber(text, i, 7), text);
    if (auto token = Named(code)) return *token;
    Invalid(text);
}

std::size_t CountCharacters(const std::string& text) {
    std::size_t count = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), that is the characters:
    // the two bytes 0xC3 0xA9 count as one.
    for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::vector<FindToken> ParseFindText(const std::string& text) {
    // The limit applies to the raw text, so each character of a ^ code counts, ^p as two.
    if (CountCharacters(text) > kMaxFindLength)
        throw Failure("The search text is longer than 255 characters.");
    std::vector<FindToken> tokens;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = DecodeUtf8(text.data(), text.size(), i);
        // DecodeUtf8 advances i past the character, leaving i on the code after a ^ for Caret.
        tokens.push_back(code == U'^' ? Caret(text, i) : Literal(code));
    }
    return tokens;
}

}  // namespace tessary::docx
