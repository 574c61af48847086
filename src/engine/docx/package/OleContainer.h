#pragma once

// Tells apart the OLE compound files a user may hand the engine in place of a .docx: a
// Word 97-2003 document and a password-protected (encrypted) Office package.

#include <string_view>

namespace tessary::docx {

enum class OleKind { NotOle, LegacyWord, EncryptedPackage, Other };

bool HasOleSignature(std::string_view bytes);
// Reads the compound file's directory for the streams that name its kind.
OleKind ClassifyOle(std::string_view bytes);

}  // namespace tessary::docx
