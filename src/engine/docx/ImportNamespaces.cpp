/*
 * Makes sure every namespace prefix used by content copied from a master is declared on the root
 * of the target part that receives it. It gathers the prefixes the copied elements and attributes
 * use, including prefixes listed inside markup-compatibility attributes. It then copies the
 * matching xmlns declarations from the master root where the target lacks them, and adds to the
 * target's mc:Ignorable those prefixes the master had marked ignorable. A declaration the target
 * already has is never replaced, so the target's own binding wins.
 */
#include "engine/docx/ImportNamespaces.h"

#include <set>
#include <sstream>

#include "engine/docx/ImportXml.h"

namespace tessary::docx::import {
namespace {

// Splits on whitespace, because these attributes list prefixes separated by spaces; an empty or
// all-space value gives no tokens.
std::vector<std::string> Tokens(const char* text) {
    std::istringstream stream(text);
    std::vector<std::string> tokens;
    for (std::string token; stream >> token;) tokens.push_back(token);
    return tokens;
}

// These attributes carry prefixes in their values, not only in their names, so the prefixes they
// list count as used too.
bool NamesPrefixes(std::string_view attribute) {
    return attribute == "mc:Ignorable" || attribute == "Requires" ||
           attribute == "mc:ProcessContent" || attribute == "mc:MustUnderstand";
}

std::set<std::string> UsedPrefixes(pugi::xml_node root) {
    std::set<std::string> used;
    WalkElements(root, [&](pugi::xml_node node) {
        used.emplace(PrefixOf(node.name()));
        for (pugi::xml_attribute attr : node.attributes()) {
            std::string_view name = attr.name();
            // Declarations are skipped so that declaring a prefix alone does not make it count as
            // used.
            if (name.starts_with("xmlns")) continue;
            used.emplace(PrefixOf(name));
            // A token of the form prefix:Name contributes its prefix; a bare token is itself a
            // prefix.
            if (NamesPrefixes(name))
                for (const auto& token : Tokens(attr.value()))
                    used.emplace(token.find(':') == std::string::npos
                                     ? token
                                     : token.substr(0, token.find(':')));
        }
    });
    return used;
}

// Appends only prefixes not already listed, keeping the existing value and its order; an absent
// attribute is created empty first.
void MakeIgnorable(pugi::xml_node targetRoot, const std::vector<std::string>& prefixes) {
    if (prefixes.empty()) return;
    pugi::xml_attribute ignorable = targetRoot.attribute("mc:Ignorable");
    if (!ignorable) ignorable = targetRoot.append_attribute("mc:Ignorable");
    auto present = Tokens(ignorable.value());
    std::string value = ignorable.value();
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
        // substr(6) drops "xmlns:", so only prefixed declarations are copied, never a plain
        // default xmlns.
        if (name.starts_with("xmlns:") && used.count(std::string(name.substr(6))) &&
            !targetRoot.attribute(attr.name()))
            targetRoot.append_attribute(attr.name()) = attr.value();
    }
    std::vector<std::string> ignorable;
    // A prefix becomes ignorable in the target only if the master marked it so, the copied content
    // uses it, and the target now declares it.
    for (const auto& prefix : Tokens(masterRoot.attribute("mc:Ignorable").value()))
        if (used.count(prefix) && targetRoot.attribute(("xmlns:" + prefix).c_str()))
            ignorable.push_back(prefix);
    // mc:Ignorable needs the mc prefix itself declared, so the target borrows the master's binding
    // when it has none.
    if (!ignorable.empty() && !targetRoot.attribute("xmlns:mc"))
        targetRoot.append_attribute("xmlns:mc") = masterRoot.attribute("xmlns:mc").value();
    MakeIgnorable(targetRoot, ignorable);
}

void DeclareNamespaces(Context& context) {
    for (const auto& content : context.contents) {
        pugi::xml_node targetRoot = context.target.Xml(content.targetPart).document_element();
        if (targetRoot == content.root) continue;
        DeclareNamespaces(targetRoot, context.master.Xml(content.masterPart).document_element(),
                          content.root);
    }
}

}  // namespace tessary::docx::import
