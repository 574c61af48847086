/*
 * Spells once, as constexpr C strings, the namespace URIs, canonical prefix table, relationship
 * types and content types the docx engine compares against. kCanonicalPrefixes pairs each
 * namespace with the prefix the engine uses in names such as "w:id", which is why code elsewhere
 * matches literal prefixed names. The relationship-type and content-type stems allow names to be
 * built or tested by prefix, as NotesPart builds the notes types.
 */
#pragma once

// The namespace and relationship-type URIs the engine reads and writes, spelled once.

namespace tessary::docx::ooxml {

// Namespaces.
inline constexpr const char* kPackageRelationshipsNs =
    "http://schemas.openxmlformats.org/package/2006/relationships";
// The transitional relationships namespace, the same URI that kCanonicalPrefixes binds to r.
inline constexpr const char* kRelationshipsNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The same URI that kCanonicalPrefixes binds to mc, whose Ignorable attribute lists prefixes a
// reader may skip.
inline constexpr const char* kMarkupCompatibilityNs =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

// The prefixes the engine reads and writes each namespace under. A part that binds one of these
// namespaces to another prefix (or as its default namespace) is read under these prefixes.
struct NamespacePrefix {
    // Held without the colon, as it stands before it in names like w:p.
    const char* prefix;
    const char* uri;
};
// No prefix and no URI appears twice, so a URI maps to exactly one prefix and back.
inline constexpr NamespacePrefix kCanonicalPrefixes[] = {
    {"w", "http://schemas.openxmlformats.org/wordprocessingml/2006/main"},
    {"r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
    {"m", "http://schemas.openxmlformats.org/officeDocument/2006/math"},
    {"mc", "http://schemas.openxmlformats.org/markup-compatibility/2006"},
    {"o", "urn:schemas-microsoft-com:office:office"},
    {"v", "urn:schemas-microsoft-com:vml"},
    {"w10", "urn:schemas-microsoft-com:office:word"},
    {"wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
    {"a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
    {"pic", "http://schemas.openxmlformats.org/drawingml/2006/picture"},
    {"c", "http://schemas.openxmlformats.org/drawingml/2006/chart"},
    {"dgm", "http://schemas.openxmlformats.org/drawingml/2006/diagram"},
    {"sl", "http://schemas.openxmlformats.org/schemaLibrary/2006/main"},
    {"dsp", "http://schemas.microsoft.com/office/drawing/2008/diagram"},
    {"a14", "http://schemas.microsoft.com/office/drawing/2010/main"},
    {"aink", "http://schemas.microsoft.com/office/drawing/2016/ink"},
    {"am3d", "http://schemas.microsoft.com/office/drawing/2017/model3d"},
    {"cx", "http://schemas.microsoft.com/office/drawing/2014/chartex"},
    {"oel", "http://schemas.microsoft.com/office/2019/extlst"},
    {"wne", "http://schemas.microsoft.com/office/word/2006/wordml"},
    {"w14", "http://schemas.microsoft.com/office/word/2010/wordml"},
    {"wp14", "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing"},
    {"wpc", "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas"},
    {"wpg", "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup"},
    {"wpi", "http://schemas.microsoft.com/office/word/2010/wordprocessingInk"},
    {"wps", "http://schemas.microsoft.com/office/word/2010/wordprocessingShape"},
    {"w15", "http://schemas.microsoft.com/office/word/2012/wordml"},
    {"w16se", "http://schemas.microsoft.com/office/word/2015/wordml/symex"},
    {"w16cid", "http://schemas.microsoft.com/office/word/2016/wordml/cid"},
    {"w16", "http://schemas.microsoft.com/office/word/2018/wordml"},
    {"w16cex", "http://schemas.microsoft.com/office/word/2018/wordml/cex"},
    {"w16sdtdh", "http://schemas.microsoft.com/office/word/2020/wordml/sdtdatahash"},
    {"w16du", "http://schemas.microsoft.com/office/word/2023/wordml/word16du"},
    {"w16sdtfl", "http://schemas.microsoft.com/office/word/2024/wordml/sdtformatlock"},
};

// Every URI of the Strict conformance class begins with this stem.
inline constexpr const char* kStrictUriStem = "http://purl.oclc.org/ooxml/";

// Relationship types. Office types share one stem; the main part also has a Strict form.
inline constexpr const char* kOfficeRelTypeStem =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// The transitional type of the relationship to the main part; the Strict form below is the other
// spelling a package may use.
inline constexpr const char* kOfficeDocumentRelType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr const char* kStrictOfficeDocumentRelType =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";
// Equal to kOfficeRelTypeStem plus "styles", the same way NotesPart builds the notes types at run
// time.
inline constexpr const char* kStylesRelType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
// These four types use other stems than kOfficeRelTypeStem, so they are spelled out whole.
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
// A stem for matching Word part content types by prefix; it ends with the dot.
inline constexpr const char* kWordContentTypeStem =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.";

}  // namespace tessary::docx::ooxml
