/*
 * Builds small WordprocessingML bodies from strings for tests and renders a parsed body back into
 * a compact string. P, RawP and Table produce block markup. StoryDoc wraps those blocks in a
 * namespaced document ending in an empty section-properties element, parses the styles separately
 * and builds a Story over the body. Render walks the body recursively and emits one marker per
 * paragraph, break, tab and table part. Fragment parses blocks under a synthetic root with the
 * same namespace declarations.
 */
#include "docx/StoryTestSupport.h"

#include <stdexcept>
#include <string_view>

namespace tessary::docx::test {
namespace {

// Declared on every synthetic root so the prefixed fixture names form namespaced XML; pugixml
// itself matches the literal prefixed names, such as "w:p" below.
const char* const kNamespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
    " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"";

void Parse(pugi::xml_document& xml, const std::string& text) {
    const pugi::xml_parse_result result = xml.load_string(text.c_str());
    // A malformed fixture throws here with the parser's description, so the test fails at setup
    // rather than silently rendering an empty body.
    if (!result) throw std::runtime_error(std::string("bad fixture XML: ") + result.description());
}

// Descends depth-first through runs and any other wrapper, so
// "<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r>" renders as "a\tb".
void RenderInline(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (name == "w:t") {
            out += child.text().get();
        } else if (name == "w:tab") {
            out += '\t';
        } else if (name == "w:br") {
            // Only w:type="page" gives "<PB>"; any other or absent type gives "<LB>".
            out += std::string_view(child.attribute("w:type").value()) == "page" ? "<PB>" : "<LB>";
        } else if (name != "w:pPr" && name != "w:rPr" && name != "w:instrText" &&
                   name != "w:delText") {
            RenderInline(child, out);
        }
    }
}

// Only paragraphs, table parts and block content controls produce output; other children, such as
// the body's trailing w:sectPr, are ignored.
void RenderBlocks(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (name == "w:p") {
            const pugi::xml_node pPr = child.child("w:pPr");
            // pPr is null when the paragraph has no properties; pugixml lookups on a null node
            // yield null, so no style and no "<S>" are written.
            if (auto style = pPr.child("w:pStyle"))
                out += "{" + std::string(style.attribute("w:val").value()) + "}";
            RenderInline(child, out);
            out += "¶";
            if (pPr.child("w:sectPr")) out += "<S>";
        } else if (name == "w:tbl" || name == "w:tr" || name == "w:tc") {
            // Table({"a", "b"}) renders as "T[R[C[a¶]]R[C[b¶]]]", since tblPr and tblGrid are
            // skipped.
            out += name == "w:tbl" ? "T[" : name == "w:tr" ? "R[" : "C[";
            RenderBlocks(child, out);
            out += "]";
        } else if (name == "w:sdt") {
            // A block content control shows only its content, with no marker of its own.
            RenderBlocks(child.child("w:sdtContent"), out);
        }
    }
}

}  // namespace

std::string P(const std::string& text) {
    // xml:space="preserve" keeps leading and trailing spaces of the text.
    return RawP("<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>");
}

std::string P(const std::string& first, const std::string& second) {
    return RawP("<w:r><w:t>" + first + "</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>" + second +
                "</w:t></w:r>");
}

std::string RawP(const std::string& inner) { return "<w:p>" + inner + "</w:p>"; }

std::string Table(std::initializer_list<std::string> rows) {
    std::string xml = "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol/></w:tblGrid>";
    for (const std::string& row : rows) xml += "<w:tr><w:tc>" + P(row) + "</w:tc></w:tr>";
    return xml + "</w:tbl>";
}

StoryDoc::StoryDoc(const std::string& blocks, const std::string& styles) {
    // The empty w:sectPr is the body's final element, after every fixture block; Render does not
    // show it.
    Parse(xml_, "<w:document" + std::string(kNamespaces) + "><w:body>" + blocks +
                    "<w:sectPr/></w:body></w:document>");
    Parse(styles_, "<w:styles" + std::string(kNamespaces) + ">" + styles + "</w:styles>");
    // Built last because it takes nodes of both parsed documents; story_ is declared after them,
    // so it is destroyed before they are.
    story_ = std::make_unique<Story>(Body(), styles_.child("w:styles"));
}

pugi::xml_node StoryDoc::Body() const { return xml_.child("w:document").child("w:body"); }

std::string StoryDoc::Render() const {
    std::string out;
    RenderBlocks(Body(), out);
    return out;
}

// Walks one MoveRight per step from HomeKey, so pos 0 or below leaves the IP at the start.
void StoryDoc::MoveTo(long pos) {
    story_->HomeKey();
    for (long i = 0; i < pos; ++i) story_->MoveRight();
}

Fragment::Fragment(const std::string& blocks) {
    Parse(xml_, "<fragment" + std::string(kNamespaces) + ">" + blocks + "</fragment>");
}

pugi::xml_node Fragment::Node() const { return xml_.child("fragment"); }

}  // namespace tessary::docx::test
