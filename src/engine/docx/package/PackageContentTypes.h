#pragma once

// The [Content_Types].xml part: Default entries by extension, Override entries by part.

#include <pugixml.hpp>
#include <string>

namespace tessary::docx {

inline constexpr const char* kContentTypesPart = "[Content_Types].xml";

// The content type of partName, or "" when none is declared.
std::string LookupContentType(const pugi::xml_document& types, const std::string& partName);
// Declares contentType for partName; returns false when it already was.
bool DeclareContentType(pugi::xml_document& types, const std::string& partName,
                        const std::string& contentType);

}  // namespace tessary::docx
