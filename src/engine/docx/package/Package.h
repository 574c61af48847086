#pragma once

// An OOXML package: the zip, its parts, content types and relationships. Parts that are
// never changed are written back byte for byte, their compressed data copied raw; parts whose
// XML is changed are re-serialized from their tree.

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace tessary::docx {

struct Relationship {
    std::string id;
    std::string type;    // full relationship type URI
    std::string target;  // as written in the .rels part
    bool external = false;
};

class Package;
class SaveFileSystem;
class DurableSaves;

// The relationships of one source part (or of the package itself, source "").
class Relationships {
public:
    Relationships(Package& package, std::string sourcePart);
    std::vector<Relationship> All() const;
    const Relationship* ById(const std::string& id) const;
    // The part name a relationship points to ("word/media/image1.png"), for internal ones.
    std::string ResolveTarget(const Relationship& rel) const;
    // Adds a relationship with a fresh id and returns that id. For an internal target,
    // partName is the absolute part name; the target is written relative to the source.
    std::string Add(const std::string& type, const std::string& partNameOrUrl, bool external);

private:
    Package& package_;
    std::string source_;
    mutable std::vector<Relationship> found_;  // what ById's pointer points into
};

class Package {
public:
    // Opens a package. Raises Failure with a description a user understands for every bad
    // input (missing, folder, empty, not a zip, OLE .doc or encrypted, Strict, no Word
    // document, damaged zip, zip bomb).
    static std::unique_ptr<Package> Open(const std::string& path);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // The main document part, found through _rels/.rels ("word/document.xml" usually).
    const std::string& MainPartName() const;
    // The content type of the main part (document, macro-enabled document, template...).
    std::string MainContentType() const;

    bool HasPart(const std::string& name) const;
    std::vector<std::string> PartNames() const;
    // The inflated bytes of a part. Raises Failure when it is missing or too large.
    std::string ReadPart(const std::string& name) const;
    // The parsed XML of a part, parsed once. Raises Failure on malformed XML or a DOCTYPE.
    pugi::xml_document& Xml(const std::string& name);
    const pugi::xml_document& Xml(const std::string& name) const;
    // A new, empty XML part (replacing any), to be filled by the caller.
    pugi::xml_document& CreateXml(const std::string& name, const std::string& contentType);
    // Re-serialize this part's tree on save.
    void MarkChanged(const std::string& name);
    // Adds or replaces a part with raw bytes.
    void WritePart(const std::string& name, std::string bytes, const std::string& contentType);
    // A part name not used yet, derived from desired ("word/media/image1.png" ->
    // "word/media/image2.png" when taken).
    std::string UniquePartName(const std::string& desired) const;

    std::string ContentType(const std::string& partName) const;
    void SetContentType(const std::string& partName, const std::string& contentType);

    Relationships Rels(const std::string& sourcePart);
    // The .rels part name of a source part ("word/_rels/document.xml.rels").
    static std::string RelsPartName(const std::string& sourcePart);

    // Writes the package to path through a temporary file in the same folder, renamed over
    // path only when complete. Raises Failure; the destination is then as it was.
    void Save(const std::string& path) const;
    // The same through the given file system (tests make it fail).
    void Save(const std::string& path, SaveFileSystem& fileSystem) const;
    // The same, put in place by the next commit of saves.
    void Save(const std::string& path, DurableSaves& saves) const;
    // Inflates every stored part once, checking its size and CRC. Raises Failure for a
    // damaged part.
    void VerifyParts() const;
    // The package's bytes as Save writes them.
    std::string SaveToBytes() const;

private:
    Package();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tessary::docx
