/*
 * Converts between the program's UTF-8 and Win32's UTF-16 so that any byte string survives the
 * round trip. Utf16 decodes one strict UTF-8 sequence at a time and writes one unit or a surrogate
 * pair, and a byte that starts no valid sequence becomes an escaped lone surrogate. Utf8 reverses
 * this: pairs become four-byte sequences, escaped units give their bytes back, and other lone
 * surrogates become U+FFFD.
 */
#include "shell/win/Utf16.h"

#include <cstdint>

namespace tessary::win {
namespace {

// Bytes that are not UTF-8 travel as the lone surrogates U+DC80 to U+DCFF and come back as
// the same bytes, so any text (the scrambled sample record among them) survives a round
// trip through a UTF-16 store.
constexpr char32_t kEscapedByte = 0xDC00;

// The code point of the valid UTF-8 sequence at text[i] and its length, or length 0.
std::size_t Decode(std::string_view text, std::size_t i, char32_t& code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong two-byte forms,
    // and 0xF5 and up would exceed U+10FFFF, so all of them yield length 0.
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || i + length > text.size()) return 0;
    // The lead keeps its low 7 - length bits, so the three-byte lead 0xE2 keeps 0x02.
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Two-byte overlongs are already refused by the lead check; this refuses shorter-fitting
    // three- and four-byte forms, encoded surrogates and code points past U+10FFFF.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

void AppendUtf8(char32_t code, std::string& text) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::wstring Utf16(std::string_view utf8) {
    std::wstring wide;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code = 0;
        const std::size_t length = Decode(utf8, i, code);
        if (length == 0) {
            // Only bytes 0x80 to 0xFF can fail, so the escapes span U+DC80 to U+DCFF; a lone 0xE9
            // becomes U+DCE9.
            wide += static_cast<wchar_t>(kEscapedByte | static_cast<unsigned char>(utf8[i++]));
            continue;
        }
        i += length;
        if (code >= 0x10000) {
            // For U+1F600 the remainder is 0xF600, whose top ten bits give 0xD83D and low ten bits
            // give 0xDE00.
            code -= 0x10000;
            wide += static_cast<wchar_t>(0xD800 | (code >> 10));
            wide += static_cast<wchar_t>(0xDC00 | (code & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(code);
        }
    }
    return wide;
}

std::string Utf8(std::wstring_view utf16) {
    std::string text;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = utf16[i];
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() &&
                          utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
        if (pair) {
            AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00), text);
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            text += static_cast<char>(unit & 0xFF);
        } else {
            AppendUtf8(unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit, text);
        }
    }
    return text;
}

}  // namespace tessary::win
