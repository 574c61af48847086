/*
 * Turns part bytes into a pugixml tree and back. ParsePartXml parses with options that keep the
 * declaration, comments, processing instructions and whitespace-only text. It then refuses a
 * DOCTYPE or a Strict root namespace, and finally renames prefixes to the canonical ones.
 * SerializePartXml writes the tree raw as UTF-8. The name helpers compare and build element names
 * by local name and prefix.
 */
#include "engine/docx/package/PackageXml.h"

#include "engine/docx/OoxmlNames.h"
#include "engine/docx/package/PackagePrefixes.h"
#include "shell/Failure.h"

namespace tessary::docx {
namespace {

// parse_doctype lets HasDoctype see a DOCTYPE and refuse it. parse_ws_pcdata_single keeps
// whitespace-only text when it is an element's only child, such as a single space in w:t.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration |
                                   pugi::parse_doctype | pugi::parse_pi | pugi::parse_comments |
                                   pugi::parse_ws_pcdata_single;

constexpr const char* kStrictNamespacePrefix = ooxml::kStrictUriStem;

bool HasDoctype(const pugi::xml_document& doc) {
    for (pugi::xml_node child : doc.children()) {
        if (child.type() == pugi::node_doctype) return true;
    }
    return false;
}

class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, std::size_t size) override {
        out_.append(static_cast<const char*>(data), size);
    }

private:
    std::string& out_;
};

}  // namespace

std::string StrictFailureText(const std::string& displayName) {
    return displayName +
           " is a Strict Open XML document; the built-in engine does not support Strict Open "
           "XML yet. Save it in Word as a Word Document (.docx) and try again.";
}

std::string LocalName(pugi::xml_node element) {
    const std::string name = element.name();
    const auto colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

std::vector<pugi::xml_node> ChildrenNamed(pugi::xml_node parent, const std::string& localName) {
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element && LocalName(child) == localName) {
            children.push_back(child);
        }
    }
    return children;
}

pugi::xml_node AppendChildLike(pugi::xml_node parent, const std::string& localName) {
    const std::string name = parent.name();
    const auto colon = name.find(':');
    // The prefix keeps its colon, so "w:body" with "p" gives "w:p", and an unprefixed parent gives
    // an unprefixed child.
    const std::string prefix = colon == std::string::npos ? "" : name.substr(0, colon + 1);
    return parent.append_child((prefix + localName).c_str());
}

// Looks for the declaration of the element's prefix on the element, then on each ancestor in turn.
// An undeclared prefix gives "".
std::string NamespaceOf(pugi::xml_node element) {
    const std::string name = element.name();
    const auto colon = name.find(':');
    const std::string attribute =
        colon == std::string::npos ? "xmlns" : "xmlns:" + name.substr(0, colon);
    for (pugi::xml_node node = element; node; node = node.parent()) {
        if (pugi::xml_attribute declared = node.attribute(attribute.c_str())) {
            return declared.value();
        }
    }
    return {};
}

void ParsePartXml(pugi::xml_document& doc, const std::string& bytes, const std::string& part,
                  const std::string& displayName) {
    pugi::xml_parse_result result =
        doc.load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto);
    if (!result) {
        throw Failure(displayName + " is damaged: its part " + part + " is not well-formed XML (" +
                      result.description() + " at offset " + std::to_string(result.offset) + ").");
    }
    if (HasDoctype(doc)) {
        throw Failure(displayName + " is refused: its part " + part +
                      " holds a document type declaration (DOCTYPE), which Word documents "
                      "never contain. It was not processed.");
    }
    pugi::xml_node declaration = doc.first_child();
    // Only a declaration that names an encoding is changed; a declaration without one is left as
    // it is.
    if (declaration.type() == pugi::node_declaration && declaration.attribute("encoding")) {
        // The part is written back as UTF-8 whatever it was read in.
        declaration.attribute("encoding").set_value("UTF-8");
    }
    // The Strict check reads the root's namespace before UseCanonicalPrefixes renames anything.
    // rfind at position 0 tests whether the URI starts with the Strict stem.
    if (NamespaceOf(doc.document_element()).rfind(kStrictNamespacePrefix, 0) == 0) {
        throw Failure(StrictFailureText(displayName));
    }
    // The tree is used whether or not anything was renamed, so the result is not needed.
    UseCanonicalPrefixes(doc);
}

std::string SerializePartXml(const pugi::xml_document& doc) {
    std::string out;
    StringWriter writer(out);
    doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return out;
}

}  // namespace tessary::docx
