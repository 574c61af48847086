/*
 * Measures the least work any placement must do with these libraries: it reads the package, parses
 * and re-serializes each part a placement would rewrite, copies the others raw and writes the
 * result. Rewritten entries carry new bytes and no index, while the others carry only their source
 * index, from which WriteZip copies them.
 */
#include "Floor.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <set>
#include <stdexcept>

#include "engine/docx/package/PackageZip.h"

namespace tessary::bench {

namespace {

// Package paths of the parts a placement rewrites; _rels/.rels and media files are copied raw.
const std::set<std::string> kRewritten = {"[Content_Types].xml", "word/document.xml",
                                          "word/styles.xml", "word/numbering.xml",
                                          "word/_rels/document.xml.rels"};

// Reads the whole file in binary mode; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    // pugixml may call this many times with successive pieces of the output, and each piece is
    // appended.
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

std::string Reserialized(const std::string& xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size(),
                              pugi::parse_default | pugi::parse_declaration)) {
        throw std::runtime_error("malformed XML");
    }
    StringWriter writer;
    // No indentation is added, and format_no_declaration only stops pugixml from adding a
    // declaration of its own.
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
    return writer.text;
}

}  // namespace

// The same zip and deflate libraries as the engine, through the same container code: the
// rewritten parts inflated, deflated and checked with libdeflate, the rest copied raw.
void RewriteUnchanged(const std::string& in, const std::string& out) {
    docx::ZipReader source(ReadFile(in), in);
    std::vector<docx::ZipOutEntry> entries;
    for (const docx::ZipEntry& entry : source.Entries()) {
        if (kRewritten.count(entry.name)) {
            entries.push_back(
                {entry.name, std::nullopt, Reserialized(source.Read(entry, docx::kMaxPartSize))});
        } else {
            entries.push_back({entry.name, entry.index, {}});
        }
    }
    std::string bytes = docx::WriteZip(source, entries);
    // The bytes go to out.tmp first and are then renamed onto out.
    std::string temporary = out + ".tmp";
    // The stream is a temporary destroyed at the end of this statement, so its bytes are flushed
    // before the rename.
    std::ofstream(temporary, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::rename(temporary.c_str(), out.c_str());
}

}  // namespace tessary::bench
