/*
 * Builds minimal .docx packages for tests. A body of paragraph XML goes into word/document.xml,
 * and chained calls add further parts (styles, numbering, notes, comments, settings, headers,
 * footers or raw bytes) together with their relationships. Write assembles [Content_Types].xml,
 * one .rels part per relationship source, the main document and every added part. It can pass each
 * XML and .rels entry through the rewrite hook, then zips them all with libzip. Nothing is written
 * before Write, so the other calls may come in any order, and a builder can be written more than
 * once.
 */
#include "docx/DocxBuilder.h"

#include <algorithm>
#include <stdexcept>
#include <zip.h>

namespace tessary::test {

// Placed on the main document's root by default and on every root that XmlPart writes;
// mc:Ignorable lets readers skip w14 and w15 markup.
const char* const kWordNamespaces =
    R"( xmlns:wpc="http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
    R"( xmlns:o="urn:schemas-microsoft-com:office:office")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math")"
    R"( xmlns:v="urn:schemas-microsoft-com:vml")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")"
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml")"
    R"( xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml")"
    R"( mc:Ignorable="w14 w15")";

namespace {
const std::string kOfficeRel =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const std::string kWordType = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
const std::string kMainPart = "word/document.xml";

// Short types such as "styles" get the officeDocument relationships prefix; a type containing
// "://" is kept as a full URI.
std::string FullRelType(const std::string& type) {
    return type.find("://") == std::string::npos ? kOfficeRel + type : type;
}

// Puts a part's relationships in a _rels folder beside it: word/document.xml gives
// word/_rels/document.xml.rels, and a.xml, with no slash, gives _rels/a.xml.rels.
std::string RelsPartName(const std::string& source) {
    auto slash = source.rfind('/');
    std::string dir = slash == std::string::npos ? "" : source.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? source : source.substr(slash + 1);
    return dir + "_rels/" + file + ".rels";
}

// With freep 0, zip_source_buffer neither copies nor frees the bytes, so they must stay alive
// until zip_close; Write keeps its entries vector for that. On failure the source is freed here
// and an exception ends the Write.
void AddEntry(zip_t* zip, const std::string& name, const std::string& bytes) {
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        throw std::runtime_error("cannot add " + name);
    }
}
}  // namespace

std::string RedPng() {
    static const char bytes[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00"
        "\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78"
        "\x9c\x63\xf8\xcf\xc0\x00\x00\x03\x01\x01\x00\xc9\xfe\x92\xef\x00\x00\x00\x00\x49\x45"
        "\x4e\x44\xae\x42\x60\x82";
    // sizeof counts the literal's terminating NUL, so 1 is taken off; giving the length keeps the
    // embedded zero bytes.
    return std::string(bytes, sizeof bytes - 1);
}

std::string BluePng() {
    static const char bytes[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00"
        "\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78"
        "\x9c\x63\x60\x60\xf8\x0f\x00\x01\x03\x01\x00\x08\x89\xc2\xec\x00\x00\x00\x00\x49\x45"
        "\x4e\x44\xae\x42\x60\x82";
    return std::string(bytes, sizeof bytes - 1);
}

// The text goes into the XML unescaped, so callers must escape &, < and > themselves; xml:space
// keeps leading and trailing spaces. With pageBreakAfter, a second run holding a page break ends
// the paragraph, so the next paragraph starts a new page.
std::string TextParagraph(const std::string& text, bool pageBreakAfter) {
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>" +
           (pageBreakAfter ? "<w:r><w:br w:type=\"page\"/></w:r>" : "") + "</w:p>";
}

// Builds the separator and continuation-separator notes, with ids -1 and 0, for the given element
// name, e.g. "footnote", to go inside Footnotes or Endnotes.
std::string NoteSeparators(const std::string& element) {
    return "<w:" + element +
           R"( w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:)" + element +
           "><w:" + element +
           R"( w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:)" +
           element + ">";
}

// The main document starts with the standard namespaces; DocumentAttributes replaces them
// entirely.
DocxBuilder::DocxBuilder(std::string body)
    : body_(std::move(body)), documentAttributes_(kWordNamespaces) {}

DocxBuilder& DocxBuilder::XmlPart(const std::string& relId, const std::string& relType,
                                  const std::string& name, const std::string& contentType,
                                  const std::string& root, const std::string& children) {
    // Every generated part gets the XML declaration and the standard namespaces on its root.
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      "\n<" +
                      root + kWordNamespaces + ">" + children + "</" + root + ">";
    Part(name, kWordType + contentType, std::move(xml));
    // substr(5) drops "word/" so the target is relative to word/document.xml, e.g. word/styles.xml
    // becomes styles.xml. Names given here must therefore start with word/.
    return MainRel(relId, relType, name.substr(5));
}

DocxBuilder& DocxBuilder::Styles(const std::string& children) {
    return XmlPart("rIdStyles", "styles", "word/styles.xml", "styles+xml", "w:styles", children);
}

DocxBuilder& DocxBuilder::Numbering(const std::string& children) {
    return XmlPart("rIdNumbering", "numbering", "word/numbering.xml", "numbering+xml",
                   "w:numbering", children);
}

DocxBuilder& DocxBuilder::Footnotes(const std::string& children) {
    return XmlPart("rIdFootnotes", "footnotes", "word/footnotes.xml", "footnotes+xml",
                   "w:footnotes", children);
}

DocxBuilder& DocxBuilder::Endnotes(const std::string& children) {
    return XmlPart("rIdEndnotes", "endnotes", "word/endnotes.xml", "endnotes+xml", "w:endnotes",
                   children);
}

DocxBuilder& DocxBuilder::Comments(const std::string& children) {
    return XmlPart("rIdComments", "comments", "word/comments.xml", "comments+xml", "w:comments",
                   children);
}

DocxBuilder& DocxBuilder::Settings(const std::string& children) {
    return XmlPart("rIdSettings", "settings", "word/settings.xml", "settings+xml", "w:settings",
                   children);
}

DocxBuilder& DocxBuilder::Header(const std::string& relId, const std::string& part,
                                 const std::string& children) {
    // The caller picks the relationship id and part name, so one package can hold several headers
    // or footers.
    return XmlPart(relId, "header", part, "header+xml", "w:hdr", children);
}

DocxBuilder& DocxBuilder::Footer(const std::string& relId, const std::string& part,
                                 const std::string& children) {
    return XmlPart(relId, "footer", part, "footer+xml", "w:ftr", children);
}

DocxBuilder& DocxBuilder::Part(const std::string& name, const std::string& contentType,
                               std::string bytes) {
    // Parts are written in call order after the main document; a name added twice ends up with the
    // later bytes, because AddEntry uses ZIP_FL_OVERWRITE.
    parts_.push_back({name, contentType, std::move(bytes)});
    return *this;
}

DocxBuilder& DocxBuilder::Rel(const std::string& source, const std::string& id,
                              const std::string& type, const std::string& target, bool external) {
    // The type is expanded when stored, and RelsXml writes it as it is.
    rels_.push_back({source, id, FullRelType(type), target, external});
    return *this;
}

DocxBuilder& DocxBuilder::MainRel(const std::string& id, const std::string& type,
                                  const std::string& target, bool external) {
    return Rel(kMainPart, id, type, target, external);
}

DocxBuilder& DocxBuilder::DocumentAttributes(std::string attributes) {
    // Replaces every root attribute, namespaces included, so the caller must declare each prefix
    // the body uses.
    documentAttributes_ = std::move(attributes);
    return *this;
}

DocxBuilder& DocxBuilder::RewriteXml(XmlRewrite rewrite) {
    // Only one hook is kept; a later call replaces the earlier one.
    rewrite_ = std::move(rewrite);
    return *this;
}

std::string DocxBuilder::ContentTypesXml() const {
    std::string xml =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" ContentType=")" +
        kWordType + R"(document.main+xml"/>)";
    // Each added part gets an Override under its full name, next to the fixed Override for the
    // main document.
    for (const auto& part : parts_)
        xml += R"(<Override PartName="/)" + part.name + R"(" ContentType=")" + part.contentType +
               R"("/>)";
    return xml + "</Types>";
}

std::string DocxBuilder::RelsXml(const std::string& source) const {
    std::string xml =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    // The package root (empty source) always carries rIdMain pointing to word/document.xml, ahead
    // of any root relationships added with Rel.
    if (source.empty())
        xml += R"(<Relationship Id="rIdMain" Type=")" + kOfficeRel +
               R"(officeDocument" Target="word/document.xml"/>)";
    for (const auto& rel : rels_) {
        // Only relationships from this source go into this part.
        if (rel.source != source) continue;
        // External targets get TargetMode="External", so readers do not look for them inside the
        // package.
        xml += R"(<Relationship Id=")" + rel.id + R"(" Type=")" + rel.type + R"(" Target=")" +
               rel.target + (rel.external ? R"(" TargetMode="External)" : "") + R"("/>)";
    }
    return xml + "</Relationships>";
}

std::vector<std::string> DocxBuilder::RelSources() const {
    // The root and the main document always get a .rels part, even with no relationships of their
    // own; other sources are added once each, in order of first use.
    std::vector<std::string> sources{"", kMainPart};
    for (const auto& rel : rels_)
        if (std::find(sources.begin(), sources.end(), rel.source) == sources.end())
            sources.push_back(rel.source);
    return sources;
}

void DocxBuilder::Write(const std::filesystem::path& path) const {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.emplace_back("[Content_Types].xml", ContentTypesXml());
    for (const auto& source : RelSources())
        entries.emplace_back(source.empty() ? "_rels/.rels" : RelsPartName(source),
                             RelsXml(source));
    // The main document is built here from documentAttributes_ and body_ rather than kept in
    // parts_.
    entries.emplace_back(kMainPart, R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                    "\n<w:document" +
                                        documentAttributes_ + "><w:body>" + body_ +
                                        "</w:body></w:document>");
    for (const auto& part : parts_) entries.emplace_back(part.name, part.bytes);

    // The hook sees each XML or .rels entry by name once it is fully built, so tests can alter any
    // generated markup; other parts, such as images added with Part, pass through unchanged.
    if (rewrite_)
        for (auto& [name, bytes] : entries)
            if (name.ends_with(".xml") || name.ends_with(".rels")) bytes = rewrite_(name, bytes);

    int error = 0;
    // ZIP_TRUNCATE replaces any existing file at path rather than adding to it.
    zip_t* zip = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("cannot create " + path.string());
    for (const auto& [name, bytes] : entries) AddEntry(zip, name, bytes);
    // zip_close does the actual writing; if it fails, the archive is discarded and Write throws.
    if (zip_close(zip) < 0) {
        zip_discard(zip);
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace tessary::test
