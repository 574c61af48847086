/*
 * Makes imported markup valid in its target part. It copies onto the target part's root the master
 * root's namespace declarations for the prefixes the imported markup uses. It also extends the
 * target's mc:Ignorable list with those of the master's ignorable prefixes. UsedPrefixes gathers
 * prefixes from element and attribute names and from markup-compatibility attributes whose values
 * list prefixes. The compatibility namespace is found by URI, not assumed to be mc, and is
 * declared when missing. The context overload runs this for every imported content and definition.
 */
#include "engine/docx/import/ImportNamespaces.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "engine/docx/OoxmlNames.h"
#include "engine/docx/import/ImportXml.h"

namespace tessary::docx::import {
namespace {

constexpr std::string_view kCompatibilityNs = ooxml::kMarkupCompatibilityNs;

std::vector<std::string> Tokens(const char* text) {
    std::istringstream stream(text);
    std::vector<std::string> tokens;
    for (std::string token; stream >> token;) tokens.push_back(token);
    return tokens;
}

bool NamesPrefixes(std::string_view attribute) {
    // For an unprefixed name find gives npos, and npos + 1 wraps to 0, so both "Ignorable" and
    // "mc:Ignorable" yield Ignorable.
    std::string_view local = attribute.substr(attribute.find(':') + 1);
    return local == "Ignorable" || local == "Requires" || local == "ProcessContent" ||
           local == "MustUnderstand";
}

std::set<std::string> UsedPrefixes(pugi::xml_node root) {
    std::set<std::string> used;
    WalkElements(root, [&](pugi::xml_node node) {
        used.emplace(PrefixOf(node.name()));
        for (pugi::xml_attribute attr : node.attributes()) {
            std::string_view name = attr.name();
            // Declarations name prefixes without using them; counting them would copy every
            // declaration.
            if (name.starts_with("xmlns")) continue;
            used.emplace(PrefixOf(name));
            if (NamesPrefixes(name))
                for (const auto& token : Tokens(attr.value()))
                    used.emplace(token.substr(0, token.find(':')));
        }
    });
    return used;
}

// The prefix root binds to uri, "" when it binds none.
std::string PrefixBoundTo(pugi::xml_node root, std::string_view uri) {
    for (pugi::xml_attribute attr : root.attributes()) {
        std::string_view name = attr.name();
        // Only prefixed declarations count, so a default xmlns binding is never returned; dropping
        // the six characters of "xmlns:" leaves the prefix.
        if (name.starts_with("xmlns:") && attr.value() == uri) return std::string(name.substr(6));
    }
    return "";
}

// root's Ignorable attribute, under whatever prefix root gives the compatibility namespace.
pugi::xml_attribute IgnorableOf(pugi::xml_node root) {
    std::string prefix = PrefixBoundTo(root, kCompatibilityNs);
    return prefix.empty() ? pugi::xml_attribute() : root.attribute((prefix + ":Ignorable").c_str());
}

// The prefix targetRoot binds to the compatibility namespace, declared first when needed.
std::string CompatibilityPrefix(pugi::xml_node targetRoot) {
    if (std::string prefix = PrefixBoundTo(targetRoot, kCompatibilityNs); !prefix.empty())
        return prefix;
    std::string prefix = "mc";
    // Tries mc, mc1, mc2 and so on until a prefix is not declared on the root, so an mc bound to
    // another URI is not reused.
    for (int suffix = 1; targetRoot.attribute(("xmlns:" + prefix).c_str()); ++suffix)
        prefix = "mc" + std::to_string(suffix);
    targetRoot.append_attribute(("xmlns:" + prefix).c_str()) =
        std::string(kCompatibilityNs).c_str();
    return prefix;
}

void MakeIgnorable(pugi::xml_node targetRoot, const std::vector<std::string>& prefixes) {
    if (prefixes.empty()) return;
    std::string name = CompatibilityPrefix(targetRoot) + ":Ignorable";
    pugi::xml_attribute ignorable = targetRoot.attribute(name.c_str());
    // Created with an empty value when the target has no Ignorable, then filled below.
    if (!ignorable) ignorable = targetRoot.append_attribute(name.c_str());
    auto present = Tokens(ignorable.value());
    std::string value = ignorable.value();
    // Listed prefixes stay as they are and new ones are appended with one space: "w14 w15" plus
    // w15 and wp14 gives "w14 w15 wp14".
    for (const auto& prefix : prefixes)
        if (std::find(present.begin(), present.end(), prefix) == present.end())
            value += (value.empty() ? "" : " ") + prefix;
    ignorable.set_value(value.c_str());
}

}  // namespace

void DeclareNamespaces(pugi::xml_node targetRoot, pugi::xml_node masterRoot,
                       pugi::xml_node usedIn) {
    auto used = UsedPrefixes(usedIn);
    for (pugi::xml_attribute attr : masterRoot.attributes()) {
        std::string_view name = attr.name();
        // A prefix the target root already declares keeps the target's binding; only undeclared
        // ones are added.
        if (name.starts_with("xmlns:") && used.count(std::string(name.substr(6))) &&
            !targetRoot.attribute(attr.name()))
            targetRoot.append_attribute(attr.name()) = attr.value();
    }
    std::vector<std::string> ignorable;
    // Only prefixes that are used and now declared on the target root are made ignorable.
    for (const auto& prefix : Tokens(IgnorableOf(masterRoot).value()))
        if (used.count(prefix) && targetRoot.attribute(("xmlns:" + prefix).c_str()))
            ignorable.push_back(prefix);
    MakeIgnorable(targetRoot, ignorable);
}

void DeclareNamespaces(Context& context) {
    for (const auto* list : {&context.contents, &context.definitions})
        for (const auto& content : *list) {
            pugi::xml_node targetRoot = context.target.Xml(content.targetPart).document_element();
            // An imported root that is the target part's document element is skipped: declarations
            // are added only to a root above the imported markup.
            if (targetRoot == content.root) continue;
            DeclareNamespaces(targetRoot, context.master.Xml(content.masterPart).document_element(),
                              content.root);
        }
}

}  // namespace tessary::docx::import
