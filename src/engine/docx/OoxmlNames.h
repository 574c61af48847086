#pragma once

// The namespace and relationship-type URIs the engine reads and writes, spelled once.

namespace tessary::docx::ooxml {

// Namespaces.
inline constexpr const char* kPackageRelationshipsNs =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr const char* kRelationshipsNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kMarkupCompatibilityNs =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

// Every URI of the Strict conformance class begins with this stem.
inline constexpr const char* kStrictUriStem = "http://purl.oclc.org/ooxml/";

// Relationship types. Office types share one stem; the main part also has a Strict form.
inline constexpr const char* kOfficeRelTypeStem =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
inline constexpr const char* kOfficeDocumentRelType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr const char* kStrictOfficeDocumentRelType =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";
inline constexpr const char* kStylesRelType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr const char* kCommentsExtendedRelType =
    "http://schemas.microsoft.com/office/2011/relationships/commentsExtended";
inline constexpr const char* kCommentsIdsRelType =
    "http://schemas.microsoft.com/office/2016/09/relationships/commentsIds";
inline constexpr const char* kCommentsExtensibleRelType =
    "http://schemas.microsoft.com/office/2018/08/relationships/commentsExtensible";
inline constexpr const char* kPeopleRelType =
    "http://schemas.microsoft.com/office/2011/relationships/people";

// Content types.
inline constexpr const char* kRelationshipsContentType =
    "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr const char* kWordContentTypeStem =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.";

}  // namespace tessary::docx::ooxml
