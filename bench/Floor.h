#pragma once

// The floor a placement cannot beat with these libraries: the package read, every part a
// placement rewrites parsed and re-serialized unchanged, the rest copied raw, written back
// through a temporary file.

#include <string>

namespace tessary::bench {

void RewriteUnchanged(const std::string& in, const std::string& out);

}  // namespace tessary::bench
