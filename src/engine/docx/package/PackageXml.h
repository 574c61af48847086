#pragma once

// Parsing and writing a part's XML so that everything the engine does not understand
// survives: comments, processing instructions, the declaration and whitespace inside w:t.

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace tessary::docx {

// Parses a part, its names under the engine's usual prefixes whatever prefixes the part binds.
// Raises Failure for malformed XML, a DOCTYPE (never processed: no entity is fetched or
// expanded) and Strict Open XML markup (not supported yet).
void ParsePartXml(pugi::xml_document& doc, const std::string& bytes, const std::string& part,
                  const std::string& displayName);
// The part's bytes: UTF-8, no indentation added, the declaration kept.
std::string SerializePartXml(const pugi::xml_document& doc);
// The namespace URI of an element, from the declarations in scope.
std::string NamespaceOf(pugi::xml_node element);
// The name without its prefix ("Relationship" for "r:Relationship").
std::string LocalName(pugi::xml_node element);
// The children of parent with the given local name, whatever prefix they carry.
std::vector<pugi::xml_node> ChildrenNamed(pugi::xml_node parent, const std::string& localName);
// A new last child of parent named localName with parent's prefix.
pugi::xml_node AppendChildLike(pugi::xml_node parent, const std::string& localName);
// The description used for every Strict Open XML package.
std::string StrictFailureText(const std::string& displayName);

}  // namespace tessary::docx
