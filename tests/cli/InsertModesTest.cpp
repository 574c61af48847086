// Each placement end to end: the built command on a real target, the result read back by an
// independent reader.

#include <gtest/gtest.h>

#include "cli/CliRun.h"
#include "support/TestSupport.h"

namespace tessary::test {
namespace {

// One row of the parameterized table; the name also names the generated test through the lambda at
// the end of the instantiation.
struct ModeCase {
    std::string name;
    // Only the placement options; the test puts them after "--out out" and before the "--" that
    // ends the options.
    std::vector<std::string> modeArgs;
    std::string expected;  // paragraph texts joined with "|"; page breaks read as "\n"
};

// GoogleTest calls this overload to print a parameter, so a failure message shows the case name
// instead of the struct's raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class InsertModes : public ::testing::TestWithParam<ModeCase> {};

// The target has two pages because "Alpha one\f" ends the first with a break; ParagraphText shows
// that break as "\n". With start, for example, the master comes first with its own break, giving
// "MASTER\n|Alpha one\n|Beta two|Gamma two".
TEST_P(InsertModes, PutsTheMasterInPlaceAndLeavesTheTargetAlone) {
    TempDir dir;
    dir.MakeDir("out");
    WriteParagraphs(dir.path() / "master.docx", {"MASTER"});
    WriteParagraphs(dir.path() / "in/report.docx", {"Alpha one\f", "Beta two", "Gamma two"});
    // These bytes are taken before the run so the last check can prove the command wrote only into
    // out/ and left the target byte for byte as it was.
    std::string before = ReadBytes(dir.path() / "in/report.docx");

    std::vector<std::string> args = {"--master", "master.docx", "--out", "out"};
    args.insert(args.end(), GetParam().modeArgs.begin(), GetParam().modeArgs.end());
    // The "--" ends the options, so the target path that follows is read as a target even though
    // the mode arguments come just before it.
    args.insert(args.end(), {"--", "in/report.docx"});
    // The run starts in the temporary folder, so every relative path in args resolves inside it.
    CliResult result = RunCli(args, dir.path());

    // This is an ASSERT so that a failed run stops before the content checks, and stderr is shown
    // with the failure.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The result keeps the target's file name, placed in the --out folder.
    EXPECT_EQ(ParagraphText(dir.path() / "out/report.docx"), GetParam().expected);
    EXPECT_EQ(ReadBytes(dir.path() / "in/report.docx"), before);
}

// The "page" case also checks that "--page= 2 " is accepted with spaces around the number.
INSTANTIATE_TEST_SUITE_P(
    EachMode, InsertModes,
    ::testing::Values(
        ModeCase{"start", {"--mode", "start"}, "MASTER\n|Alpha one\n|Beta two|Gamma two"},
        ModeCase{"end", {"--mode", "end"}, "Alpha one\n|Beta two|Gamma two\n|MASTER"},
        // Page 2 begins with "Beta two": the master and a new break go just before it.
        ModeCase{"page", {"--mode=page", "--page= 2 "}, "Alpha one\n|MASTER\n|Beta two|Gamma two"},
        // The first "two" only, matched without regard to case.
        ModeCase{
            "after", {"--mode", "after", "--text", "TWO"}, "Alpha one\n|Beta twoMASTER|Gamma two"},
        ModeCase{"before",
                 {"--mode", "before", "--text", " two"},
                 "Alpha one\n|BetaMASTER two|Gamma two"},
        ModeCase{"replace",
                 {"--mode", "replace", "--text", "TWO"},
                 "Alpha one\n|Beta MASTER|Gamma two"}),
    [](const auto& info) { return info.param.name; });

// The command exits with 1, the report names both the target and the quoted search text, and out/
// stays empty, so a failed search writes no partial result.
TEST(InsertModes, TextNotFoundFailsTheTargetAndSavesNothing) {
    TempDir dir;
    dir.MakeDir("out");
    WriteParagraphs(dir.path() / "master.docx", {"MASTER"});
    WriteParagraphs(dir.path() / "in/a.docx", {"nothing to see"});

    CliResult result = RunCli({"--master", "master.docx", "--out", "out", "--mode", "after",
                               "--text", "needle", "in/a.docx"},
                              dir.path());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("in/a.docx"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("\"needle\" was not found"), std::string::npos) << result.err;
    EXPECT_TRUE(FileNames(dir.path() / "out").empty());
}

// A bookmark or content control the target lacks fails the target, named in the report.
TEST(InsertModes, MissingBookmarkOrControlFailsTheTargetAndSavesNothing) {
    // Each pair holds the mode arguments and the report text expected between "in/a.docx: " and ";
    // nothing was saved".
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--mode", "bookmark", "--bookmark", "Intro"}, "bookmark Intro not found"},
        {{"--mode", "control", "--tag", "Body"}, "content control Body not found"},
    };
    // Each case builds a fresh TempDir, so a result or leftover from one case cannot affect the
    // next.
    for (const auto& [modeArgs, report] : cases) {
        // The report text labels any failure inside this loop pass, so it shows which of the two
        // cases broke.
        SCOPED_TRACE(report);
        TempDir dir;
        dir.MakeDir("out");
        WriteParagraphs(dir.path() / "master.docx", {"MASTER"});
        WriteParagraphs(dir.path() / "in/a.docx", {"nothing to see"});
        std::vector<std::string> args = {"--master", "master.docx", "--out", "out"};
        args.insert(args.end(), modeArgs.begin(), modeArgs.end());
        // No "--" is used here; the target is simply the last argument.
        args.push_back("in/a.docx");

        CliResult result = RunCli(args, dir.path());

        EXPECT_EQ(result.exitCode, 1);
        // The whole line is matched, so the target path, the reason and the "nothing was saved"
        // ending must all appear together.
        EXPECT_NE(result.err.find("in/a.docx: " + report + "; nothing was saved"),
                  std::string::npos)
            << result.err;
        EXPECT_TRUE(FileNames(dir.path() / "out").empty());
    }
}

// --all: every occurrence in document order; the master's own "{x}" is never matched.
TEST(InsertModes, AllPlacesTheMasterAtEveryOccurrence) {
    // Each of the three paragraphs holds one "{X}", so three insertions are expected. The
    // lowercase "{x}" needle matches the uppercase text, and each inserted "M{x}" stays as one
    // copy instead of being matched again.
    const std::pair<std::string, std::string> cases[] = {
        {"after", "A {X}M{x} b|{X}M{x}|c {X}M{x}"},
        {"before", "A M{x}{X} b|M{x}{X}|c M{x}{X}"},
        {"replace", "A M{x} b|M{x}|c M{x}"},
    };
    for (const auto& [mode, expected] : cases) {
        SCOPED_TRACE(mode);
        TempDir dir;
        dir.MakeDir("out");
        WriteParagraphs(dir.path() / "master.docx", {"M{x}"});
        WriteParagraphs(dir.path() / "in/a.docx", {"A {X} b", "{X}", "c {X}"});

        CliResult result = RunCli({"--master", "master.docx", "--out", "out", "--mode", mode,
                                   "--all", "--text", "{x}", "in/a.docx"},
                                  dir.path());

        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(ParagraphText(dir.path() / "out/a.docx"), expected);
        // The external validator compares the output with the input given after --baseline, and
        // the test requires the report to contain "0 problems"; each path is quoted for the shell.
        const std::string report =
            CommandOutput(Quoted((SharedDir() / "tools/ooxml-validate").string()) + " --baseline " +
                          Quoted((dir.path() / "in/a.docx").string()) + " " +
                          Quoted((dir.path() / "out/a.docx").string()));
        EXPECT_NE(report.find("0 problems"), std::string::npos) << report;
    }
}

}  // namespace
}  // namespace tessary::test
