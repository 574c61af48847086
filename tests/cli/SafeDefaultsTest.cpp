// What the command does by default to keep the user's files safe, and the options that ask for
// more: each case a command line, its exit code, a line it reports and the files afterwards.

#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

#include "cli/CliRun.h"
#include "support/TestSupport.h"

namespace tessary::test {
namespace {

namespace fs = std::filesystem;

// One command line and what must hold afterwards. Documents are compared by their paragraph text;
// other paths are only checked for presence or absence.
struct SafetyCase {
    std::string name;
    std::vector<std::string> before;  // files made first: *.docx read "OLD", others hold "x"
    std::vector<std::string> args;    // after --master master.docx
    // This is 0 when every target is done or skipped, 1 when at least one target failed, and 2
    // when the run is refused as a whole, as these cases use it.
    int exitCode;
    std::string line;                          // a line stderr holds once
    std::map<std::string, std::string> texts;  // documents afterwards, paragraphs joined by "|"
    std::vector<std::string> present, absent;  // other files afterwards
};

// GoogleTest prints the case name rather than the raw struct when a parameter is shown in a
// failure message.
void PrintTo(const SafetyCase& c, std::ostream* os) { *os << c.name; }

class SafeDefaults : public ::testing::TestWithParam<SafetyCase> {};

// in/a.docx has two pages, "Alpha" and "Omega".
const char* const kAEnd = "Alpha\n|Omega\n|MASTER";
// This is the result of placing the master on page 2: the master and a new break go before
// "Omega". The clamped case expects it because page 2 is the last page of in/a.docx.
const char* const kAPage2 = "Alpha\n|MASTER\n|Omega";
const char* const kBEnd = "Beta\n|MASTER";

// The search restarts one character past each hit, so overlapping hits count; for example, "aaa"
// in "aaaa" is counted twice.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// In the work folder: master.docx, in/a.docx, in/sub/b.docx, in/readme.txt, out/.
TEST_P(SafeDefaults, KeepsFilesSafeUnlessAsked) {
    const SafetyCase& c = GetParam();
    TempDir dir;
    WriteParagraphs(dir.path() / "master.docx", {"MASTER"});
    WriteParagraphs(dir.path() / "in/a.docx", {"Alpha\f", "Omega"});
    WriteParagraphs(dir.path() / "in/sub/b.docx", {"Beta"});
    dir.Write("in/readme.txt", "read me");
    dir.MakeDir("out");
    // Pre-made .docx files read "OLD", so a check can tell a kept file from a rewritten one.
    for (const std::string& file : c.before) {
        if (fs::path(file).extension() == ".docx")
            WriteParagraphs(dir.path() / file, {"OLD"});
        else
            dir.Write(file, "x");
    }
    std::vector<std::string> args = {"--master", "master.docx"};
    args.insert(args.end(), c.args.begin(), c.args.end());

    CliResult result = RunCli(args, dir.path());

    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    // A "\n" is put in front of both strings, so only hits at the start of a line count, including
    // stderr's first line. The expected line must therefore begin exactly one line.
    EXPECT_EQ(Occurrences("\n" + result.err, "\n" + c.line), 1u) << result.err;
    for (const auto& [file, text] : c.texts) EXPECT_EQ(ParagraphText(dir.path() / file), text);
    for (const std::string& file : c.present) EXPECT_TRUE(fs::exists(dir.path() / file)) << file;
    for (const std::string& file : c.absent) EXPECT_FALSE(fs::exists(dir.path() / file)) << file;
}

// When a result already exists, the command keeps it and fails that target but still writes
// b.docx, so exit 1 goes with a new out/b.docx and an untouched out/a.docx.
INSTANTIATE_TEST_SUITE_P(
    Results, SafeDefaults,
    ::testing::Values(
        SafetyCase{"InPlaceReplacesTheTarget",
                   {},
                   {"--in-place", "--mode", "end", "in/a.docx"},
                   0,
                   "[1/1] done: in/a.docx -> in/a.docx",
                   {{"in/a.docx", kAEnd}},
                   {},
                   {}},
        SafetyCase{"ExistingResultIsKept",
                   {"out/a.docx"},
                   {"--out", "out", "--mode", "end", "in"},
                   1,
                   "[1/2] failed: in/a.docx: not saved: out/a.docx already exists (--overwrite "
                   "replaces it, --skip-existing skips its target)",
                   {{"out/a.docx", "OLD"}, {"out/b.docx", kBEnd}},
                   {},
                   {}},
        SafetyCase{"OverwriteReplacesAnExistingResult",
                   {"out/a.docx"},
                   {"--out", "out", "--overwrite", "--mode", "end", "in"},
                   0,
                   "2 done, 0 failed in",
                   {{"out/a.docx", kAEnd}, {"out/b.docx", kBEnd}},
                   {},
                   {}},
        SafetyCase{"SkipExistingResumesABatch",
                   {"out/a.docx"},
                   {"--out", "out", "--skip-existing", "--mode", "end", "in"},
                   0,
                   "[1/2] skipped: in/a.docx: out/a.docx already exists",
                   {{"out/a.docx", "OLD"}, {"out/b.docx", kBEnd}},
                   {},
                   {}}),
    [](const auto& info) { return info.param.name; });

// By default the walk takes .docx and .dotx but not .doc or .txt, so t.dotx counts as one of three
// targets and fails on its content. The output folder is skipped when it is walked or named: as
// the only target it gives exit 2, and beside a working target it gives 1.
INSTANTIATE_TEST_SUITE_P(
    FolderWalk, SafeDefaults,
    ::testing::Values(
        SafetyCase{"TakesTheWordFamilyByDefault",
                   {"in/old.doc", "in/t.dotx"},
                   {"--out", "out", "--mode", "end", "in"},
                   1,  // t.dotx is taken, and is no document
                   "[2/3] failed: in/t.dotx: in/t.dotx is not a Word document: it is neither a "
                   ".docx-family package nor a Word 97-2003 file.",
                   {{"out/a.docx", kAEnd}, {"out/b.docx", kBEnd}},
                   {},
                   {"out/readme.txt", "out/old.doc"}},
        SafetyCase{"ExtWidensTheWalk",
                   {},
                   {"--out", "out", "--ext", "docx,txt", "--mode", "end", "in"},
                   1,
                   "[2/3] failed: in/readme.txt: in/readme.txt is not a Word document: it is "
                   "neither a .docx-family package nor a Word 97-2003 file.",
                   {{"out/a.docx", kAEnd}},
                   {},
                   {"out/readme.txt"}},
        SafetyCase{"OutputFolderInsideAWalkedFolderIsNotWalked",
                   {"in/results/old.docx"},
                   {"--out", "in/results", "--mode", "end", "in"},
                   0,
                   "2 done, 0 failed in",
                   {{"in/results/a.docx", kAEnd},
                    {"in/results/b.docx", kBEnd},
                    {"in/results/old.docx", "OLD"}},
                   {},
                   {}},
        SafetyCase{"OutputFolderGivenBeforeATargetIsToldOnce",
                   {},
                   {"--out", "out", "--mode", "end", "out", "in/a.docx"},
                   1,
                   "failed: out: not walked: it is the output folder or lies inside it",
                   {{"out/a.docx", kAEnd}},
                   {},
                   {}},
        SafetyCase{"OutputFolderGivenAsATargetIsNotWalked",
                   {"out/old.docx"},
                   {"--out", "out", "--mode", "end", "out"},
                   2,
                   "failed: out: not walked: it is the output folder or lies inside it",
                   {{"out/old.docx", "OLD"}},
                   {},
                   {}}),
    [](const auto& info) { return info.param.name; });

// Only names of the form ".~NAME.DIGITS.tmp" in the folders being written to are removed.
// ".~a.docx.tmp" has no digits, ".~a.docx.12x.tmp" has a non-digit, and the in/ file lies outside
// out/, so these stay. Beside the summary, only the leftover of its own file name goes.
INSTANTIATE_TEST_SUITE_P(
    Leftovers, SafeDefaults,
    ::testing::Values(
        SafetyCase{
            "TemporaryFilesOfAnInterruptedSaveAreRemoved",
            {"out/.~a.docx.123456.tmp", "out/.~report.docx.9.tmp", "out/.~a.docx.tmp",
             "out/keep.tmp", "out/.~a.docx.12x.tmp", "in/.~a.docx.77.tmp"},
            {"--out", "out", "--mode", "end", "in/a.docx"},
            0,
            "tessary-insert: removed 2 temporary files an interrupted save left in out",
            {{"out/a.docx", kAEnd}},
            {"out/.~a.docx.tmp", "out/keep.tmp", "out/.~a.docx.12x.tmp", "in/.~a.docx.77.tmp"},
            {"out/.~a.docx.123456.tmp", "out/.~report.docx.9.tmp"}},
        SafetyCase{"OnlyTheSummarysOwnTemporaryIsRemovedBesideIt",
                   {"reports/.~summary.json.42.tmp", "reports/.~summary.json.x.7.tmp",
                    "reports/.~notes.json.3.tmp"},
                   {"--out", "out", "--json", "reports/summary.json", "--mode", "end", "in/a.docx"},
                   0,
                   "tessary-insert: removed 1 temporary file an interrupted save left in reports",
                   {{"out/a.docx", kAEnd}},
                   {"reports/summary.json", "reports/.~summary.json.x.7.tmp",
                    "reports/.~notes.json.3.tmp"},
                   {"reports/.~summary.json.42.tmp"}}),
    [](const auto& info) { return info.param.name; });

// Asking for page 3 of the two-page in/a.docx fails that target and writes nothing. With
// --page-clamp, any page past the end, such as 999, becomes the last page.
INSTANTIATE_TEST_SUITE_P(
    PagePastTheEnd, SafeDefaults,
    ::testing::Values(
        SafetyCase{"FailsTheTarget",
                   {},
                   {"--out", "out", "--mode", "page", "--page", "3", "in/a.docx"},
                   1,
                   "[1/1] failed: in/a.docx: page 3 is past the end: the document has 2 pages; "
                   "nothing was saved (--page-clamp takes the last page instead)",
                   {},
                   {},
                   {"out/a.docx"}},
        SafetyCase{"ClampedIsTheLastPage",
                   {},
                   {"--out", "out", "--mode", "page", "--page", "999", "--page-clamp", "in/a.docx"},
                   0,
                   "[1/1] done: in/a.docx -> out/a.docx",
                   {{"out/a.docx", kAPage2}},
                   {},
                   {}}),
    [](const auto& info) { return info.param.name; });

// The folder is readable and enterable but not writable, so the run is refused before any target
// with a single message.
TEST(OutputFolder, ThatCannotBeWrittenIsRefusedOnce) {
    // With an effective user id of 0, the permission bits would not stop the write, so the test
    // has nothing to check.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempDir dir;
    WriteParagraphs(dir.path() / "master.docx", {"MASTER"});
    WriteParagraphs(dir.path() / "in/a.docx", {"A"});
    WriteParagraphs(dir.path() / "in/b.docx", {"B"});
    fs::create_directory(dir.path() / "locked");
    fs::permissions(dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);

    CliResult result =
        RunCli({"--master", "master.docx", "--out", "locked", "--mode", "end", "in"}, dir.path());

    // Full permissions are restored right after the run, before any check, so the folder is an
    // ordinary one again for the rest of the test and its cleanup.
    fs::permissions(dir.path() / "locked", fs::perms::owner_all);
    EXPECT_EQ(result.exitCode, 2);
    // The whole of stderr is compared, so this message must be the only output: one line, not one
    // per target.
    EXPECT_EQ(result.err,
              "tessary-insert: --out locked: cannot write in this folder: Permission denied\n");
}

// File names are bytes: a name that is not UTF-8 comes back exactly from the summary, and a
// name holding a line break stays on its line.
TEST(Names, StayAsTheyAre) {
    TempDir dir;
    dir.MakeDir("out");
    WriteParagraphs(dir.path() / "master.docx", {"MASTER"});
    // A lone \xE9 byte is not valid UTF-8, so this name can only come back exactly through the hex
    // fields of the summary.
    WriteParagraphs(dir.path() / "in/caf\xE9.docx", {"Latin-1"});
    WriteParagraphs(dir.path() / "in/two\nlines.docx", {"Two"});

    CliResult result = RunCli({"--master", "master.docx", "--out", "out", "--mode", "end", "--json",
                               "summary.json", "in/caf\xE9.docx", "in/two\nlines.docx"},
                              dir.path());

    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A line break in the name is printed as \n, so the progress line stays a single line.
    EXPECT_NE(result.err.find("[2/2] done: in/two\\nlines.docx -> out/two\\nlines.docx\n"),
              std::string::npos)
        << result.err;
    // Python reads the first target of the summary. Its "path" shows the bad byte as U+FFFD, while
    // "path_hex" and "output_hex" must decode back to the exact original bytes.
    std::string check =
        "/usr/bin/python3 -c 'import json,sys; t=json.load(open(sys.argv[1]))[\"targets\"][0]; "
        "print(ascii(t[\"path\"]), bytes.fromhex(t[\"path_hex\"]) == b\"in/caf\\xe9.docx\", "
        "bytes.fromhex(t[\"output_hex\"]) == b\"out/caf\\xe9.docx\")' " +
        Quoted((dir.path() / "summary.json").string());
    EXPECT_EQ(CommandOutput(check), "'in/caf\\ufffd.docx' True True\n");
    // The result is written under the same non-UTF-8 byte name as its target.
    EXPECT_EQ(ParagraphText(dir.path() / "out/caf\xE9.docx"), "Latin-1\n|MASTER");
}

}  // namespace
}  // namespace tessary::test
