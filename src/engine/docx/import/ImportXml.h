#pragma once

// Small XML helpers of the importer.

#include <functional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/docx/OoxmlNames.h"

namespace tessary::docx::import {

inline constexpr const char* kRelationshipsNs = ooxml::kRelationshipsNs;
inline constexpr const char* kOfficeRelType = ooxml::kOfficeRelTypeStem;
inline constexpr const char* kWordContentType = ooxml::kWordContentTypeStem;

// Calls visit for root and every element below it, in document order.
void WalkElements(pugi::xml_node root, const std::function<void(pugi::xml_node)>& visit);
// Every element named name at or below root, collected first so visit may change the tree.
void ForEachNamed(pugi::xml_node root, const char* name,
                  const std::function<void(pugi::xml_node)>& visit);
// The prefix of a qualified name ("w" for "w:p"), "" when there is none.
std::string_view PrefixOf(std::string_view qualifiedName);
std::string ToLower(std::string text);
// The largest integer value of attribute attr on elements named name at or below root.
long long MaxIntAttribute(pugi::xml_node root, const char* name, const char* attr, long long floor);
// An 8-digit hexadecimal id (Word's paragraph and durable ids) that is not 0, below limit
// and not in used, drawn from a fixed sequence so results are reproducible; added to used.
std::string FreshHexId(std::set<unsigned long>& used, unsigned long limit);
// Whether a content type is XML the importer parses and rewrites.
bool IsXmlContentType(const std::string& contentType);

}  // namespace tessary::docx::import
