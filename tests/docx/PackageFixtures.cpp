/*
 * Hand-built inputs for package tests. It writes zip archives part by part, builds a minimal Word
 * package, makes a small compound file with named streams, and reads an archive's entries either
 * raw or inflated. PatchDeclaredSize edits declared sizes inside zip bytes, and InflatedEntries
 * reads one byte past the declared size so that such a change shows up as an error.
 */
#include "docx/PackageFixtures.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <zip.h>

#include "shell/FsPath.h"

namespace tessary::test {
namespace {

using ZipPtr = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// Writes value little-endian, low byte first: 4096 at offset 56 becomes the bytes 00 10 00 00.
void Put32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void Put16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

// A 128-byte directory entry: the name as UTF-16LE units, then its byte length including a
// terminator at 64. "Root Entry", with 10 units, gives a length of 22.
void PutDirectoryEntry(std::string& bytes, std::size_t offset, const std::u16string& name,
                       char type) {
    for (std::size_t i = 0; i < name.size(); ++i) Put16(bytes, offset + 2 * i, name[i]);
    Put16(bytes, offset + 64, static_cast<std::uint16_t>(2 * (name.size() + 1)));
    bytes[offset + 66] = type;
    Put32(bytes, offset + 116, 0xFFFFFFFE);  // no data
}

}  // namespace

void WriteZipFile(const std::filesystem::path& path, const std::vector<ZipPart>& parts) {
    int error = 0;
    zip_t* archive = zip_open(Utf8Path(path).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("cannot create " + path.string());
    for (const auto& part : parts) {
        // The buffer is not handed to libzip (freep 0), and libzip reads it at zip_close, so parts
        // must stay alive until then, as they do within this call.
        zip_source_t* source = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
        // A repeated name replaces the earlier entry instead of failing.
        zip_int64_t index = zip_file_add(archive, part.name.c_str(), source, ZIP_FL_OVERWRITE);
        // Level 1, unlike libzip's default, so that a re-deflated copy would not match.
        zip_set_file_compression(archive, index, part.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 part.stored ? 0 : 1);
    }
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path.string());
}

std::string DocumentXml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
           "main\"><w:body>" +
           body + "</w:body></w:document>";
}

// Three parts: content types that declare the main part with the given type, the package
// relationship pointing to word/document.xml, and that document.
std::vector<ZipPart> MinimalWordParts(const std::string& mainContentType, const std::string& body) {
    const std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"" +
        mainContentType + "\"/></Types>";
    const std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
        "2006/relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>";
    return {{"[Content_Types].xml", types},
            {"_rels/.rels", rels},
            {"word/document.xml", DocumentXml(body)}};
}

// Three 512-byte sectors follow the header: sector 0 at offset 512 holds the FAT, and sector 1 at
// offset 1024 holds the directory. The directory fits the root entry plus at most three streams,
// so names beyond the third are dropped.
std::string CompoundFileWithStreams(const std::vector<std::u16string>& names) {
    std::string bytes(std::size_t{512} * 3, '\0');
    bytes.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    Put16(bytes, 24, 0x3E);
    Put16(bytes, 26, 3);
    Put16(bytes, 28, 0xFFFE);
    Put16(bytes, 30, 9);  // 512-byte sectors
    Put16(bytes, 32, 6);
    Put32(bytes, 44, 1);  // one FAT sector: sector 0
    Put32(bytes, 48, 1);  // the directory starts at sector 1
    Put32(bytes, 56, 4096);
    Put32(bytes, 60, 0xFFFFFFFE);
    Put32(bytes, 68, 0xFFFFFFFE);
    // Only the first FAT slot in the header is used; the rest are marked free.
    for (std::size_t i = 0; i < 109; ++i) Put32(bytes, 76 + 4 * i, i == 0 ? 0 : 0xFFFFFFFF);
    for (std::size_t i = 0; i < 128; ++i) Put32(bytes, 512 + 4 * i, 0xFFFFFFFF);
    Put32(bytes, 512, 0xFFFFFFFD);      // sector 0 holds the FAT
    Put32(bytes, 512 + 4, 0xFFFFFFFE);  // sector 1, the directory, ends its chain
    PutDirectoryEntry(bytes, 1024, u"Root Entry", 5);
    // Stream entries follow the root at 128-byte steps: 1152, 1280 and 1408.
    for (std::size_t i = 0; i < names.size() && i < 3; ++i) {
        PutDirectoryEntry(bytes, 1024 + 128 * (i + 1), names[i], 2);
    }
    return bytes;
}

std::map<std::string, RawEntry> RawEntries(const std::filesystem::path& path) {
    int error = 0;
    ZipPtr archive(zip_open(Utf8Path(path).c_str(), ZIP_RDONLY, &error), zip_discard);
    if (!archive) throw std::runtime_error("cannot open " + path.string());
    std::map<std::string, RawEntry> entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive.get(), i, 0, &stat);
        // Keyed by name, so a repeated name keeps the last entry read.
        RawEntry& entry = entries[stat.name];
        entry.method = stat.comp_method;
        entry.crc = stat.crc;
        entry.compressed.resize(stat.comp_size);
        // ZIP_FL_COMPRESSED returns the stored bytes without inflating them, so tests can compare
        // compression byte for byte.
        zip_file_t* file = zip_fopen_index(archive.get(), i, ZIP_FL_COMPRESSED);
        zip_fread(file, entry.compressed.data(), stat.comp_size);
        zip_fclose(file);
    }
    return entries;
}

std::map<std::string, std::string> InflatedEntries(const std::filesystem::path& path) {
    int error = 0;
    ZipPtr archive(zip_open(Utf8Path(path).c_str(), ZIP_RDONLY, &error), zip_discard);
    if (!archive) throw std::runtime_error("cannot open " + path.string());
    std::map<std::string, std::string> entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive.get(), i, 0, &stat);
        // A declared size of 10 that inflates to 12 bytes reads 11, which does not equal 10 and
        // throws; a shorter stream throws as well.
        std::string bytes(stat.size + 1, '\0');  // one more, so a longer stream shows
        zip_file_t* file = zip_fopen_index(archive.get(), i, 0);
        zip_int64_t read = file ? zip_fread(file, bytes.data(), bytes.size()) : -1;
        if (file) zip_fclose(file);
        if (read != static_cast<zip_int64_t>(stat.size)) {
            throw std::runtime_error(std::string("cannot inflate ") + stat.name);
        }
        // Drops the extra probe byte once the sizes agree.
        bytes.resize(stat.size);
        entries[stat.name] = bytes;
    }
    return entries;
}

// Reads the whole file in binary mode, so no line endings are translated.
std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace tessary::test

namespace tessary::test {

void PatchDeclaredSize(std::string& zipBytes, const std::string& entry, std::uint32_t size) {
    // Local header: signature PK\3\4, size at 22, name at 30. Central: PK\1\2, 24, 46.
    const std::pair<std::string, std::pair<std::size_t, std::size_t>> headers[] = {
        {std::string("PK\3\4", 4), {22, 30}}, {std::string("PK\1\2", 4), {24, 46}}};
    for (const auto& [signature, offsets] : headers) {
        // Each occurrence of the signature is checked, and the size is written only where the name
        // field at that header's name offset begins with entry.
        for (std::size_t at = zipBytes.find(signature); at != std::string::npos;
             at = zipBytes.find(signature, at + 1)) {
            if (zipBytes.compare(at + offsets.second, entry.size(), entry) == 0) {
                // By the zip layout, these offsets hold the uncompressed size in both the local
                // and the central header.
                Put32(zipBytes, at + offsets.first, size);
            }
        }
    }
}

}  // namespace tessary::test
