// What the command refuses before it starts: exit code 2, a message on stderr, nothing
// written.

#include <gtest/gtest.h>

#include "cli/CliRun.h"
#include "support/TestSupport.h"

namespace tessary::test {
namespace {

// One refusal to check: name labels the test instance and its failure output, args is the whole
// command line, and message is compared with stderr only up to its first newline, so whatever
// follows the first line is left unchecked.
struct RefusalCase {
    std::string name;
    std::vector<std::string> args;
    std::string message;  // the first line of stderr
};

// gtest finds this PrintTo by argument-dependent lookup and prints a failing case by its name
// rather than as a dump of the struct's bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// The fixture is empty: each INSTANTIATE_TEST_SUITE_P below runs the single TEST_P against its own
// list of cases.
class Refusals : public ::testing::TestWithParam<RefusalCase> {};

// In the work folder: master.docx, notes.txt (not a Word package), in/a.docx, empty/ (but for
// a text file), out/.
TEST_P(Refusals, ExitTwoWithTheMessageAndWriteNothing) {
    // Each case gets a fresh folder built the same way, so cases differ only in their arguments;
    // master.docx and in/a.docx are real Word documents, while both notes.txt files are plain
    // text.
    TempDir dir;
    WriteParagraphs(dir.path() / "master.docx", {"MASTER"});
    WriteParagraphs(dir.path() / "in/a.docx", {"Body"});
    dir.Write("notes.txt", "just text");
    dir.Write("empty/notes.txt", "just text");
    dir.MakeDir("out");

    // RunCli runs the command with dir as its working folder, so every relative path in args
    // resolves inside the temporary folder.
    CliResult result = RunCli(GetParam().args, dir.path());

    EXPECT_EQ(result.exitCode, 2);
    // find('\n') gives npos when stderr has no newline, and substr(0, npos) then takes the whole
    // stream, so a one-line message is still compared in full; the streamed result.err shows all
    // of stderr on failure.
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), GetParam().message) << result.err;
    // out/ is created empty, so any name FileNames lists here means the command wrote a result
    // even though it refused.
    EXPECT_TRUE(FileNames(dir.path() / "out").empty());
    EXPECT_EQ(result.out, "");
}

// Args puts this pair in front of every InputChecks case, so the cases differ only in the master,
// output, summary and target paths they name.
const std::vector<std::string> kEnd = {"--mode", "end"};

// args is taken by value and the prefix is inserted at its front; for example Args({"--out",
// "out"}) returns {"--mode", "end", "--out", "out"}.
std::vector<std::string> Args(std::vector<std::string> args) {
    args.insert(args.begin(), kEnd.begin(), kEnd.end());
    return args;
}

// Each instance is named after param.name by the lambda, so names must be unique within the suite
// and made only of letters, digits and underscores. MissingOutputFolder names both a missing
// master and a missing --out yet expects the --out message, which pins down that --out is checked
// before --master.
INSTANTIATE_TEST_SUITE_P(
    InputChecks, Refusals,
    ::testing::Values(
        // The options first, each naming its path and the cause; then the targets.
        RefusalCase{"MissingOutputFolder",
                    Args({"--master", "nowhere.docx", "--out", "missing", "in/a.docx"}),
                    "tessary-insert: --out missing: no such folder"},
        RefusalCase{"OutputIsAFile",
                    Args({"--master", "master.docx", "--out", "notes.txt", "in/a.docx"}),
                    "tessary-insert: --out notes.txt: not a folder"},
        RefusalCase{"MissingMaster",
                    Args({"--master", "nowhere.docx", "--out", "out", "in/a.docx"}),
                    "tessary-insert: --master nowhere.docx: no such file"},
        RefusalCase{"MasterIsAFolder", Args({"--master", "in", "--out", "out", "in/a.docx"}),
                    "tessary-insert: --master in: a folder, not a Word document"},
        RefusalCase{"MasterNotAWordPackage",
                    Args({"--master", "notes.txt", "--out", "out", "in/a.docx"}),
                    "tessary-insert: --master: notes.txt is not a Word document: it is neither "
                    "a .docx-family package nor a Word 97-2003 file."},
        RefusalCase{"FolderWithoutMatches",
                    Args({"--master", "master.docx", "--out", "out", "--ext", "doc", "empty"}),
                    "tessary-insert: no targets: the folders given hold no *.doc files"},
        RefusalCase{"FolderWithoutWordFiles",
                    Args({"--master", "master.docx", "--out", "out", "empty"}),
                    "tessary-insert: no targets: the folders given hold no *.docx, *.docm, "
                    "*.dotx or *.dotm files"},
        RefusalCase{"ResultWouldReplaceItsTarget",
                    Args({"--master", "master.docx", "--out", "in", "in/a.docx"}),
                    "tessary-insert: --out in: holds the target in/a.docx, which its result "
                    "would replace (--in-place replaces targets)"},
        RefusalCase{
            "SummaryWouldReplaceATarget",
            Args({"--master", "master.docx", "--out", "out", "--json", "in/a.docx", "in/a.docx"}),
            "tessary-insert: --json in/a.docx: the master, a target or a result of this batch"},
        RefusalCase{"SummaryFolderMissing",
                    Args({"--master", "master.docx", "--out", "out", "--json", "nowhere/s.json",
                          "in/a.docx"}),
                    "tessary-insert: --json nowhere/s.json: no such folder (nowhere)"},
        RefusalCase{
            "SummaryIsAFolder",
            Args({"--master", "master.docx", "--out", "out", "--json", "empty", "in/a.docx"}),
            "tessary-insert: --json empty: a folder, not a file"}),
    [](const auto& info) { return info.param.name; });

// kInsert supplies an existing master and the existing out/ folder, so each UsageErrors case is
// refused by the option it tests rather than by a path.
const std::vector<std::string> kInsert = {"--master", "master.docx", "--out", "out"};

// Insert prefixes kInsert the way Args prefixes kEnd; MissingMasterOption, MissingOutOption and
// OptionWithoutValue use Args instead, so the option they leave out really is absent.
std::vector<std::string> Insert(std::vector<std::string> args) {
    args.insert(args.begin(), kInsert.begin(), kInsert.end());
    return args;
}

// The upper bound is the largest value of a 32-bit signed integer; PageTooLarge passes 2147483648,
// one above it, and PageZero and PageNegative test the lower end.
const char* const kPageRange = "tessary-insert: --page must be a whole number from 1 to 2147483647";

// Every bad --page value shares one message and differs only in the quoted text: PageRefusal("0")
// gives kPageRange followed by `, not "0"`.
std::string PageRefusal(const std::string& page) {
    return std::string(kPageRange) + ", not \"" + page + "\"";
}

// These cases go through the same fixture as InputChecks, so each must also exit 2, print nothing
// on stdout and leave out/ empty; in OptionWithoutValue --out is the last argument and has no
// value after it.
INSTANTIATE_TEST_SUITE_P(
    UsageErrors, Refusals,
    ::testing::Values(
        RefusalCase{"UnknownOption", Insert({"--mode", "end", "--fast", "in/a.docx"}),
                    "tessary-insert: The following argument was not expected: --fast"},
        RefusalCase{"BadMode", Insert({"--mode", "middle", "in/a.docx"}),
                    "tessary-insert: --mode must be start, end, page, after, before, replace, "
                    "bookmark or control"},
        RefusalCase{"PageWithoutNumber", Insert({"--mode", "page", "in/a.docx"}),
                    "tessary-insert: --mode page needs --page X"},
        RefusalCase{"PageNotANumber", Insert({"--mode", "page", "--page", "two", "in/a.docx"}),
                    PageRefusal("two")},
        RefusalCase{"PageZero", Insert({"--mode", "page", "--page", "0", "in/a.docx"}),
                    PageRefusal("0")},
        RefusalCase{"PageNegative", Insert({"--mode", "page", "--page", "-1", "in/a.docx"}),
                    PageRefusal("-1")},
        RefusalCase{"PageFraction", Insert({"--mode", "page", "--page", "2.5", "in/a.docx"}),
                    PageRefusal("2.5")},
        RefusalCase{"PageTooLarge", Insert({"--mode", "page", "--page", "2147483648", "in/a.docx"}),
                    PageRefusal("2147483648")},
        RefusalCase{"AfterWithoutText", Insert({"--mode", "after", "in/a.docx"}),
                    "tessary-insert: --mode after needs --text Y"},
        RefusalCase{"BlankText", Insert({"--mode", "before", "--text", "   ", "in/a.docx"}),
                    "tessary-insert: --text must not be blank"},
        RefusalCase{"MissingMasterOption", Args({"--out", "out", "in/a.docx"}),
                    "tessary-insert: missing --master"},
        RefusalCase{"MissingOutOption", Args({"--master", "master.docx", "in/a.docx"}),
                    "tessary-insert: missing --out (or --in-place to save each result over its "
                    "target)"},
        RefusalCase{"MissingTarget", Insert({"--mode", "end"}),
                    "tessary-insert: missing TARGET: name the documents or folders to insert "
                    "into"},
        RefusalCase{"OptionWithoutValue", Args({"--master", "master.docx", "--out"}),
                    "tessary-insert: --out: 1 required DIR missing"},
        RefusalCase{"JobsZero", Insert({"--mode", "end", "--jobs", "0", "in/a.docx"}),
                    "tessary-insert: --jobs must be a whole number from 1, not \"0\""},
        RefusalCase{"JobsNotANumber", Insert({"--mode", "end", "--jobs", "all", "in/a.docx"}),
                    "tessary-insert: --jobs must be a whole number from 1, not \"all\""},
        RefusalCase{"ShardPastItsCount", Insert({"--mode", "end", "--shard", "3/2", "in/a.docx"}),
                    "tessary-insert: --shard must be I/N with whole numbers 1 <= I <= N, not "
                    "\"3/2\""},
        RefusalCase{"ShardCountingFromZero",
                    Insert({"--mode", "end", "--shard", "0/2", "in/a.docx"}),
                    "tessary-insert: --shard must be I/N with whole numbers 1 <= I <= N, not "
                    "\"0/2\""},
        RefusalCase{"ShardWithoutSlash", Insert({"--mode", "end", "--shard", "2", "in/a.docx"}),
                    "tessary-insert: --shard must be I/N with whole numbers 1 <= I <= N, not "
                    "\"2\""}),
    [](const auto& info) { return info.param.name; });

// An option that would do nothing is a mistake in the command line, not something to ignore.
INSTANTIATE_TEST_SUITE_P(
    OptionsThatDoNothing, Refusals,
    ::testing::Values(
        RefusalCase{"TextWithStart", Insert({"--mode", "start", "--text", "x", "in/a.docx"}),
                    "tessary-insert: --text does nothing with --mode start"},
        RefusalCase{"BookmarkWithoutName", Insert({"--mode", "bookmark", "in/a.docx"}),
                    "tessary-insert: --mode bookmark needs --bookmark NAME"},
        RefusalCase{"ControlWithoutTag", Insert({"--mode", "control", "in/a.docx"}),
                    "tessary-insert: --mode control needs --tag T"},
        RefusalCase{"BlankBookmark",
                    Insert({"--mode", "bookmark", "--bookmark", "  ", "in/a.docx"}),
                    "tessary-insert: --bookmark must not be blank"},
        RefusalCase{"EmptyTag", Insert({"--mode", "control", "--tag", "", "in/a.docx"}),
                    "tessary-insert: --tag must not be empty"},
        RefusalCase{"TagWithBookmark",
                    Insert({"--mode", "bookmark", "--bookmark", "b", "--tag", "t", "in/a.docx"}),
                    "tessary-insert: --tag does nothing with --mode bookmark"},
        RefusalCase{"AllWithControl",
                    Insert({"--mode", "control", "--tag", "t", "--all", "in/a.docx"}),
                    "tessary-insert: --all does nothing with --mode control"},
        RefusalCase{"AllWithPage", Insert({"--mode", "page", "--page", "2", "--all", "in/a.docx"}),
                    "tessary-insert: --all does nothing with --mode page"},
        RefusalCase{"PageWithAfter",
                    Insert({"--mode", "after", "--text", "x", "--page", "2", "in/a.docx"}),
                    "tessary-insert: --page does nothing with --mode after"},
        RefusalCase{"PageClampWithEnd", Insert({"--mode", "end", "--page-clamp", "in/a.docx"}),
                    "tessary-insert: --page-clamp does nothing with --mode end"},
        RefusalCase{"InPlaceWithOut", Insert({"--mode", "end", "--in-place", "in/a.docx"}),
                    "tessary-insert: --out and --in-place exclude each other"},
        RefusalCase{"OverwriteInPlace",
                    Args({"--master", "master.docx", "--in-place", "--overwrite", "in/a.docx"}),
                    "tessary-insert: --overwrite does nothing with --in-place"},
        RefusalCase{"OverwriteAndSkip",
                    Insert({"--mode", "end", "--overwrite", "--skip-existing", "in/a.docx"}),
                    "tessary-insert: --overwrite and --skip-existing exclude each other"},
        RefusalCase{"PagesWithMaster",
                    {"--pages", "--master", "master.docx", "in/a.docx"},
                    "tessary-insert: --master does nothing with --pages"}),
    [](const auto& info) { return info.param.name; });

// Only checks that a newline comes right before the usage line somewhere in stderr, so the usage
// line follows at least one line of message; the folder is left empty.
TEST(Usage, ErrorsEndWithTheUsageLine) {
    TempDir dir;
    CliResult result = RunCli({"--bogus"}, dir.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("\nusage: tessary-insert --master FILE"), std::string::npos);
}

// rfind(prefix, 0) searches only from position 0, so comparing its result with 0 is a starts-with
// test; help and version must both exit 0 and print on stdout.
TEST(Usage, HelpAndVersionGoToStdout) {
    TempDir dir;
    CliResult help = RunCli({"--help"}, dir.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: tessary-insert", 0), 0u) << help.out;
    CliResult version = RunCli({"--version"}, dir.path());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("tessary-insert ", 0), 0u) << version.out;
}

// The master, target and out/ all exist and the mode is valid, so the only thing left to refuse is
// --engine word; only a substring of stderr is checked, not its first line.
TEST(Usage, WordEngineIsRefusedWhereThereIsNoWord) {
    TempDir dir;
    WriteParagraphs(dir.path() / "master.docx", {"MASTER"});
    WriteParagraphs(dir.path() / "a.docx", {"Body"});
    dir.MakeDir("out");
    CliResult result = RunCli(
        {"--master", "master.docx", "--out", "out", "--mode", "end", "--engine", "word", "a.docx"},
        dir.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("not available on this platform"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace tessary::test
