#pragma once

// Reading a package file from disk with the checks that come before the zip: a missing
// file, a folder, an empty file, an OLE compound file (legacy .doc or encrypted package).

#include <string>
#include <string_view>

namespace tessary::docx {

// Whether bytes begin as an OpenDocument text does: an uncompressed first entry "mimetype"
// naming its kind.
bool IsOpenDocumentText(std::string_view bytes);

// The whole file. Raises Failure with a description a user understands.
std::string ReadPackageFile(const std::string& path);

}  // namespace tessary::docx
