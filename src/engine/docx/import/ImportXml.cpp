/*
 * Small tree-walking, naming and id helpers shared across the importer.
 */
#include "engine/docx/import/ImportXml.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tessary::docx::import {

std::string FreshHexId(std::set<unsigned long>& used, unsigned long limit) {
    static constexpr unsigned long kStep = 0x2545F491UL;
    // The start depends only on how many ids are used, and each step adds kStep modulo limit, so
    // the same used set always yields the same id.
    for (unsigned long value = (used.size() * kStep + 0x1000) % limit;;
         value = (value + kStep) % limit) {
        // insert both tests the value and claims it; 0 is never returned.
        if (value != 0 && used.insert(value).second) {
            char text[9];
            std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));  // value < 2^32
            return text;
        }
    }
}

void WalkElements(pugi::xml_node root, const std::function<void(pugi::xml_node)>& visit) {
    // Text and other non-element nodes are not visited, and neither is a document node passed as
    // root.
    if (root.type() != pugi::node_element) return;
    visit(root);
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        WalkElements(child, visit);
}

void ForEachNamed(pugi::xml_node root, const char* name,
                  const std::function<void(pugi::xml_node)>& visit) {
    // Collected first so that visit may remove or move found nodes without disturbing the walk.
    std::vector<pugi::xml_node> found;
    WalkElements(root, [&](pugi::xml_node node) {
        if (std::strcmp(node.name(), name) == 0) found.push_back(node);
    });
    for (pugi::xml_node node : found) visit(node);
}

std::string_view PrefixOf(std::string_view qualifiedName) {
    auto colon = qualifiedName.find(':');
    // "xmlns:r" gives "xmlns", and an unprefixed "val" gives "".
    return colon == std::string_view::npos ? std::string_view() : qualifiedName.substr(0, colon);
}

std::string ToLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

long long MaxIntAttribute(pugi::xml_node root, const char* name, const char* attr,
                          long long floor) {
    long long max = floor;
    WalkElements(root, [&](pugi::xml_node node) {
        if (std::strcmp(node.name(), name) == 0)
            max = std::max(max, node.attribute(attr).as_llong(floor));
    });
    return max;
}

bool IsXmlContentType(const std::string& contentType) {
    auto endsWith = [&](std::string_view suffix) {
        return contentType.size() >= suffix.size() &&
               contentType.compare(contentType.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // Any +xml suffix counts, so "image/svg+xml" is also parsed as XML.
    return endsWith("+xml") || contentType == "application/xml" || contentType == "text/xml";
}

}  // namespace tessary::docx::import
