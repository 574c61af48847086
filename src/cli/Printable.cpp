/*
 * Escapes the text byte by byte: control bytes and 0x7F become escapes, and a backslash is doubled
 * where it is not the path separator. Bytes from 0x80 up pass unchanged, so UTF-8 names stay
 * readable.
 */
#include "cli/Printable.h"

#include <cstdio>

#include "shell/Paths.h"

namespace tessary::cli {

namespace {

std::string Escape(unsigned char c) {
    switch (c) {
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        default:
            break;
    }
    char hex[8];
    // For example, byte 0x1B becomes the four characters \x1B.
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    return hex;
}

}  // namespace

std::string Printable(const std::string& text) {
    std::string printable;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            printable += Escape(byte);
        else if (c == '\\' && kPathSeparator != '\\')
            printable += "\\\\";
        else
            printable += c;
    }
    return printable;
}

}  // namespace tessary::cli
