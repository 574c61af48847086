/*
 * Decides whether a UTF-8 name holds a refused character by decoding it one code point at a time
 * and testing each with IsBadCode; a byte sequence that does not decode counts as bad.
 */
#include "shell/NameRules.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tessary::namerules {
namespace {

// The length comes from the lead byte alone; continuation bytes, C0, C1 and F5 upward give 0.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Decodes the code point at position, advancing it; nullopt for invalid UTF-8 (overlong
// forms, surrogates and values beyond U+10FFFF included).
std::optional<char32_t> NextCodePoint(const std::string& text, std::size_t& position) {
    auto lead = static_cast<unsigned char>(text[position]);
    int length = SequenceLength(lead);
    if (length == 0 || position + length > text.size()) return std::nullopt;
    // The lead keeps its low 7 minus length bits: for a three-byte lead, 0xE2 & (0x7F >> 3) gives
    // 2.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[position + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by length, so a three-byte sequence decoding below 0x800 is rejected as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    position += length;
    return value;
}

}  // namespace

bool Utf8NameHasBadChars(const std::string& name) {
    for (std::size_t position = 0; position < name.size();) {
        std::optional<char32_t> code = NextCodePoint(name, position);
        if (!code || IsBadCode(*code)) return true;
    }
    return false;
}

}  // namespace tessary::namerules
