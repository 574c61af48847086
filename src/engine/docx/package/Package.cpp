/*
 * Opens a Word package and keeps a record for each of its parts, then saves it again with only the
 * edited parts rewritten. Open reads the file, turns each zip entry into a PartState keyed by
 * PartKey and checks the sizes each entry declares. It then finds the main part through
 * _rels/.rels and checks that part's content type. A part holds its original zip entry until it is
 * read. Bytes uses replacement bytes first, then a changed tree re-serialized, and otherwise
 * inflates the entry; Xml parses a part once and caches the tree. CreateXml and WritePart add or
 * replace parts and declare their types in [Content_Types].xml, which is itself a part edited
 * through Xml. SaveToBytes walks the parts in the order they were added and copies unchanged
 * entries raw.
 */
#include "engine/docx/package/Package.h"

#include <optional>
#include <unordered_map>

#include "engine/docx/OoxmlNames.h"
#include "engine/docx/package/PackageContentTypes.h"
#include "engine/docx/package/PackageFile.h"
#include "engine/docx/package/PackageFileSystem.h"
#include "engine/docx/package/PackageNames.h"
#include "engine/docx/package/PackageXml.h"
#include "engine/docx/package/PackageZip.h"
#include "shell/Failure.h"

namespace tessary::docx {
namespace {

// The package-level relationships part: RelsPartName returns it for the source "", and Open
// refuses a package without it.
constexpr const char* kPackageRelsPart = "_rels/.rels";

// One part's state: a part read from the zip has an entry, and a part added by CreateXml or
// WritePart has none.
struct PartState {
    std::string name;
    std::optional<ZipEntry> entry;            // where the original bytes are
    std::unique_ptr<pugi::xml_document> xml;  // parsed on demand
    std::optional<std::string> bytes;         // replacement bytes
    // SaveToBytes rewrites a changed part from Bytes; an unchanged part with an entry is copied
    // raw.
    bool changed = false;
    bool verified = false;  // its stored data inflated once with size and CRC checked
};

}  // namespace

struct Package::Impl {
    std::string displayName;
    std::unique_ptr<ZipReader> zip;
    // Part names in the order they were first added, so saved entries keep the original zip order
    // and new parts follow; PartNames returns a copy of it.
    std::vector<std::string> order;
    // Two names with the same PartKey share one state, and the name kept is the first one added.
    std::unordered_map<std::string, PartState> parts;  // by PartKey
    std::string mainPart;
    // Running total of every inflation, never reset: reading the same part twice counts twice
    // against kMaxPackageSize.
    std::uint64_t inflated = 0;

    // Pointers into the unordered_map stay valid when later parts are inserted.
    PartState* Find(const std::string& name) {
        auto it = parts.find(PartKey(name));
        return it == parts.end() ? nullptr : &it->second;
    }

    PartState& Get(const std::string& name) {
        PartState* part = Find(name);
        if (!part) throw Failure(displayName + " has no part " + name + ".");
        return *part;
    }

    // On an existing key, returns the state unchanged, so callers must reset what they replace:
    // CreateXml drops bytes and WritePart drops xml.
    PartState& Add(const std::string& name) {
        auto [it, added] = parts.try_emplace(PartKey(name));
        if (added) {
            it->second.name = name;
            order.push_back(name);
        }
        return it->second;
    }

    // kMaxPartSize bounds one part; the running total bounds all parts together.
    std::string Inflate(const ZipEntry& entry) {
        std::string bytes = zip->Read(entry, kMaxPartSize);
        inflated += bytes.size();
        if (inflated > kMaxPackageSize) {
            throw Failure(displayName +
                          " is refused: its parts inflate to more than any real document "
                          "holds (a zip bomb).");
        }
        return bytes;
    }

    // Replacement bytes win over a changed tree, and only then is the stored entry inflated. A
    // part marked changed that was never parsed falls through and inflates its original data.
    std::string Bytes(PartState& part) {
        if (part.bytes) return *part.bytes;
        if (part.changed && part.xml) return SerializePartXml(*part.xml);
        // Inflating checks the stored data, so SaveToBytes and VerifyParts need not check this
        // part again.
        part.verified = true;
        return Inflate(*part.entry);
    }

    // The tree is stored only after parsing succeeds. Edits to it reach the saved file only once
    // the part is marked changed.
    pugi::xml_document& Xml(PartState& part) {
        if (!part.xml) {
            auto doc = std::make_unique<pugi::xml_document>();
            ParsePartXml(*doc, Bytes(part), part.name, displayName);
            part.xml = std::move(doc);
        }
        return *part.xml;
    }
};

Package::Package() : impl_(std::make_unique<Impl>()) {}
Package::~Package() = default;

const std::string& Package::MainPartName() const { return impl_->mainPart; }

// The first call parses [Content_Types].xml and caches it.
std::string Package::MainContentType() const { return ContentType(impl_->mainPart); }

bool Package::HasPart(const std::string& name) const { return impl_->Find(name) != nullptr; }

std::vector<std::string> Package::PartNames() const { return impl_->order; }

// Inflated bytes are not cached, so each read of an unchanged part inflates again and adds to the
// package's total.
std::string Package::ReadPart(const std::string& name) const {
    return impl_->Bytes(impl_->Get(name));
}

pugi::xml_document& Package::Xml(const std::string& name) { return impl_->Xml(impl_->Get(name)); }

// Const only in name: it still parses and caches through impl_.
const pugi::xml_document& Package::Xml(const std::string& name) const {
    return impl_->Xml(impl_->Get(name));
}

// An existing part is reused with its entry kept; setting changed makes SaveToBytes write the new
// tree in its place.
pugi::xml_document& Package::CreateXml(const std::string& name, const std::string& contentType) {
    PartState& part = impl_->Add(name);
    part.bytes.reset();
    part.xml = std::make_unique<pugi::xml_document>();
    pugi::xml_node declaration = part.xml->append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    declaration.append_attribute("standalone").set_value("yes");
    part.changed = true;
    SetContentType(name, contentType);
    return *part.xml;
}

void Package::MarkChanged(const std::string& name) { impl_->Get(name).changed = true; }

// The old tree is dropped so that a later Xml call parses these bytes.
void Package::WritePart(const std::string& name, std::string bytes,
                        const std::string& contentType) {
    PartState& part = impl_->Add(name);
    part.xml.reset();
    part.bytes = std::move(bytes);
    part.changed = true;
    SetContentType(name, contentType);
}

// Tries desired, then NumberedName(desired, 1), 2 and so on, and returns the first name no part
// has.
std::string Package::UniquePartName(const std::string& desired) const {
    if (!HasPart(desired)) return desired;
    for (int number = 1;; ++number) {
        std::string candidate = NumberedName(desired, number);
        if (!HasPart(candidate)) return candidate;
    }
}

// Returns "" when neither an Override nor a Default declares a type.
std::string Package::ContentType(const std::string& partName) const {
    return LookupContentType(Xml(kContentTypesPart), partName);
}

// The types part is marked changed only when the declaration edits it, so an unchanged types part
// is still copied raw.
void Package::SetContentType(const std::string& partName, const std::string& contentType) {
    if (DeclareContentType(Xml(kContentTypesPart), partName, contentType)) {
        MarkChanged(kContentTypesPart);
    }
}

// The returned object holds a reference to this package and must not outlive it.
Relationships Package::Rels(const std::string& sourcePart) { return {*this, sourcePart}; }

// Assuming PartFolder("word/document.xml") is "word/", the rest "document.xml" gives
// "word/_rels/document.xml.rels".
std::string Package::RelsPartName(const std::string& sourcePart) {
    if (sourcePart.empty()) return kPackageRelsPart;
    const std::string folder = PartFolder(sourcePart);
    return folder + "_rels/" + sourcePart.substr(folder.size()) + ".rels";
}

void Package::Save(const std::string& path) const { Save(path, RealFileSystem()); }

// The whole zip is built in memory before the file system is touched, so a failure while building
// it leaves the destination alone.
void Package::Save(const std::string& path, SaveFileSystem& fileSystem) const {
    WriteFileAtomically(path, SaveToBytes(), fileSystem);
}

void Package::Save(const std::string& path, DurableSaves& saves) const {
    saves.Stage(path, SaveToBytes());
}

// New parts have no entry, and parts already inflated were checked then, so both are skipped.
void Package::VerifyParts() const {
    for (const std::string& name : impl_->order) {
        PartState& part = impl_->Get(name);
        if (part.entry && !part.verified) impl_->zip->Verify(*part.entry);
        part.verified = true;
    }
}

// A changed or new part goes in with its bytes and no source index. An unchanged part goes in by
// its entry index with empty bytes, for WriteZip to copy from the reader.
std::string Package::SaveToBytes() const {
    std::vector<ZipOutEntry> entries;
    for (const std::string& name : impl_->order) {
        PartState& part = impl_->Get(name);
        if (part.changed || !part.entry) {
            entries.push_back({name, std::nullopt, impl_->Bytes(part)});
        } else {
            // A raw copy must not carry a corrupt part into the output.
            if (!part.verified) impl_->zip->Verify(*part.entry);
            part.verified = true;
            entries.push_back({name, part.entry->index, {}});
        }
    }
    return WriteZip(*impl_->zip, entries);
}

}  // namespace tessary::docx

namespace tessary::docx {
namespace {

// Relationship types for the main document: the transitional one is followed, and the Strict one
// is refused.
constexpr const char* kOfficeDocumentType = ooxml::kOfficeDocumentRelType;
constexpr const char* kStrictOfficeDocumentType = ooxml::kStrictOfficeDocumentRelType;

// Exact match against the document, template and both macro-enabled types; any other main type is
// refused.
bool IsWordMainContentType(const std::string& type) {
    static const char* const kTypes[] = {
        "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
        "application/vnd.ms-word.document.macroEnabled.main+xml",
        "application/vnd.ms-word.template.macroEnabledTemplate.main+xml"};
    for (const char* known : kTypes) {
        if (type == known) return true;
    }
    return false;
}

[[noreturn]] void RaiseNotWord(const std::string& displayName, const std::string& why) {
    throw Failure(displayName + " is a zip file but not a Word document (" + why + ").");
}

// Scans the package relationships in order. A Strict one met before the first internal
// transitional one throws the Strict failure; external ones are skipped, and the first internal
// transitional one gives the main part.
std::string FindMainPart(Package& package, const std::string& displayName) {
    for (const Relationship& rel : package.Rels("").All()) {
        if (rel.type == kStrictOfficeDocumentType) throw Failure(StrictFailureText(displayName));
        if (rel.type == kOfficeDocumentType && !rel.external) {
            return package.Rels("").ResolveTarget(rel);
        }
    }
    RaiseNotWord(displayName, "it names no main document");
}

}  // namespace

// Checks run cheapest first: the file checks and zip directory, then the sizes each entry
// declares, then the two required parts, then the main part and its type.
std::unique_ptr<Package> Package::Open(const std::string& path) {
    std::unique_ptr<Package> package(new Package());
    Impl& impl = *package->impl_;
    impl.displayName = path;
    impl.zip = std::make_unique<ZipReader>(ReadPackageFile(path), path);
    // Sizes are summed from the zip directory before anything is inflated, so one oversized entry
    // or a large total stops the open early.
    std::uint64_t declared = 0;
    for (ZipEntry& entry : impl.zip->Entries()) {
        declared += entry.size;
        if (entry.size > kMaxPartSize || declared > kMaxPackageSize) {
            throw Failure(path + " is refused: its part " + entry.name +
                          " declares more data than any real document holds (a zip bomb).");
        }
        impl.Add(entry.name).entry = std::move(entry);
    }
    // Both parts must exist before FindMainPart and MainContentType read them through Get, which
    // would otherwise raise a less specific failure.
    if (!package->HasPart(kContentTypesPart)) RaiseNotWord(path, "it has no [Content_Types].xml");
    if (!package->HasPart(kPackageRelsPart)) RaiseNotWord(path, "it has no _rels/.rels");
    impl.mainPart = FindMainPart(*package, path);
    // A relationship may name a target the zip lacks.
    if (!package->HasPart(impl.mainPart)) {
        throw Failure(path + " is damaged: its main document part " + impl.mainPart +
                      " is missing.");
    }
    const std::string type = package->MainContentType();
    if (!IsWordMainContentType(type)) RaiseNotWord(path, "its main part is " + type);
    return package;
}

}  // namespace tessary::docx
