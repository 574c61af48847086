/*
 * Rewrites a parsed part so that its namespaces carry fixed prefixes. UseCanonicalPrefixes first
 * gathers every namespace declaration in the tree. ChoosePrefixes then maps each namespace URI to
 * one prefix: the table's prefix for known namespaces, otherwise the part's first prefix or a
 * fresh nsN. If the declarations already match, nothing more happens. Otherwise a Renamer walks
 * the elements depth-first, with Scopes tracking bindings as originally declared, so each name
 * resolves by the prefix it was read with before it is renamed.
 */
#include "engine/docx/package/PackagePrefixes.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/docx/OoxmlNames.h"

namespace tessary::docx {
namespace {

using PrefixOfUri = std::map<std::string, std::string, std::less<>>;

struct QName {
    std::string_view prefix;  // "" when the name has none
    std::string_view local;
    bool prefixed = false;
};

// Splits at the first colon. The views point into name, so they stay valid only while that string
// does.
QName Split(std::string_view name) {
    const auto colon = name.find(':');
    if (colon == std::string_view::npos) return {"", name, false};
    return {name.substr(0, colon), name.substr(colon + 1), true};
}

const char* CanonicalPrefix(std::string_view uri) {
    for (const auto& known : ooxml::kCanonicalPrefixes) {
        if (uri == known.uri) return known.prefix;
    }
    return nullptr;
}

bool IsDeclaration(std::string_view name) { return name == "xmlns" || name.starts_with("xmlns:"); }

// "" for the default namespace declaration.
std::string_view DeclaredPrefix(std::string_view name) {
    // substr(6) skips "xmlns:"; callers pass only names that IsDeclaration accepted.
    return name == "xmlns" ? std::string_view() : name.substr(6);
}

pugi::xml_node NextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

// Depth-first over the elements below and including root, without recursion (parts may nest
// deeply): enter on the way down, leave on the way up.
template <class Enter, class Leave>
void Walk(pugi::xml_node root, Enter enter, Leave leave) {
    // Each entered element gets exactly one leave, after all its descendants. Siblings of root are
    // never visited, and non-element children such as text and comments are skipped.
    pugi::xml_node node = root;
    for (;;) {
        enter(node);
        if (pugi::xml_node child = NextElement(node.first_child())) {
            node = child;
            continue;
        }
        for (;;) {
            leave(node);
            if (node == root) return;
            if (pugi::xml_node next = NextElement(node.next_sibling())) {
                node = next;
                break;
            }
            node = node.parent();
        }
    }
}

// The namespace declarations in scope while walking a part as it was read.
class Scopes {
public:
    // Pushes each prefix this element declares onto that prefix's stack and records the list, so
    // Leave pops exactly those. Enter and Leave calls must pair the way Walk makes them.
    void Enter(pugi::xml_node node) {
        std::vector<std::string> declared;
        for (pugi::xml_attribute attr : node.attributes()) {
            if (!IsDeclaration(attr.name())) continue;
            std::string prefix(DeclaredPrefix(attr.name()));
            bound_[prefix].emplace_back(attr.value());
            declared.push_back(std::move(prefix));
        }
        pushed_.push_back(std::move(declared));
    }

    void Leave() {
        for (const auto& prefix : pushed_.back()) bound_[prefix].pop_back();
        pushed_.pop_back();
    }

    // The namespace a prefix ("" for the default) stands for here, "" when none.
    std::string_view Resolve(std::string_view prefix) const {
        auto found = bound_.find(prefix);
        return found == bound_.end() || found->second.empty() ? std::string_view()
                                                              : found->second.back();
    }

private:
    // Maps each prefix to the stack of URIs bound to it by the open elements, innermost last.
    std::map<std::string, std::vector<std::string>, std::less<>> bound_;
    // Holds, for each open element, the prefixes it declared.
    std::vector<std::vector<std::string>> pushed_;
};

struct Declaration {
    std::string prefix;
    std::string uri;
};

// Collects every declaration in document order, except those binding the reserved xml prefix. A
// prefix declared on several elements appears once per declaration.
std::vector<Declaration> Declarations(pugi::xml_node root) {
    std::vector<Declaration> all;
    Walk(
        root,
        [&](pugi::xml_node node) {
            for (pugi::xml_attribute attr : node.attributes()) {
                if (IsDeclaration(attr.name()) && DeclaredPrefix(attr.name()) != "xml")
                    all.push_back({std::string(DeclaredPrefix(attr.name())), attr.value()});
            }
        },
        [](pugi::xml_node) {});
    return all;
}

// One prefix per namespace: the usual one for known namespaces, the first one the part gives
// it for others, a fresh one where that clashes.
PrefixOfUri ChoosePrefixes(const std::vector<Declaration>& declarations) {
    PrefixOfUri chosen;
    std::set<std::string, std::less<>> taken;
    // Every declared prefix, including "" for the default, is recorded as taken so that a fresh
    // name never equals one the part uses. Known URIs get their table prefix here.
    for (const auto& [prefix, uri] : declarations) {
        taken.insert(prefix);
        if (const char* canonical = CanonicalPrefix(uri)) chosen[uri] = canonical;
    }
    std::set<std::string, std::less<>> given;  // prefixes chosen so far
    for (const auto& entry : chosen) given.insert(entry.second);
    int fresh = 0;
    for (const auto& [prefix, uri] : declarations) {
        // A default-namespace URI outside the table gets no entry, so its unprefixed names stay
        // unprefixed. A URI that already has a prefix keeps it, so a second prefix for the same
        // namespace is folded into the first.
        if (prefix.empty() || chosen.count(uri)) continue;
        std::string name = prefix;
        // A clash with a prefix already handed out is settled with the next nsN that the part
        // never declares. Example: if the part binds "w" to its own URI and the table also gives
        // "w" to a known namespace, that URI gets "ns0", unless the part declares "ns0".
        while (given.count(name)) {
            do name = "ns" + std::to_string(fresh++);
            while (taken.count(name));
        }
        chosen[uri] = name;
        given.insert(name);
    }
    return chosen;
}

// True only if every prefixed declaration already uses its chosen prefix and no known namespace is
// declared as the default. chosen.at cannot throw here, because ChoosePrefixes gives an entry to
// the URI of every prefixed declaration.
bool AlreadyCanonical(const std::vector<Declaration>& declarations, const PrefixOfUri& chosen) {
    for (const auto& [prefix, uri] : declarations) {
        if (prefix.empty() ? CanonicalPrefix(uri) != nullptr : chosen.at(uri) != prefix)
            return false;
    }
    return true;
}

// Whether an attribute's value lists prefixes (mc:Ignorable="w14 w15", Requires="wps").
bool ListsPrefixes(const QName& elementName, std::string_view elementUri, const QName& name,
                   std::string_view uri) {
    // Prefix lists are recognised by namespace, not by prefix. They are the
    // compatibility-namespace attributes named below, on any element, and the unprefixed Requires
    // on a Choice element of that namespace.
    const std::string_view compatibility = ooxml::kMarkupCompatibilityNs;
    if (uri == compatibility) {
        return name.local == "Ignorable" || name.local == "ProcessContent" ||
               name.local == "MustUnderstand" || name.local == "PreserveElements" ||
               name.local == "PreserveAttributes";
    }
    return !name.prefixed && name.local == "Requires" && elementUri == compatibility &&
           elementName.local == "Choice";
}

class Renamer {
public:
    explicit Renamer(const PrefixOfUri& chosen) : chosen_(chosen) {}

    // Scopes must record this element's declarations before any are renamed. Its own name and
    // attributes then resolve against the part's original prefixes.
    void Enter(pugi::xml_node node) {
        scopes_.Enter(node);
        const std::string original = node.name();  // the views below outlive a rename
        const QName name = Split(original);
        const std::string_view uri = scopes_.Resolve(name.prefix);
        // An unprefixed element in a known default namespace gains the prefix chosen for that
        // namespace. RenameDeclarations then turns the default declaration into a matching
        // prefixed one.
        if (const std::string* prefix = PrefixFor(uri, name.prefixed)) {
            node.set_name((*prefix + ":" + std::string(name.local)).c_str());
        }
        RenameAttributes(node, name, uri);
        RenameDeclarations(node);
    }

    void Leave() { scopes_.Leave(); }

private:
    // The new prefix of a name in uri; nullptr to keep the name (no namespace, the xml
    // namespace, or an unprefixed name in a default namespace the engine does not know).
    const std::string* PrefixFor(std::string_view uri, bool prefixed) const {
        if (uri.empty()) return nullptr;
        // Unprefixed names in a namespace outside the table stay unprefixed, even where the part
        // also binds that URI to a prefix. This matches the default declaration, which
        // RenameDeclarations keeps too.
        if (!prefixed && !CanonicalPrefix(uri)) return nullptr;
        auto found = chosen_.find(uri);
        return found == chosen_.end() ? nullptr : &found->second;
    }

    void RenameAttributes(pugi::xml_node node, const QName& elementName,
                          std::string_view elementUri) {
        std::set<std::string> names;
        // next is taken before the attribute may be removed, so removing it does not break the
        // loop.
        for (pugi::xml_attribute attr = node.first_attribute(); attr;) {
            pugi::xml_attribute next = attr.next_attribute();
            if (!IsDeclaration(attr.name())) {
                const QName name = Split(attr.name());
                const std::string_view uri =
                    name.prefixed && name.prefix != "xml" ? scopes_.Resolve(name.prefix) : "";
                if (ListsPrefixes(elementName, elementUri, name, uri))
                    attr.set_value(RenamedTokens(attr.value()).c_str());
                std::string renamed = attr.name();
                if (const std::string* prefix = PrefixFor(uri, true))
                    renamed = *prefix + ":" + std::string(name.local);
                // Two prefixes for one namespace may name one attribute twice: keep the first.
                if (!names.insert(renamed).second)
                    node.remove_attribute(attr);
                else if (renamed != attr.name())
                    attr.set_name(renamed.c_str());
            }
            attr = next;
        }
    }

    void RenameDeclarations(pugi::xml_node node) {
        // The declarations' old prefixes stay in Scopes, which this method does not touch. A
        // default declaration of a known namespace becomes a prefixed one. When two declarations
        // end with one name, for example xmlns:ns0 and xmlns:w for the same URI, only the first is
        // kept.
        std::set<std::string> names;
        for (pugi::xml_attribute attr = node.first_attribute(); attr;) {
            pugi::xml_attribute next = attr.next_attribute();
            const bool declaration = IsDeclaration(attr.name());
            const std::string_view prefix = declaration ? DeclaredPrefix(attr.name()) : "";
            if (declaration && prefix != "xml") {
                const std::string_view uri = attr.value();
                std::string renamed = attr.name();
                if (const std::string* chosen = PrefixFor(uri, !prefix.empty()))
                    renamed = "xmlns:" + *chosen;
                if (!names.insert(renamed).second)
                    node.remove_attribute(attr);
                else if (renamed != attr.name())
                    attr.set_name(renamed.c_str());
            }
            attr = next;
        }
    }

    // Each whitespace-separated token is a prefix, or a prefix:local pair, resolved in the current
    // scope. With "ns1" bound to a known namespace, "ns1 ns1:foo" gets that namespace's prefix in
    // both places. Tokens that resolve to nothing chosen stay as they are, and the list is
    // rejoined with single spaces.
    std::string RenamedTokens(const char* value) const {
        std::istringstream tokens(value);
        std::string out;
        for (std::string token; tokens >> token;) {
            const auto colon = token.find(':');
            const std::string prefix = token.substr(0, colon);
            if (const std::string* chosen = PrefixFor(scopes_.Resolve(prefix), true))
                token = *chosen + (colon == std::string::npos ? "" : token.substr(colon));
            out += (out.empty() ? "" : " ") + token;
        }
        return out;
    }

    // Refers to the caller's map, which must outlive the Renamer.
    const PrefixOfUri& chosen_;
    Scopes scopes_;
};

}  // namespace

bool UseCanonicalPrefixes(pugi::xml_document& doc) {
    pugi::xml_node root = doc.document_element();
    // A document without a root element has nothing to rename.
    if (!root) return false;
    const std::vector<Declaration> declarations = Declarations(root);
    const PrefixOfUri chosen = ChoosePrefixes(declarations);
    // Parts whose declarations already match are neither walked nor changed.
    if (AlreadyCanonical(declarations, chosen)) return false;
    Renamer renamer(chosen);
    Walk(
        root, [&](pugi::xml_node node) { renamer.Enter(node); },
        [&](pugi::xml_node) { renamer.Leave(); });
    return true;
}

}  // namespace tessary::docx
