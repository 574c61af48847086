/*
 * Builds small word-processing packages (.docx zip archives) for the benchmark entirely from
 * string templates. Page bodies are built from paragraph, list, table and image fragments, then
 * wrapped into document, styles, numbering, content-type and relationship parts and written out
 * through libzip. All text comes from a fixed pseudo-random word generator, so every run writes
 * the same text. WriteReport and WriteMaster differ only in body, extra styles and whether the
 * image is included. Package keeps the image part, its content type and its relationship in step
 * through one flag.
 */
#include "Corpus.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>
#include <zip.h>

namespace tessary::bench {

namespace {

// Declared on every root element whose content uses the w, r, wp, a or pic prefixes; the fragments
// below rely on these prefixes, so any new prefix has to be declared here.
const char* const kNamespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

// Prefix of the content types of the three word parts; ContentTypes appends "document.main+xml",
// "styles+xml" or "numbering+xml".
const char* const kWordTypes = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
// Prefix of relationship types; Relationship appends the short type name, such as "styles" or
// "image".
const char* const kRelTypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Eighteen words; Sentence indexes them modulo std::size(kWords), so words can be added or removed
// without touching the generator.
const char* const kWords[] = {"revenue",  "growth",  "the",     "market", "quarter", "of",
                              "report",   "and",     "results", "team",   "costs",   "in",
                              "customer", "product", "plan",    "for",    "year",    "new"};

// The same words in the same order on every run.
class Words {
public:
    // Returns count words separated by single spaces and ended by a period; a count of 0 gives
    // just ".". Each word advances the state once, so the text of any call depends on how many
    // words earlier calls drew.
    std::string Sentence(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            // A 32-bit linear congruential step; unsigned arithmetic wraps modulo 2^32, which is
            // well defined.
            state_ = state_ * 1103515245u + 12345u;
            // Bits 16 and up pick the word, because the low bits of this kind of generator repeat
            // with short periods.
            text += (i ? " " : "") + std::string(kWords[(state_ >> 16) % std::size(kWords)]);
        }
        return text + ".";
    }

private:
    // Every Words starts from this fixed state, so a fresh one always yields the same sequence;
    // WriteReport makes one per report and shares it across its pages.
    std::uint32_t state_ = 20240601u;
};

// The text is inserted without escaping, so it must hold no '<' or '&'.
std::string Run(const std::string& text) { return "<w:r><w:t>" + text + "</w:t></w:r>"; }

std::string Paragraph(const std::string& text, const std::string& style = "") {
    // With no style the paragraph gets no w:pPr element at all, rather than an empty one.
    std::string props = style.empty() ? "" : "<w:pPr><w:pStyle w:val=\"" + style + "\"/></w:pPr>";
    return "<w:p>" + props + Run(text) + "</w:p>";
}

// numId must name a w:num in Numbering; the only one there is 1, which maps to bulleted
// abstractNum 0, and the level is always 0.
std::string ListItem(const std::string& text, int numId) {
    return "<w:p><w:pPr><w:pStyle w:val=\"ListParagraph\"/><w:numPr><w:ilvl w:val=\"0\"/>"
           "<w:numId w:val=\"" +
           std::to_string(numId) + "\"/></w:numPr></w:pPr>" + Run(text) + "</w:p>";
}

// Each cell is 3000 dxa (twentieths of a point) wide, matching each gridCol in Table.
std::string Cell(const std::string& text) {
    return "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr>" + Paragraph(text) +
           "</w:tc>";
}

// Always 4 rows of 3 cells, each a two-word sentence, so one table draws 24 words, row by row.
std::string Table(Words& words) {
    std::string rows;
    for (int row = 0; row < 4; ++row) {
        rows += "<w:tr>";
        for (int column = 0; column < 3; ++column) rows += Cell(words.Sentence(2));
        rows += "</w:tr>";
    }
    return "<w:tbl><w:tblPr><w:tblStyle w:val=\"TableGrid\"/><w:tblW w:w=\"0\" w:type=\"auto\"/>"
           "</w:tblPr><w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/>"
           "<w:gridCol w:w=\"3000\"/></w:tblGrid>" +
           rows + "</w:tbl>";
}

// One inline picture whose blip embeds rIdImage; the package is consistent only when DocumentRels
// and Package were built with withImage, which adds that relationship and the PNG part.
std::string Image() {
    return "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"914400\"/>"
           "<wp:docPr id=\"1\" name=\"Chart 1\"/><a:graphic><a:graphicData "
           "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
           "<pic:nvPicPr><pic:cNvPr id=\"1\" name=\"chart.png\"/><pic:cNvPicPr/></pic:nvPicPr>"
           "<pic:blipFill><a:blip r:embed=\"rIdImage\"/><a:stretch><a:fillRect/></a:stretch>"
           "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"914400\" "
           "cy=\"914400\"/></a:xfrm><a:prstGeom prst=\"rect\"/></pic:spPr></pic:pic>"
           "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

// A paragraph holding only a page break; WriteReport puts one between pages.
std::string PageBreak() { return "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>"; }

// Fixed order per page: heading, six 60-word paragraphs, four 8-word bullets, the table and a
// 40-word closing paragraph, so each page draws 360 + 32 + 24 + 40 = 456 words.
std::string Page(int page, Words& words) {
    std::string body = Paragraph("Section " + std::to_string(page), "Heading1");
    // Only page 1 carries the anchor heading and the image, so a report holds the anchor exactly
    // once.
    if (page == 1) body += Paragraph(kAnchorText, "Heading1") + Image();
    for (int i = 0; i < 6; ++i) body += Paragraph(words.Sentence(60));
    for (int i = 0; i < 4; ++i) body += ListItem(words.Sentence(8), 1);
    return body + Table(words) + Paragraph(words.Sentence(40));
}

// The body goes before the closing w:sectPr, which sets page size and margins for the whole
// document.
std::string Document(const std::string& body) {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<w:document") +
           kNamespaces + "><w:body>" + body +
           "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" "
           "w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"708\" "
           "w:footer=\"708\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
}

// type, id and name are inserted into attributes unescaped; id is the value that w:pStyle and
// w:tblStyle refer to.
std::string Style(const std::string& type, const std::string& id, const std::string& name,
                  const std::string& inner) {
    return "<w:style w:type=\"" + type + "\" w:styleId=\"" + id + "\"><w:name w:val=\"" + name +
           "\"/>" + inner + "</w:style>";
}

// Defines each style the body fragments name (Normal, Heading1, ListParagraph, TableGrid); extra
// comes last, for styles only the master uses, such as NoticeText.
std::string Styles(const std::string& extra) {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<w:styles") +
           kNamespaces +
           "><w:docDefaults><w:rPrDefault><w:rPr>"
           "<w:sz w:val=\"22\"/></w:rPr></w:rPrDefault></w:docDefaults>" +
           Style("paragraph", "Normal", "Normal", "<w:qFormat/>") +
           Style("paragraph", "Heading1", "heading 1",
                 "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:keepNext/>"
                 "<w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr>") +
           Style("paragraph", "ListParagraph", "List Paragraph",
                 "<w:basedOn w:val=\"Normal\"/><w:pPr><w:ind w:left=\"720\"/></w:pPr>") +
           Style("table", "TableGrid", "Table Grid",
                 "<w:tblPr><w:tblBorders><w:top "
                 "w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPr>") +
           extra + "</w:styles>";
}

// One list definition: numId 1 points to abstractNum 0, a single bullet level with a hanging
// indent.
std::string Numbering() {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<w:numbering") +
           kNamespaces +
           "><w:abstractNum w:abstractNumId=\"0\">"
           "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"bullet\"/>"
           "<w:lvlText w:val=\"-\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr>"
           "</w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
           "</w:numbering>";
}

std::string Png() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
        0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xc9, 0xfe, 0x92,
        0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length comes from sizeof rather than from a terminator, so the zero bytes inside the
    // table are kept.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The png default is present only with the image; the three overrides are always written, matching
// the three word parts Package always includes.
std::string ContentTypes(bool withImage) {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
               "content-types\"><Default Extension=\"rels\" ContentType=\""
               "application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>") +
           (withImage ? "<Default Extension=\"png\" ContentType=\"image/png\"/>" : "") +
           "<Override PartName=\"/word/document.xml\" ContentType=\"" + kWordTypes +
           "document.main+xml\"/><Override PartName=\"/word/styles.xml\" ContentType=\"" +
           kWordTypes +
           "styles+xml\"/><Override PartName=\"/word/numbering.xml\" "
           "ContentType=\"" +
           kWordTypes + "numbering+xml\"/></Types>";
}

// id must be unique within one .rels part, and target is resolved relative to the part that owns
// that .rels.
std::string Relationship(const std::string& id, const std::string& type,
                         const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRelTypes + type + "\" Target=\"" + target +
           "\"/>";
}

std::string Relationships(const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           inner + "</Relationships>";
}

// Only rIdImage is referred to by id from the body; styles and numbering are found by their
// relationship type.
std::string DocumentRels(bool withImage) {
    return Relationships(Relationship("rIdStyles", "styles", "styles.xml") +
                         Relationship("rIdNumbering", "numbering", "numbering.xml") +
                         (withImage ? Relationship("rIdImage", "image", "media/chart.png") : ""));
}

using Parts = std::vector<std::pair<std::string, std::string>>;

// Truncates any file at path and adds the parts in order. On any failure the archive is discarded
// before throwing, so libzip writes nothing, since it writes only on zip_close.
void WriteZip(const std::string& path, const Parts& parts) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("cannot create " + path);
    for (const auto& [name, bytes] : parts) {
        // With freep 0 libzip neither owns nor copies the bytes and reads them only when zip_close
        // writes the archive, so parts must stay alive until the close below.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        // A source the archive did not take over is freed here; zip_source_free accepts null.
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            throw std::runtime_error("cannot add " + name + " to " + path);
        }
    }
    // After a failed close the archive is still open, so it is discarded to release it.
    if (zip_close(zip) < 0) {
        zip_discard(zip);
        throw std::runtime_error("cannot write " + path);
    }
}

// Entry names are the standard package paths, and Floor's rewrite list is keyed by these same
// names.
Parts Package(const std::string& body, const std::string& extraStyles, bool withImage) {
    Parts parts = {
        {"[Content_Types].xml", ContentTypes(withImage)},
        {"_rels/.rels", Relationships(Relationship("rId1", "officeDocument", "word/document.xml"))},
        {"word/document.xml", Document(body)},
        {"word/_rels/document.xml.rels", DocumentRels(withImage)},
        {"word/styles.xml", Styles(extraStyles)},
        {"word/numbering.xml", Numbering()},
    };
    // Added under the same withImage flag as the png content type and the rIdImage relationship.
    if (withImage) parts.push_back({"word/media/chart.png", Png()});
    return parts;
}

}  // namespace

// A pages value below 1 gives an empty body: a document with only its sectPr, yet still with the
// image relationship and part.
void WriteReport(const std::string& path, int pages) {
    Words words;
    std::string body;
    for (int page = 1; page <= pages; ++page) {
        // The break goes before every page but the first, so no empty page trails the last one.
        if (page > 1) body += PageBreak();
        body += Page(page, words);
    }
    WriteZip(path, Package(body, "", true));
}

// A one-page master: a heading, an italic NoticeText paragraph and two bullets, and no image, so
// its package has no png part or image relationship.
void WriteMaster(const std::string& path) {
    std::string body = Paragraph("Notice", "Heading1") +
                       Paragraph("This document is subject to the terms below.", "NoticeText") +
                       ListItem("Keep it confidential.", 1) + ListItem("Return it on request.", 1);
    std::string noticeStyle = Style("paragraph", "NoticeText", "Notice Text",
                                    "<w:basedOn w:val=\"Normal\"/><w:rPr><w:i/></w:rPr>");
    WriteZip(path, Package(body, noticeStyle, false));
}

}  // namespace tessary::bench
