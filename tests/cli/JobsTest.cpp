// Batches run with several jobs at once and batches split into slices (--jobs, --shard).

#include <gtest/gtest.h>
#include <regex>

#include "cli/CliRun.h"
#include "support/TestSupport.h"

namespace tessary::test {
namespace {

namespace fs = std::filesystem;

class Jobs : public ::testing::Test {
protected:
    void SetUp() override { WriteParagraphs(dir.path() / "master.docx", {"MASTER", "\f", "END"}); }

    void Target(const std::string& relative) { WriteParagraphs(dir.path() / relative, {relative}); }

    CliResult Insert(const std::string& out, const std::vector<std::string>& more) {
        fs::create_directories(dir.path() / out);
        std::vector<std::string> args = {"--master", "master.docx", "--out", out, "--mode", "end"};
        args.insert(args.end(), more.begin(), more.end());
        return RunCli(args, dir.path());
    }

    // Each part of a result with a digest of its inflated bytes, in archive order.
    std::string Parts(const fs::path& path) {
        return CommandOutput(
            "/usr/bin/python3 -c 'import zipfile, hashlib, sys; z = zipfile.ZipFile(sys.argv[1]); "
            "[print(i.filename, hashlib.sha1(z.read(i)).hexdigest()) for i in z.infolist()]' " +
            Quoted(path.string()));
    }

    TempDir dir;
};

// What a run reports, without what it measured and with the output folder named alike.
std::string Comparable(std::string text, const std::string& out) {
    text = std::regex_replace(text, std::regex(out + "/"), "OUT/");
    text = std::regex_replace(
        text, std::regex("\"(ms|seconds|targets_per_second|peak_memory_mib)\": [0-9.e+-]+"),
        "\"$1\": M");
    return std::regex_replace(text, std::regex("in [0-9.]+ s"), "in T s");
}

TEST_F(Jobs, ManyJobsGiveTheResultsReportsAndSummaryOfOne) {
    for (char name = 'a'; name <= 'j'; ++name) Target(std::string("in/") + name + ".docx");
    dir.Write("in/x/dup.docx", "not a zip");  // fails, so the next dup.docx may be written
    Target("in/y/dup.docx");
    Target("in/y/twice.docx");
    Target("in/z/twice.docx");  // refused: the batch has already written twice.docx
    std::vector<std::string> targets = {"in/y/twice.docx", "in/x/dup.docx", "in/y/dup.docx",
                                        "in/z/twice.docx", "in"};

    auto run = [&](const std::string& jobs) {
        std::vector<std::string> args = {"--jobs", jobs, "--json", jobs + ".json"};
        args.insert(args.end(), targets.begin(), targets.end());
        return Insert("out" + jobs, args);
    };
    CliResult one = run("1");
    CliResult four = run("4");

    EXPECT_EQ(one.exitCode, 1);
    EXPECT_EQ(four.exitCode, 1);
    EXPECT_NE(one.err.find("already written"), std::string::npos) << one.err;
    EXPECT_EQ(Comparable(four.err, "out4"), Comparable(one.err, "out1"));
    EXPECT_EQ(Comparable(ReadBytes(dir.path() / "4.json"), "out4"),
              Comparable(ReadBytes(dir.path() / "1.json"), "out1"));
    ASSERT_EQ(FileNames(dir.path() / "out4"), FileNames(dir.path() / "out1"));
    EXPECT_EQ(FileNames(dir.path() / "out1").size(), 12u);
    EXPECT_EQ(ParagraphText(dir.path() / "out4/dup.docx"), "in/y/dup.docx\n|MASTER|\n|END");
    for (const std::string& name : FileNames(dir.path() / "out1")) {
        EXPECT_EQ(Parts(dir.path() / "out4" / name), Parts(dir.path() / "out1" / name)) << name;
    }
}

TEST_F(Jobs, ShardsShareTheBatchWithoutOverlap) {
    std::vector<std::string> all;
    for (int i = 0; i < 24; ++i) {
        Target("in/t" + std::to_string(i) + ".docx");
        all.push_back("t" + std::to_string(i) + ".docx");
    }
    std::size_t done = 0;
    for (const char* shard : {"1/3", "2/3", "3/3"}) {
        CliResult result = Insert("out", {"--shard", shard, "in"});
        ASSERT_EQ(result.exitCode, 0) << shard << ": " << result.err;
        std::smatch counts;
        ASSERT_TRUE(std::regex_search(result.err, counts, std::regex("\n([0-9]+) done, 0 failed")))
            << result.err;
        EXPECT_GT(std::stoul(counts[1]), 0u) << shard;
        done += std::stoul(counts[1]);
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(done, all.size());
    EXPECT_EQ(FileNames(dir.path() / "out"), all);
}

TEST_F(Jobs, SliceWithoutTargetsIsDoneAtOnce) {
    Target("in/only.docx");
    std::size_t written = 0;
    for (const char* shard : {"1/4", "2/4", "3/4", "4/4"}) {
        CliResult result = Insert("out", {"--shard", shard, "in"});
        EXPECT_EQ(result.exitCode, 0) << shard << ": " << result.err;
        written += result.err.find("1 done, 0 failed") != std::string::npos;
    }
    EXPECT_EQ(written, 1u);
    EXPECT_TRUE(fs::exists(dir.path() / "out/only.docx"));
}

// A folder with more targets than the walk runs ahead starts before it is walked whole: the
// total shows "+" until it is known, and a target met late through a link to a result the
// batch has already written is refused rather than given the master twice.
TEST_F(Jobs, LargeFolderStartsWhileTheWalkGoesOn) {
    Target("seed.docx");
    constexpr int kCount = 1100;  // more than the walk runs ahead of the batch
    char name[32];
    for (int i = 0; i < kCount; ++i) {
        std::snprintf(name, sizeof name, "in/%04d.docx", i);
        fs::create_directories(dir.path() / "in");
        fs::create_hard_link(dir.path() / "seed.docx", dir.path() / name);
    }
    dir.Write("out/0000.docx", "OLD");
    fs::create_directories(dir.path() / "in/zz");
    fs::create_symlink("../../out/0000.docx", dir.path() / "in/zz/late.docx");

    CliResult result = Insert("out", {"--overwrite", "--jobs", "2", "--json", "s.json", "in"});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(std::regex_search(
        result.err, std::regex("^\\[1/10[0-9][0-9]\\+\\] done: in/0000.docx -> out/0000.docx\n")))
        << result.err.substr(0, 200);
    EXPECT_NE(result.err.find("\n[1101/1101] failed: in/zz/late.docx: not processed: "
                              "in/zz/late.docx is a result this batch has already written\n"
                              "1100 done, 1 failed in "),
              std::string::npos)
        << result.err.substr(result.err.size() > 400 ? result.err.size() - 400 : 0);
    auto summary = ReadBytes(dir.path() / "s.json");
    EXPECT_NE(summary.find("\"done\": 1100,\n  \"skipped\": 0,\n  \"failed\": 1,"),
              std::string::npos);
    EXPECT_NE(summary.find("\"path\": \"in/1099.docx\""), std::string::npos);
    EXPECT_EQ(FileNames(dir.path() / "out").size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(ParagraphText(dir.path() / "out/1099.docx"), "seed.docx\n|MASTER|\n|END");
}

}  // namespace
}  // namespace tessary::test
