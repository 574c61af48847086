/*
 * Looks up and declares content types in the [Content_Types].xml tree. A lookup tries an Override
 * for the exact part name first, then a Default for the part's extension, comparing both through
 * PartKey. A declaration changes nothing when the effective type already matches. Otherwise it
 * updates or appends an Override for that part alone, and never edits a Default.
 */
#include "engine/docx/package/PackageContentTypes.h"

#include "engine/docx/package/PackageNames.h"
#include "engine/docx/package/PackageXml.h"

namespace tessary::docx {
namespace {

// The extension is the text after the last dot in the last path segment, passed through PartKey.
// "word/media/image1.png" gives the key of "png", while "a.b/c" has its dot before the slash and
// gives "".
std::string ExtensionKey(const std::string& partName) {
    const auto dot = partName.find_last_of('.');
    const auto slash = partName.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return PartKey(partName.substr(dot + 1));
}

// Override PartName values start with "/" while package part names do not, so "/" is prefixed
// before comparing.
pugi::xml_node FindOverride(pugi::xml_node root, const std::string& partName) {
    const std::string key = PartKey("/" + partName);
    for (pugi::xml_node entry : ChildrenNamed(root, "Override")) {
        if (PartKey(entry.attribute("PartName").value()) == key) return entry;
    }
    return {};
}

pugi::xml_node FindDefault(pugi::xml_node root, const std::string& partName) {
    const std::string extension = ExtensionKey(partName);
    for (pugi::xml_node entry : ChildrenNamed(root, "Default")) {
        if (PartKey(entry.attribute("Extension").value()) == extension) return entry;
    }
    return {};
}

}  // namespace

std::string LookupContentType(const pugi::xml_document& types, const std::string& partName) {
    pugi::xml_node root = types.document_element();
    if (pugi::xml_node entry = FindOverride(root, partName)) {
        return entry.attribute("ContentType").value();
    }
    // With no matching Default, pugixml's empty node and attribute yield "".
    return FindDefault(root, partName).attribute("ContentType").value();
}

bool DeclareContentType(pugi::xml_document& types, const std::string& partName,
                        const std::string& contentType) {
    // Checking the effective type first avoids an Override for a part its Default already covers.
    if (LookupContentType(types, partName) == contentType) return false;
    pugi::xml_node root = types.document_element();
    pugi::xml_node entry = FindOverride(root, partName);
    if (!entry) {
        // An appended Override takes precedence over a Default with another type, for this part
        // only.
        entry = AppendChildLike(root, "Override");
        entry.append_attribute("PartName").set_value(("/" + partName).c_str());
        entry.append_attribute("ContentType");
    }
    entry.attribute("ContentType").set_value(contentType.c_str());
    return true;
}

}  // namespace tessary::docx
