#pragma once

// XML names mean their namespace, not their prefix. Tools other than Word bind the OOXML
// namespaces to prefixes of their own (ns0:, a default namespace, two prefixes for one
// namespace); the engine names elements by the usual prefixes, so a part is read under those.

#include <pugixml.hpp>

namespace tessary::docx {

// Renames the prefixes of doc's elements, attributes and namespace declarations, and those
// that markup-compatibility attributes list, so that each namespace of
// ooxml::kCanonicalPrefixes carries its usual prefix and every prefix means one namespace.
// Leaves a part that already reads so untouched; returns whether anything was renamed.
bool UseCanonicalPrefixes(pugi::xml_document& doc);

}  // namespace tessary::docx
