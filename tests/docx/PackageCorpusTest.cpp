// The real-world corpus: every file the index marks as bad is refused with a Failure, every
// Strict file is refused as Strict, and every valid one opens and survives a save.

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "docx/PackageFixtures.h"
#include "engine/docx/package/Package.h"
#include "shell/Failure.h"
#include "support/TestSupport.h"

namespace tessary::docx {
namespace {

namespace fs = std::filesystem;

// One row of the corpus index: where the file lies, and whether it is marked valid or Strict.
struct CorpusFile {
    fs::path path;
    bool valid = false;
    bool strict = false;
};

// A trailing empty field is dropped, since getline stops at the end of the stream.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
    return fields;
}

// Column positions come from the header line, so the columns may appear in any order; a missing
// index yields no files and the test skips.
std::vector<CorpusFile> ReadIndex() {
    const fs::path root = test::SharedDir() / "corpus";
    std::ifstream index(root / "INDEX.tsv");
    std::string line;
    std::getline(index, line);
    const auto header = SplitTabs(line);
    auto column = [&](const std::string& name) {
        return std::find(header.begin(), header.end(), name) - header.begin();
    };
    const auto source = column("source"), path = column("path"), valid = column("valid"),
               strict = column("strict");
    std::vector<CorpusFile> files;
    while (std::getline(index, line)) {
        const auto fields = SplitTabs(line);
        // Rows too short to reach the strict column are skipped rather than read out of range.
        if (fields.size() <= static_cast<std::size_t>(strict)) continue;
        files.push_back(
            {root / fields[source] / fields[path], fields[valid] == "1", fields[strict] == "1"});
    }
    return files;
}

// Returns "" when the file opens, saves and reopens; otherwise it returns the Failure's text.
std::string OpenParseAndResave(const fs::path& path, const fs::path& out) {
    try {
        auto package = Package::Open(path.string());
        package->Xml(package->MainPartName());
        package->MarkChanged(package->MainPartName());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is reopened.
        std::ofstream(out, std::ios::binary) << package->SaveToBytes();  // no flush to disk
        auto reopened = Package::Open(out.string());
        reopened->Xml(reopened->MainPartName());
        return "";
    } catch (const Failure& failure) {
        return failure.description();
    }
}

TEST(PackageCorpus, BadFilesAreRefusedAndGoodOnesSurviveASave) {
    const auto files = ReadIndex();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << test::SharedDir();
    test::TempDir dir;
    const fs::path out = dir.path() / "out.docx";
    for (const CorpusFile& file : files) {
        const std::string failure = OpenParseAndResave(file.path, out);
        // Strict is checked first, so a Strict file must be refused with that reason whatever its
        // valid flag says.
        if (file.strict) {
            EXPECT_NE(failure.find("Strict Open XML"), std::string::npos) << file.path;
        } else if (file.valid) {
            // A DOCTYPE is refused even where the rest of the package is sound.
            if (failure.find("(DOCTYPE)") == std::string::npos) {
                EXPECT_EQ(failure, "") << file.path;
            }
        } else {
            EXPECT_NE(failure, "") << file.path;
        }
    }
}

}  // namespace
}  // namespace tessary::docx
