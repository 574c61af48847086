// Batches of several targets: folder targets, progress lines, failures that do not stop the
// batch, the JSON summary and outputs that must not be overwritten.

#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/CliRun.h"
#include "support/TestSupport.h"

namespace tessary::test {
namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// Each test gets a fresh temporary folder holding an empty out folder and a master.docx whose only
// paragraph is MASTER. RunCli changes to that folder, so every path in the tests is relative to
// it.
class Batch : public ::testing::Test {
protected:
    void SetUp() override {
        dir.MakeDir("out");
        WriteParagraphs(dir.path() / "master.docx", {"MASTER"});
    }

    // Fixed options first, then more, which can carry further options as well as the target paths.
    CliResult InsertAtEnd(const std::vector<std::string>& more) {
        std::vector<std::string> args = {"--master", "master.docx", "--out",
                                         "out",      "--mode",      "end"};
        args.insert(args.end(), more.begin(), more.end());
        return RunCli(args, dir.path());
    }

    // A target whose only paragraph is its own relative path, so each output shows which target it
    // came from.
    void Target(const std::string& relative) { WriteParagraphs(dir.path() / relative, {relative}); }

    TempDir dir;
};

// The folder walk skips ~$lock.docx, .hidden.docx and notes.txt, matches c.DOCX whatever the
// extension's case, and takes in/b.docx before the sub folders. The explicit in/b.docx is the same
// file and is counted once, hence 3 targets.
TEST_F(Batch, FolderIsWalkedLevelByLevelKeepingTheExtension) {
    Target("in/b.docx");
    Target("in/sub/deeper/d.docx");
    Target("in/sub/c.DOCX");
    Target("in/~$lock.docx");
    Target("in/.hidden.docx");
    dir.Write("in/notes.txt", "text");

    CliResult result = InsertAtEnd({"--ext", "docx", "in", "in/b.docx"});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The regex has to match the whole of stderr; only the elapsed seconds vary.
    EXPECT_THAT(result.err,
                ::testing::MatchesRegex("\\[1/3\\] done: in/b.docx -> out/b.docx\n"
                                        "\\[2/3\\] done: in/sub/c.DOCX -> out/c.DOCX\n"
                                        "\\[3/3\\] done: in/sub/deeper/d.docx -> out/d.docx\n"
                                        "3 done, 0 failed in [0-9.]+ s\n"));
    // Outputs land flat in out with their names and the extension's case kept.
    EXPECT_EQ(FileNames(dir.path() / "out"), (Names{"b.docx", "c.DOCX", "d.docx"}));
    // The target's own paragraph comes before MASTER, as mode end puts it.
    EXPECT_EQ(ParagraphText(dir.path() / "out/d.docx"), "in/sub/deeper/d.docx\n|MASTER");
}

// The broken zip stops only its own target: the exit code is 1, and no out/broken.docx appears.
TEST_F(Batch, BadTargetIsReportedAndTheOthersAreWritten) {
    Target("in/first.docx");
    dir.Write("in/broken.docx", "not a zip at all");
    Target("in/last.docx");

    CliResult result =
        InsertAtEnd({"--json", "summary.json", "in/first.docx", "in/broken.docx", "in/last.docx"});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("[2/3] failed: in/broken.docx: "), std::string::npos) << result.err;
    EXPECT_EQ(FileNames(dir.path() / "out"), (Names{"first.docx", "last.docx"}));
    EXPECT_EQ(ParagraphText(dir.path() / "out/last.docx"), "in/last.docx\n|MASTER");

    // Read back by an independent JSON reader.
    std::string check =
        "/usr/bin/python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); "
        "print(d[\"done\"], d[\"failed\"], type(d[\"seconds\"]).__name__, "
        "d[\"targets_per_second\"] > 0, d[\"peak_memory_mib\"] > 1); "
        "[print(t[\"path\"], t[\"output\"], t[\"status\"], t[\"error\"] is None, "
        "type(t[\"ms\"]).__name__) for t in d[\"targets\"]]' " +
        Quoted((dir.path() / "summary.json").string());
    std::string printed = CommandOutput(check);
    // Summary: 2 done and 1 failed, float seconds, a positive rate and a peak above 1 MiB. Each
    // target is listed with its output path, the failed one included. Its error is null only when
    // the status is done, and its time is a float.
    EXPECT_EQ(printed,
              "2 1 float True True\n"
              "in/first.docx out/first.docx done True float\n"
              "in/broken.docx out/broken.docx failed False float\n"
              "in/last.docx out/last.docx done True float\n");
}

// Under --quiet the progress lines and the summary line go: stderr starts with the failure itself,
// with no [n/m] prefix, and has a single newline at the end.
TEST_F(Batch, QuietReportsOnlyFailures) {
    Target("in/good.docx");
    dir.Write("in/bad.docx", "");

    CliResult result = InsertAtEnd({"--quiet", "in/good.docx", "in/bad.docx"});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.rfind("failed: in/bad.docx: ", 0), 0u) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_EQ(FileNames(dir.path() / "out"), Names{"good.docx"});
}

// The plain path, a path through .. and the folder all name one file: one target, reported under
// its first spelling.
TEST_F(Batch, EachPathIsProcessedOnce) {
    Target("in/a.docx");

    CliResult result = InsertAtEnd({"in/a.docx", "in/../in/a.docx", "in"});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err.find("[1/1] done: in/a.docx"), 0u) << result.err;
}

// Each kind of refusal must leave every existing file byte for byte as it was.
TEST_F(Batch, OutputsThatWouldOverwriteAreRefused) {
    Target("one/a.docx");
    Target("two/a.docx");
    Target("in/master.docx");
    std::string masterBefore = ReadBytes(dir.path() / "master.docx");
    std::string twoBefore = ReadBytes(dir.path() / "two/a.docx");

    // Into the master's own folder: in/master.docx would replace the master.
    CliResult intoMaster = RunCli(
        {"--master", "master.docx", "--out", ".", "--mode", "end", "in/master.docx"}, dir.path());
    // Exit code 1: this target is refused, as a failed target would be.
    EXPECT_EQ(intoMaster.exitCode, 1);
    EXPECT_NE(intoMaster.err.find("is the master document"), std::string::npos) << intoMaster.err;
    EXPECT_EQ(ReadBytes(dir.path() / "master.docx"), masterBefore);

    // Same name twice: the second would replace the first's result.
    CliResult twice = InsertAtEnd({"one/a.docx", "two/a.docx"});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_NE(twice.err.find("[2/2] failed: two/a.docx: "), std::string::npos) << twice.err;
    EXPECT_NE(twice.err.find("already written"), std::string::npos) << twice.err;
    // The first target's result stays in place; the second is refused rather than written over it.
    EXPECT_EQ(ParagraphText(dir.path() / "out/a.docx"), "one/a.docx\n|MASTER");

    // Into one's folder: the results would replace one/a.docx; refused before the first.
    std::string oneBefore = ReadBytes(dir.path() / "one/a.docx");
    CliResult overTarget = RunCli(
        {"--master", "master.docx", "--out", "one", "--mode", "end", "two/a.docx", "one/a.docx"},
        dir.path());
    // Exit code 2, unlike the per-target 1 above: the whole run is refused before either target is
    // written.
    EXPECT_EQ(overTarget.exitCode, 2);
    EXPECT_NE(overTarget.err.find("holds the target one/a.docx"), std::string::npos)
        << overTarget.err;
    EXPECT_EQ(ReadBytes(dir.path() / "one/a.docx"), oneBefore);
    EXPECT_EQ(ReadBytes(dir.path() / "two/a.docx"), twoBefore);
}

}  // namespace
}  // namespace tessary::test
