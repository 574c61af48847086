// What the command refuses before it starts: exit code 2, a message on stderr, nothing
// written.

#include <gtest/gtest.h>

#include "cli/CliRun.h"
#include "support/TestSupport.h"

namespace tessary::test {
namespace {

struct RefusalCase {
    std::string name;
    std::vector<std::string> args;
    std::string message;  // the first line of stderr
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

// In the work folder: master.docx, notes.txt (not a Word package), in/a.docx, empty/, out/.
TEST_P(Refusals, ExitTwoWithTheMessageAndWriteNothing) {
    TempDir dir;
    WriteParagraphs(dir.path() / "master.docx", {"MASTER"});
    WriteParagraphs(dir.path() / "in/a.docx", {"Body"});
    dir.Write("notes.txt", "just text");
    dir.MakeDir("empty");
    dir.MakeDir("out");

    CliResult result = RunCli(GetParam().args, dir.path());

    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), GetParam().message) << result.err;
    EXPECT_TRUE(FileNames(dir.path() / "out").empty());
    EXPECT_EQ(result.out, "");
}

const std::vector<std::string> kEnd = {"--mode", "end"};

std::vector<std::string> Args(std::vector<std::string> args) {
    args.insert(args.begin(), kEnd.begin(), kEnd.end());
    return args;
}

INSTANTIATE_TEST_SUITE_P(
    InputChecks, Refusals,
    ::testing::Values(
        // The checks come in the window's order: no targets first, then the folder.
        RefusalCase{"NoTargets", Args({"--master", "master.docx", "--out", "missing"}),
                    "No files added."},
        RefusalCase{"FolderWithoutMatches",
                    Args({"--master", "master.docx", "--out", "out", "--ext", "doc", "empty"}),
                    "No files added."},
        RefusalCase{"MissingOutputFolder",
                    Args({"--master", "nowhere.docx", "--out", "missing", "in/a.docx"}),
                    "Folder does not exist. Please select another folder."},
        RefusalCase{"OutputIsAFile",
                    Args({"--master", "master.docx", "--out", "notes.txt", "in/a.docx"}),
                    "Folder does not exist. Please select another folder."},
        RefusalCase{"MissingMaster",
                    Args({"--master", "nowhere.docx", "--out", "out", "in/a.docx"}),
                    "Please specify a valid MS Word file."},
        RefusalCase{
            "SummaryWouldReplaceATarget",
            Args({"--master", "master.docx", "--out", "out", "--json", "in/a.docx", "in/a.docx"}),
            "tessary-insert: --json: in/a.docx is the master, a target or an output of "
            "this batch"},
        RefusalCase{"SummaryFolderMissing",
                    Args({"--master", "master.docx", "--out", "out", "--json", "nowhere/s.json",
                          "in/a.docx"}),
                    "tessary-insert: --json: the folder of nowhere/s.json does not exist"},
        RefusalCase{"MasterNotAWordPackage",
                    Args({"--master", "notes.txt", "--out", "out", "in/a.docx"}),
                    "Please specify a valid MS Word file."}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    UsageErrors, Refusals,
    ::testing::Values(
        RefusalCase{"UnknownOption",
                    Args({"--master", "master.docx", "--out", "out", "--fast", "in/a.docx"}),
                    "tessary-insert: The following argument was not expected: --fast"},
        RefusalCase{"BadMode",
                    {"--master", "master.docx", "--out", "out", "--mode", "middle", "in/a.docx"},
                    "tessary-insert: --mode must be start, end, page, after or before"},
        RefusalCase{"PageWithoutNumber",
                    {"--master", "master.docx", "--out", "out", "--mode", "page", "in/a.docx"},
                    "tessary-insert: --mode page needs --page X"},
        RefusalCase{"PageNotANumber",
                    {"--master", "master.docx", "--out", "out", "--mode", "page", "--page", "two",
                     "in/a.docx"},
                    "tessary-insert: --page needs a page number"},
        RefusalCase{"AfterWithoutText",
                    {"--master", "master.docx", "--out", "out", "--mode", "after", "in/a.docx"},
                    "tessary-insert: --mode after needs --text Y"},
        RefusalCase{"BlankText",
                    {"--master", "master.docx", "--out", "out", "--mode", "before", "--text", "   ",
                     "in/a.docx"},
                    "tessary-insert: --text must not be blank"},
        RefusalCase{"MissingMasterOption", Args({"--out", "out", "in/a.docx"}),
                    "tessary-insert: missing --master"},
        RefusalCase{"OptionWithoutValue", Args({"--master", "master.docx", "--out"}),
                    "tessary-insert: --out: 1 required DIR missing"}),
    [](const auto& info) { return info.param.name; });

TEST(Usage, ErrorsEndWithTheUsageLine) {
    TempDir dir;
    CliResult result = RunCli({"--bogus"}, dir.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("\nusage: tessary-insert --master FILE"), std::string::npos);
}

TEST(Usage, HelpAndVersionGoToStdout) {
    TempDir dir;
    CliResult help = RunCli({"--help"}, dir.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: tessary-insert", 0), 0u) << help.out;
    CliResult version = RunCli({"--version"}, dir.path());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("tessary-insert ", 0), 0u) << version.out;
}

TEST(Usage, WordEngineIsRefusedWhereThereIsNoWord) {
    TempDir dir;
    WriteParagraphs(dir.path() / "master.docx", {"MASTER"});
    WriteParagraphs(dir.path() / "a.docx", {"Body"});
    CliResult result = RunCli(
        {"--master", "master.docx", "--out", ".", "--mode", "end", "--engine", "word", "a.docx"},
        dir.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("not available on this platform"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace tessary::test
