#pragma once

// The word-processor formats the built-in engine does not read but LibreOffice converts, told
// apart by content as the engine tells its own; the LibreOffice filters for each; where the
// results of a batch go when they change their extension.

#include <string>

namespace tessary::convert {

enum class ForeignFormat { None, LegacyWord, Rtf, OpenDocumentText };

// The format of the file at path when it is one LibreOffice must convert; None for the
// .docx family and for anything else (the engine then says what it is).
ForeignFormat SniffForeignFormat(const std::string& path);

// LibreOffice's filter that reads and writes the format.
const char* FilterOf(ForeignFormat format);
// The usual extension of the format, without the dot.
const char* ExtensionOf(ForeignFormat format);
// What the format is, as a message names it ("a Word 97-2003 document (.doc)").
const char* DescriptionOf(ForeignFormat format);

inline constexpr const char* kDocxFilter = "MS Word 2007 XML";
inline constexpr const char* kPdfFilter = "writer_pdf_Export";

// path with its extension replaced by extension (without the dot), or added when it has none.
std::string WithExtension(const std::string& path, const std::string& extension);

// Where a target's result goes: as OutputPathFor, but with docxResults a target LibreOffice
// converts keeps the .docx it was made into, and its name says so.
std::string ResultPathFor(const std::string& outFolder, const std::string& target,
                          bool docxResults);

// The PDF copy of the result at output: in pdfFolder, under the result's name with ".pdf".
std::string PdfPathFor(const std::string& pdfFolder, const std::string& output);

}  // namespace tessary::convert
