// tessary-insert.exe started through CreateProcessW with a UTF-16 command line, as Explorer
// or a script would start it: folders and files with names outside any code page.
#include <filesystem>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/docx/package/Package.h"
#include "shell/FsPath.h"
#include "support/TestSupport.h"
#include "win/support/ProgramRun.h"

namespace tessary {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

using test::ProgramResult;

// Runs the TESSARY_INSERT program with these arguments, its output going to outputLog.
ProgramResult RunInsert(const std::vector<std::string>& arguments, const fs::path& outputLog) {
    return test::RunProgram(TESSARY_INSERT, arguments, outputLog);
}

// The text of the document's main story, paragraphs joined without separators.
std::string StoryText(const fs::path& path) {
    // Reads the main part and collects every element whose local name is t, whatever its namespace
    // prefix.
    auto package = docx::Package::Open(Utf8Path(path));
    pugi::xml_document xml;
    xml.load_string(package->ReadPart(package->MainPartName()).c_str());
    std::string text;
    for (const pugi::xpath_node& node : xml.select_nodes("//*[local-name()='t']")) {
        text += node.node().text().get();
    }
    return text;
}

// The shipped samples under names no code page holds: targets in a folder and a sub-folder.
struct SampleBatch {
    TempDir dir;
    // dir is declared first, so it exists before these paths are built from it.
    fs::path targets = dir.path() / fs::path(u8"Zielordner Ünïcödé 文件");
    fs::path master = dir.path() / fs::path(u8"Vorlage ß 主文档.docx");
    fs::path out = dir.path() / fs::path(u8"Ergebnis ė");

    // The master comes from Samples2. The first file from Samples goes into the top folder and the
    // rest into the sub-folder. directory_iterator has no set order, so which file lands at the
    // top can vary.
    SampleBatch() {
        const fs::path samples = test::SourceDir() / "samples";
        fs::create_directories(targets / fs::path(u8"Unterordner ø"));
        fs::create_directories(out);
        fs::copy_file(samples / "Samples2" / "insert_this.doc", master);
        bool first = true;
        for (const auto& entry : fs::directory_iterator(samples / "Samples")) {
            fs::path folder = first ? targets : targets / fs::path(u8"Unterordner ø");
            fs::copy_file(entry.path(), folder / entry.path().filename());
            first = false;
        }
    }
    // The built-in engine: the Word tests may have registered their recording server.
    std::vector<std::string> Arguments(const std::string& mode) const {
        // The target folder is the last, positional argument, after the named options.
        return {"--master", Utf8Path(master), "--out",   Utf8Path(out),    "--mode",
                mode,       "--engine",       "builtin", Utf8Path(targets)};
    }
};

TEST(InsertProgram, InsertsTheMasterAtTheStartOfEverySampleUnderUnicodePaths) {
    SampleBatch batch;
    ProgramResult result = RunInsert(batch.Arguments("start"), batch.dir.path() / "log.txt");
    ASSERT_EQ(result.exitCode, 0u) << result.out;
    // The program's output must show the Unicode folder name in UTF-8.
    EXPECT_NE(result.out.find(Utf8Path(fs::path(u8"Ünïcödé 文件"))), std::string::npos)
        << result.out;

    const std::string masterText = StoryText(batch.master);
    ASSERT_FALSE(masterText.empty());
    std::size_t results = 0;
    for (const auto& entry : fs::recursive_directory_iterator(batch.targets)) {
        if (!entry.is_regular_file()) continue;
        const fs::path output = batch.out / entry.path().filename();
        ASSERT_TRUE(fs::exists(output)) << Utf8Path(output) << "\n" << result.out;
        const std::string text = StoryText(output);
        // Each result must start with the master's text and continue with its own original's text.
        EXPECT_EQ(text.substr(0, masterText.size()), masterText) << Utf8Path(output);
        EXPECT_EQ(text.substr(masterText.size()), StoryText(entry.path())) << Utf8Path(output);
        ++results;
    }
    // Every regular file under the targets must have a result; four matches the files copied from
    // Samples.
    EXPECT_EQ(results, 4u);
}

TEST(InsertProgram, RefusesToStartWithoutAMasterAndWritesNothing) {
    SampleBatch batch;
    std::vector<std::string> arguments = batch.Arguments("end");
    // arguments[1] is the value after "--master", now a file that does not exist.
    arguments[1] = Utf8Path(batch.dir.path() / fs::path(u8"fehlt ä.docx"));
    ProgramResult result = RunInsert(arguments, batch.dir.path() / "log.txt");
    // The program must end with code 2, name the missing master in its output and leave the output
    // folder empty.
    EXPECT_EQ(result.exitCode, 2u);
    EXPECT_NE(result.out.find("--master " + arguments[1] + ": no such file"), std::string::npos)
        << result.out;
    EXPECT_TRUE(fs::is_empty(batch.out));
}

}  // namespace
}  // namespace tessary
