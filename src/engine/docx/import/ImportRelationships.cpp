/*
 * Copies master parts into the target package along the relationships that reach them.
 * RemapRelationships walks imported markup and turns each relationship-id attribute into an id
 * among the target part's relationships, using CopyRel and CopyPart to copy the part it points to.
 * Copied XML parts are remapped in turn, so copying recurses through every part reached. Context
 * holds the shared state: copiedRels and copiedParts memoize results so each master relationship
 * and part is copied once per target, and mediaByHash lets identical binary parts share one target
 * part.
 */
#include "engine/docx/import/ImportRelationships.h"

#include <cctype>
#include <cstring>
#include <set>

#include "engine/docx/import/ImportXml.h"
#include "engine/docx/package/PackageXml.h"
#include "shell/Failure.h"

namespace tessary::docx::import {
namespace {

// The folder of a part name, with its trailing slash: "word/document.xml" gives "word/", and a
// name without a slash gives "", so targets of package-level relationships resolve from the root.
std::string FolderOf(const std::string& part) {
    auto slash = part.rfind('/');
    return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

// Replaces each %XX with the byte it encodes ("a%20b" gives "a b"); a % not followed by two hex
// digits is copied unchanged.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(text[i + 1]) &&
            std::isxdigit(text[i + 2])) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Resolves "." and ".." and drops empty segments, so "word/../media//a.png" gives "media/a.png"; a
// leading slash is lost and a ".." above the root is ignored.
std::string Normalized(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = 0;
    // Uses <= rather than < so the segment after the last slash is taken too, even when it is
    // empty.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string joined;
    for (const auto& segment : segments) joined += (joined.empty() ? "" : "/") + segment;
    return joined;
}

// The attribute prefixes bound to the relationships namespace in a part.
std::set<std::string> RelPrefixes(const pugi::xml_node partRoot) {
    // "r" is included even when no element of the part declares it.
    std::set<std::string> prefixes{"r"};
    WalkElements(partRoot, [&](pugi::xml_node node) {
        for (pugi::xml_attribute attr : node.attributes()) {
            std::string_view name = attr.name();
            if (name.starts_with("xmlns:") && std::strcmp(attr.value(), kRelationshipsNs) == 0)
                prefixes.emplace(name.substr(6));
        }
    });
    return prefixes;
}

// o:relid counts whatever its prefix is bound to; otherwise only prefixed attributes whose prefix
// is bound to the relationships namespace count, and never the xmlns declarations themselves.
bool IsRelReference(const pugi::xml_attribute attr, const std::set<std::string>& prefixes) {
    std::string_view name = attr.name();
    if (name == "o:relid") return true;
    auto prefix = PrefixOf(name);
    return !prefix.empty() && prefix != "xmlns" && prefixes.count(std::string(prefix));
}

// Linear search in which the first relationship with a duplicated id wins; null when the id is
// absent.
const Relationship* FindRel(const std::vector<Relationship>& rels, const std::string& id) {
    for (const auto& rel : rels)
        if (rel.id == id) return &rel;
    return nullptr;
}

// The target relationship id for a master relationship, copying it on first use.
std::string CopyRel(Context& context, const std::string& masterSource, const Relationship& rel,
                    const std::string& targetSource) {
    // Keyed by source, id and target part, so a relationship referenced many times from one master
    // part into one target part yields one target relationship, while a copy into another target
    // part gets its own.
    auto key = std::make_tuple(masterSource, rel.id, targetSource);
    if (auto found = context.copiedRels.find(key); found != context.copiedRels.end())
        return found->second;
    std::string id;
    // External targets are carried verbatim; internal ones copy the part first and point at its
    // target name.
    if (rel.external) {
        id = context.target.Rels(targetSource).Add(rel.type, rel.target, true);
    } else {
        std::string part = CopyPart(context, ResolvePartName(masterSource, rel.target), rel.type);
        // When the part cannot be copied, id stays "" and that empty result is memoized too, so
        // every reference to it is dropped.
        if (!part.empty()) id = context.target.Rels(targetSource).Add(rel.type, part, false);
    }
    return context.copiedRels[key] = id;
}

void RemapAttributes(Context& context, pugi::xml_node root, const std::string& masterSource,
                     const std::string& targetSource) {
    auto rels = MasterRels(context.master, masterSource);
    // Prefixes come from the whole master part rather than from root, so declarations above root
    // still count.
    auto prefixes = RelPrefixes(context.master.Xml(masterSource).document_element());
    WalkElements(root, [&](pugi::xml_node node) {
        // next is read first because remove_attribute below would invalidate attr.
        for (pugi::xml_attribute attr = node.first_attribute(); attr;) {
            pugi::xml_attribute next = attr.next_attribute();
            // A dsp:dataModelExt relId names a relationship of the main document rather than of
            // the part holding it, so it resolves against masterMain and is copied onto
            // targetMain.
            bool mainRel = std::strcmp(node.name(), "dsp:dataModelExt") == 0 &&
                           std::strcmp(attr.name(), "relId") == 0;
            if (mainRel || IsRelReference(attr, prefixes)) {
                const std::string& source = mainRel ? context.masterMain : masterSource;
                const auto& sourceRels = mainRel ? MasterRels(context.master, source) : rels;
                const Relationship* rel = FindRel(sourceRels, attr.value());
                std::string id = rel ? CopyRel(context, source, *rel,
                                               mainRel ? context.targetMain : targetSource)
                                     : "";
                // An unknown id, or one whose part could not be copied, removes the attribute
                // instead of leaving a dangling reference.
                if (id.empty())
                    node.remove_attribute(attr);
                else
                    attr.set_value(id.c_str());
            }
            attr = next;
        }
    });
}

// A target part with the same bytes and content type, "" when there is none.
std::string IdenticalTargetPart(Context& context, const std::string& bytes,
                                const std::string& contentType) {
    // Built once per context by hashing every existing word/media/ part of the target; later
    // copies register themselves in CopyBinaryPart.
    if (!context.mediaIndexed) {
        for (const auto& name : context.target.PartNames())
            if (name.starts_with("word/media/"))
                context.mediaByHash.emplace(std::hash<std::string>{}(context.target.ReadPart(name)),
                                            name);
        context.mediaIndexed = true;
    }
    auto [first, last] = context.mediaByHash.equal_range(std::hash<std::string>{}(bytes));
    // Hashes can collide, so a match also needs an equal content type and equal bytes.
    for (auto it = first; it != last; ++it)
        if (context.target.ContentType(it->second) == contentType &&
            context.target.ReadPart(it->second) == bytes)
            return it->second;
    return "";
}

std::string CopyBinaryPart(Context& context, const std::string& masterPart,
                           const std::string& contentType) {
    std::string bytes = context.master.ReadPart(masterPart);
    // Identical bytes already in the target, whether original or copied earlier in this import,
    // are reused instead of written twice.
    std::string name = IdenticalTargetPart(context, bytes, contentType);
    if (!name.empty()) return name;
    name = context.target.UniquePartName(masterPart);
    size_t hash = std::hash<std::string>{}(bytes);
    context.target.WritePart(name, std::move(bytes), contentType);
    // Registered so later identical parts find it, since the index is not rebuilt once
    // mediaIndexed is set.
    context.mediaByHash.emplace(hash, name);
    return name;
}

// Headers and footers are handed to context.Add like the body instead of being remapped here.
bool IsWordStory(const std::string& relType) {
    return relType == std::string(kOfficeRelType) + "header" ||
           relType == std::string(kOfficeRelType) + "footer";
}

// Relationships a copied part holds without referring to them in its markup (a chart's
// style and colours) come along too.
void CopyRemainingRels(Context& context, const std::string& masterPart,
                       const std::string& targetPart) {
    // CopyRel memoizes, so relationships the markup remap already copied keep their ids and only
    // the unreferenced ones are added.
    for (const auto& rel : MasterRels(context.master, masterPart))
        CopyRel(context, masterPart, rel, targetPart);
}

std::string CopyXmlPart(Context& context, const std::string& masterPart,
                        const std::string& contentType, const std::string& relType) {
    std::string name = context.target.UniquePartName(masterPart);
    // Recorded before the content is remapped, so a relationship cycle leading back to masterPart
    // finds this name in CopyPart instead of copying the part again.
    context.copiedParts[masterPart] = name;
    pugi::xml_document& copy = context.target.CreateXml(name, contentType);
    // Skips the XML declaration but keeps other top-level nodes.
    for (pugi::xml_node child : context.master.Xml(masterPart).children())
        if (child.type() != pugi::node_declaration) copy.append_copy(child);
    context.target.MarkChanged(name);
    ImportedContent content{copy.document_element(), masterPart, name};
    if (IsWordStory(relType))
        context.Add(content);
    else
        RemapRelationships(context, content);
    // Runs after the markup remap so the referenced relationships keep the ids the markup was
    // given.
    CopyRemainingRels(context, masterPart, name);
    return name;
}

}  // namespace

std::vector<Relationship> MasterRels(const Package& master, const std::string& source) {
    std::vector<Relationship> rels;
    std::string relsPart = Package::RelsPartName(source);
    // A part with no relationships part yields an empty list.
    if (!master.HasPart(relsPart)) return rels;
    for (pugi::xml_node node :
         ChildrenNamed(master.Xml(relsPart).document_element(), "Relationship")) {
        // Missing attributes read as empty strings; only TargetMode="External" marks a target
        // external.
        rels.push_back({node.attribute("Id").value(), node.attribute("Type").value(),
                        node.attribute("Target").value(),
                        std::strcmp(node.attribute("TargetMode").value(), "External") == 0});
    }
    return rels;
}

std::string ResolvePartName(const std::string& source, const std::string& target) {
    // Source "word/document.xml" with target "media/a%20b.png" gives "word/media/a b.png", while
    // "/word/x.xml" ignores source and gives "word/x.xml".
    std::string decoded = PercentDecoded(target);
    if (decoded.starts_with("/")) return Normalized(decoded);
    return Normalized(FolderOf(source) + decoded);
}

void RemapRelationships(Context& context, const ImportedContent& content) {
    RemapAttributes(context, content.root, content.masterPart, content.targetPart);
}

// Some producers label a part XML that is not (an alt-chunk holding a whole package, say);
// such a part is carried over byte for byte, as Word keeps it.
static bool ParsesAsXml(const Package& master, const std::string& part) {
    try {
        // master.Xml raises Failure when the part does not parse, and that alone decides the
        // answer.
        master.Xml(part);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

std::string CopyPart(Context& context, const std::string& masterPart, const std::string& relType) {
    // Memoized per master part, whatever relType a later request carries.
    if (auto found = context.copiedParts.find(masterPart); found != context.copiedParts.end())
        return found->second;
    if (!context.master.HasPart(masterPart)) return "";
    std::string contentType = context.master.ContentType(masterPart);
    // A part with no content type is copied as opaque bytes.
    if (contentType.empty()) contentType = "application/octet-stream";
    // XML content types that fail to parse take the binary path; CopyXmlPart records copiedParts
    // itself before it recurses.
    if (IsXmlContentType(contentType) && ParsesAsXml(context.master, masterPart))
        return CopyXmlPart(context, masterPart, contentType, relType);
    return context.copiedParts[masterPart] = CopyBinaryPart(context, masterPart, contentType);
}

}  // namespace tessary::docx::import
