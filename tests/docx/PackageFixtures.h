#pragma once

// Small packages written byte by byte for the package tests: zips with any entries, a
// minimal Word package, and OLE compound files as legacy and encrypted documents are.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tessary::test {

struct ZipPart {
    std::string name;
    std::string bytes;
    bool stored = false;  // written without compression
};

void WriteZipFile(const std::filesystem::path& path, const std::vector<ZipPart>& parts);

inline constexpr const char* kDocumentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";

// [Content_Types].xml, _rels/.rels and word/document.xml holding body.
std::vector<ZipPart> MinimalWordParts(const std::string& mainContentType = kDocumentType,
                                      const std::string& body = "<w:p/>");
std::string DocumentXml(const std::string& body);

// An OLE compound file whose directory holds the given stream names.
std::string CompoundFileWithStreams(const std::vector<std::u16string>& names);

// An entry as stored in the archive: method, CRC and compressed bytes.
struct RawEntry {
    int method = 0;
    std::uint32_t crc = 0;
    std::string compressed;
    bool operator==(const RawEntry&) const = default;
};
std::map<std::string, RawEntry> RawEntries(const std::filesystem::path& path);
// Every entry inflated by libzip itself (zlib, its CRC checked); throws when one fails.
std::map<std::string, std::string> InflatedEntries(const std::filesystem::path& path);
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace tessary::test

namespace tessary::test {
// Rewrites the inflated size that the local and central headers of entry declare.
void PatchDeclaredSize(std::string& zipBytes, const std::string& entry, std::uint32_t size);
}  // namespace tessary::test
