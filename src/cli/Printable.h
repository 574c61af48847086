#pragma once

// File names in line-based output: one name never spans two lines, and the name can be told
// back exactly.

#include <string>

namespace tessary::cli {

// text with control characters written as \t, \n, \r or \xHH; on systems whose separator
// is not the backslash, a backslash is written as \\ so that the escapes stay unambiguous.
std::string Printable(const std::string& text);

}  // namespace tessary::cli
