/*
 * Drives one open, placement, insertion and save through the docx engine for each fuzz input, with
 * the input bytes acting as either the target or the master package. A per-process work folder
 * holds the fuzzed file and the output. It also holds a small valid package, written once with
 * libzip, that serves as the other side. Only a Failure is caught; any other exception or a crash
 * leaves InsertArbitraryBytes and counts as a fault.
 */
#include "fuzz/FuzzBody.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <zip.h>

#include "engine/Automation.h"
#include "engine/Placement.h"
#include "engine/docx/DocxEngine.h"
#include "shell/Failure.h"

namespace tessary::fuzz {
namespace {
namespace fs = std::filesystem;
using namespace automation;

// A minimal valid package used as the other side of the insertion.
const char* kPlainDocument =
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body><w:p><w:r><w:t>alpha beta</w:t></w:r></w:p><w:p><w:r><w:br w:type=\"page\"/>"
    "</w:r><w:r><w:t>gamma</w:t></w:r></w:p><w:sectPr/></w:body></w:document>";

fs::path WorkDir() {
    // Built once, on the first call. The process id in the name keeps the folders of separate
    // fuzzing processes apart.
    static const fs::path dir = [] {
        fs::path path = fs::temp_directory_path() / ("tessary-fuzz-" + std::to_string(getpid()));
        fs::create_directories(path);
        return path;
    }();
    return dir;
}

void WriteFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void AddEntry(zip_t* archive, const char* name, const std::string& text) {
    // Passing 0 as the free flag means libzip does not take ownership of the buffer, which it
    // reads only at zip_close, so text must outlive that call.
    zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
    zip_file_add(archive, name, source, ZIP_FL_OVERWRITE);
}

// Writes the plain package once and returns its path.
const std::string& PlainPackagePath() {
    static const std::string path = [] {
        const fs::path file = WorkDir() / "plain.docx";
        const std::string types =
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/"
            "vnd.openxmlformats-package.relationships+xml\"/><Override PartName=\"/word/"
            "document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
            "wordprocessingml.document.main+xml\"/></Types>";
        const std::string rels =
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
            "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas."
            "openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
            "Target=\"word/document.xml\"/></Relationships>";
        // All three strings are locals of this lambda and live until after zip_close, as AddEntry
        // requires.
        const std::string document = kPlainDocument;
        int error = 0;
        zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        AddEntry(archive, "[Content_Types].xml", types);
        AddEntry(archive, "_rels/.rels", rels);
        AddEntry(archive, "word/document.xml", document);
        zip_close(archive);
        return file.string();
    }();
    return path;
}

}  // namespace

void InsertArbitraryBytes(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return;
    // The first byte chooses both settings: mode is data[0] % 5, and the parity of data[0] / 5
    // decides the role. For example, 7 gives mode 2 with the bytes as master, and 12 gives mode 2
    // with them as target.
    const int mode = data[0] % 5;
    const bool bytesAreMaster = (data[0] / 5) % 2 == 1;
    const fs::path fuzzed = WorkDir() / "fuzzed.docx";
    const fs::path output = WorkDir() / "out" / "result.docx";
    fs::create_directories(output.parent_path());
    // The file is empty when the input is one byte long.
    WriteFile(fuzzed, data + 1, size - 1);
    std::string target = bytesAreMaster ? PlainPackagePath() : fuzzed.string();
    const std::string master = bytesAreMaster ? fuzzed.string() : PlainPackagePath();
    std::unique_ptr<Application> word = docx::CreateDocxApplication();
    try {
        std::shared_ptr<Document> document = word->GetDocuments()->Open(target);
        std::string answer = mode == 2 ? "2" : "a";
        PlaceAndInsert(*document, static_cast<InsertionMode>(mode), answer, master,
                       RunStepDirectly);
        std::string out = output.string();
        document->SaveAs(out);
    } catch (const Failure&) {
        // A clear failure is the expected answer to bad input.
    }
    // Also reached after a caught Failure, so the application is quit on both expected outcomes.
    word->Quit();
}

}  // namespace tessary::fuzz
