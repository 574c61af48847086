#pragma once

// Writes small .docx packages for tests from XML snippets: a body, optional styles,
// numbering, notes, comments, settings, headers and any extra part with its relationships.
// Independent of the engine's own package code, so it can check that code.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tessary::test {

// The namespace declarations (and mc:Ignorable) every generated root element carries.
extern const char* const kWordNamespaces;

// Two distinct 1x1 PNG images.
std::string RedPng();
std::string BluePng();
// The separator and continuation-separator notes Word puts first in a notes part
// (element "footnote" or "endnote"), ids -1 and 0.
std::string NoteSeparators(const std::string& element);
// A paragraph of one run holding text, followed by a page break when asked.
std::string TextParagraph(const std::string& text, bool pageBreakAfter = false);

class DocxBuilder {
public:
    // body: the children of w:body, e.g. "<w:p><w:r><w:t>Hi</w:t></w:r></w:p>".
    explicit DocxBuilder(std::string body = "<w:p/>");

    // Each takes the children of the part's root element; the part is related to the main
    // part (rIdStyles, rIdNumbering, ...).
    DocxBuilder& Styles(const std::string& children);
    DocxBuilder& Numbering(const std::string& children);
    DocxBuilder& Footnotes(const std::string& children);
    DocxBuilder& Endnotes(const std::string& children);
    DocxBuilder& Comments(const std::string& children);
    DocxBuilder& Settings(const std::string& children);
    // A header or footer part (children of w:hdr / w:ftr), related from the main part as relId.
    DocxBuilder& Header(const std::string& relId, const std::string& part,
                        const std::string& children);
    DocxBuilder& Footer(const std::string& relId, const std::string& part,
                        const std::string& children);

    // Any part, stored as given ("word/media/image1.png").
    DocxBuilder& Part(const std::string& name, const std::string& contentType, std::string bytes);
    // A relationship of source part ("word/document.xml"; "" for the package). type is a full
    // URI or the last segment of an officeDocument relationship type ("image", "hyperlink").
    // target is written as given (relative to the source's folder, or a URL when external).
    DocxBuilder& Rel(const std::string& source, const std::string& id, const std::string& type,
                     const std::string& target, bool external = false);
    // A relationship of the main part.
    DocxBuilder& MainRel(const std::string& id, const std::string& type, const std::string& target,
                         bool external = false);
    // Replaces the attributes written on w:document (namespace declarations by default).
    DocxBuilder& DocumentAttributes(std::string attributes);

    // Rewrites every XML part (.xml and .rels) as it is written, e.g. under other prefixes.
    using XmlRewrite = std::function<std::string(const std::string& part, const std::string& xml)>;
    DocxBuilder& RewriteXml(XmlRewrite rewrite);

    void Write(const std::filesystem::path& path) const;

private:
    struct PartEntry {
        std::string name, contentType, bytes;
    };
    struct RelEntry {
        std::string source, id, type, target;
        bool external;
    };
    DocxBuilder& XmlPart(const std::string& relId, const std::string& relType,
                         const std::string& name, const std::string& contentType,
                         const std::string& root, const std::string& children);
    std::string ContentTypesXml() const;
    std::string RelsXml(const std::string& source) const;
    std::vector<std::string> RelSources() const;

    std::string body_;
    std::string documentAttributes_;
    std::vector<PartEntry> parts_;
    std::vector<RelEntry> rels_;
    XmlRewrite rewrite_;
};

}  // namespace tessary::test
