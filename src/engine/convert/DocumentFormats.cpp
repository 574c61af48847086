/*
 * Tells the foreign formats apart by content, from the file's first bytes and, for OLE files
 * alone, from the whole file, and maps each format to LibreOffice's filter, its extension and its
 * wording in messages. Also derives where results and their PDF copies go, starting from
 * OutputPathFor.
 */
#include "engine/convert/DocumentFormats.h"

#include <cstdio>
#include <memory>

#include "engine/OutputRules.h"
#include "engine/docx/package/OleContainer.h"
#include "engine/docx/package/PackageFile.h"
#include "shell/FsPath.h"
#include "shell/Paths.h"

namespace tessary::convert {
namespace {

// The first bytes of the file, or all of it when whole; empty when it cannot be read (the
// engine reports why when it opens the file).
std::string ReadStart(const std::string& path, bool whole) {
    // fclose runs on every return through the unique_ptr's deleter.
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(OpenFile(path, "rb"), std::fclose);
    if (!file) return "";
    std::string bytes;
    char chunk[4096];
    // Chunks are at most 4096 bytes; without whole the loop stops after the first one, so
    // signatures are checked against at most that many bytes.
    while (std::size_t read = std::fread(chunk, 1, sizeof chunk, file.get())) {
        bytes.append(chunk, read);
        if (!whole) break;
    }
    return bytes;
}

}  // namespace

ForeignFormat SniffForeignFormat(const std::string& path) {
    std::string start = ReadStart(path, false);
    if (start.starts_with("{\\rtf")) return ForeignFormat::Rtf;
    if (docx::IsOpenDocumentText(start)) return ForeignFormat::OpenDocumentText;
    // Neither RTF, ODT nor OLE: the .docx family and anything else answer None.
    if (!docx::HasOleSignature(start)) return ForeignFormat::None;
    // A password-protected .docx is an OLE file too: the engine names it, LibreOffice would
    // only fail on it.
    if (docx::ClassifyOle(ReadStart(path, true)) == docx::OleKind::LegacyWord) {
        return ForeignFormat::LegacyWord;
    }
    return ForeignFormat::None;
}

const char* FilterOf(ForeignFormat format) {
    switch (format) {
        case ForeignFormat::LegacyWord:
            return "MS Word 97";
        case ForeignFormat::Rtf:
            return "Rich Text Format";
        case ForeignFormat::OpenDocumentText:
            return "writer8";
        case ForeignFormat::None:
            break;
    }
    // None falls through to the .docx filter, as ExtensionOf and DescriptionOf fall through to the
    // .docx answers.
    return kDocxFilter;
}

const char* ExtensionOf(ForeignFormat format) {
    switch (format) {
        case ForeignFormat::LegacyWord:
            return "doc";
        case ForeignFormat::Rtf:
            return "rtf";
        case ForeignFormat::OpenDocumentText:
            return "odt";
        case ForeignFormat::None:
            break;
    }
    return "docx";
}

const char* DescriptionOf(ForeignFormat format) {
    switch (format) {
        case ForeignFormat::LegacyWord:
            return "a Word 97-2003 document (.doc)";
        case ForeignFormat::Rtf:
            return "an RTF document";
        case ForeignFormat::OpenDocumentText:
            return "an OpenDocument text";
        case ForeignFormat::None:
            break;
    }
    return "a Word document";
}

std::string WithExtension(const std::string& path, const std::string& extension) {
    // replace_extension supplies the dot: "report.odt" with "docx" gives "report.docx", and so
    // does "report" with no extension.
    return Utf8Path(FsPath(path).replace_extension(FsPath(extension)));
}

std::string ResultPathFor(const std::string& outFolder, const std::string& target,
                          bool docxResults) {
    std::string output = OutputPathFor(outFolder, target);
    // With docxResults only a target LibreOffice converts changes extension, e.g. a letter.doc
    // result becomes letter.docx; any other target keeps OutputPathFor's path.
    if (!docxResults || SniffForeignFormat(target) == ForeignFormat::None) return output;
    return WithExtension(output, "docx");
}

std::string PdfPathFor(const std::string& pdfFolder, const std::string& output) {
    // The result's path with ".pdf" goes through OutputPathFor for pdfFolder, e.g. a result
    // "letter.doc" gives a PDF named from "letter.pdf".
    return OutputPathFor(pdfFolder, WithExtension(output, "pdf"));
}

}  // namespace tessary::convert
