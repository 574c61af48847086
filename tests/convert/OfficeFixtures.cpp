#include "convert/OfficeFixtures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "cli/CliRun.h"
#include "docx/DocxBuilder.h"

namespace tessary::test {

namespace fs = std::filesystem;

namespace {

// One python-docx run for many files: each file's paragraphs, files separated by a line "\f".
const char* const kReadParagraphs = R"(
import docx, sys
for name in sys.argv[1:]:
    for p in docx.Document(name).paragraphs:
        if p.text.strip():
            print(p.text.replace("\n", ""))
    print("\f")
)";

// Cuts the script's output at each "\f\n" the script prints after a file, giving one entry per
// file with its lines and their newlines; text after the last marker is dropped. E.g.
// "a\nb\n\f\nc\n\f\n" gives {"a\nb\n", "c\n"}, and empty output gives no entries.
std::vector<std::string> SplitFiles(const std::string& text) {
    std::vector<std::string> files;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\f\n", start)) != std::string::npos; start = end + 2) {
        files.push_back(text.substr(start, end - start));
    }
    return files;
}

}  // namespace

// A function-local static, so it is built on first call and destroyed at program exit, which is
// when office_ is stopped and the folder removed.
OfficeFixtures& OfficeFixtures::Get() {
    static OfficeFixtures fixtures;
    return fixtures;
}

OfficeFixtures::OfficeFixtures() {
    // The process id in the name keeps test programs that run at the same time from sharing or
    // deleting one another's fixtures.
    folder_ = fs::temp_directory_path() / ("tessary-office-fixtures-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    // The first two paragraphs end in a page break, so the three texts land on pages 1, 2 and 3.
    DocxBuilder(TextParagraph("Page one", true) + TextParagraph("Page two with Anchor", true) +
                TextParagraph("Page three"))
        .Write(folder_ / "target.docx");
    DocxBuilder(TextParagraph("Master one") + TextParagraph("Master two"))
        .Write(folder_ / "master.docx");
    for (const TargetFormat& format : kForeignFormats) Make(folder_ / "target.docx", format.format);
    Make(folder_ / "master.docx", convert::ForeignFormat::LegacyWord);
    // The Word header (its magic number 0xA5EC) and what follows it made unreadable.
    std::string bytes = ReadBytes(Target("doc"));
    std::size_t header = bytes.find("\xEC\xA5");
    // Overwrites the 900 bytes after the two-byte marker with 0xFF and keeps the rest of the file
    // as it was.
    bytes.replace(header + 2, 900, std::string(900, '\xFF'));
    std::ofstream(Damaged(), std::ios::binary) << bytes;
}

// The error_code overload keeps remove_all from throwing out of the destructor.
OfficeFixtures::~OfficeFixtures() {
    office_.Stop();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

// The output is the input with its extension swapped, e.g. target.docx gives target.rtf, which is
// the path Target("rtf") returns.
void OfficeFixtures::Make(const fs::path& docx, convert::ForeignFormat format) {
    fs::path made = docx;
    made.replace_extension(convert::ExtensionOf(format));
    office_.Convert(docx.string(), convert::kDocxFilter,
                    {{made.string(), convert::FilterOf(format)}});
}

fs::path OfficeFixtures::Target(const std::string& extension) const {
    return folder_ / ("target." + extension);
}

fs::path OfficeFixtures::Master(const std::string& extension) const {
    return folder_ / ("master." + extension);
}

fs::path OfficeFixtures::Damaged() const { return folder_ / "damaged.doc"; }

fs::path OfficeFixtures::ToDocx(const fs::path& file, convert::ForeignFormat format) {
    // readBacks_ numbers the files read-back-1.docx, read-back-2.docx and so on, so repeated calls
    // never overwrite an earlier result.
    fs::path docx = folder_ / ("read-back-" + std::to_string(++readBacks_) + ".docx");
    office_.Convert(file.string(), convert::FilterOf(format),
                    {{docx.string(), convert::kDocxFilter}});
    return docx;
}

std::vector<std::string> OfficeFixtures::Paragraphs(const std::vector<fs::path>& files) {
    fs::path script = folder_ / "read.py";
    std::ofstream(script) << kReadParagraphs;
    std::string command = "/usr/bin/python3 " + Quoted(script.string());
    // All files go on one command line so python-docx starts once; each path is passed through
    // Quoted.
    for (const fs::path& file : files) command += " " + Quoted(file.string());
    return SplitFiles(CommandOutput(command));
}

}  // namespace tessary::test
