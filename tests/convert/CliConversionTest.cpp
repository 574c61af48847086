// tessary-insert with targets and masters LibreOffice converts: results in each target's
// format or kept as .docx, PDF copies, the message without LibreOffice, and an interrupt.

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/CliRun.h"
#include "convert/OfficeFixtures.h"
#include "support/Await.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"

namespace tessary::convert {
namespace {

namespace fs = std::filesystem;
using test::FileNames;
using test::OfficeFixtures;
using test::ScopedEnvironment;
using testing::HasSubstr;

// A batch folder: the master and targets copied in under the given names, an empty "out",
// "pdf" and "tmp" (the batch's TMPDIR, where LibreOffice's private folder goes).
class BatchFolder {
public:
    // out, pdf and tmp start empty; the tests compare their FileNames listings with exact lists,
    // so any file left in them fails a test.
    BatchFolder() {
        for (const char* folder : {"out", "pdf", "tmp"}) dir_.MakeDir(folder);
    }
    // fs::copy_file with default options reports an error if the name already exists, so each name
    // can be added only once per folder.
    void Add(const fs::path& fixture, const std::string& name) {
        fs::copy_file(fixture, dir_.path() / name);
    }
    const fs::path& path() const { return dir_.path(); }
    // Joins name onto the folder's root, so batch / "out" is the output folder.
    fs::path operator/(const std::string& name) const { return dir_.path() / name; }

private:
    test::TempDir dir_;
};

// The text expected after --mode end: the target's three page paragraphs, then the master's two;
// the --mode start test expects the master's paragraphs first.
const char* const kEndParagraphs =
    "Page one\nPage two with Anchor\nPage three\nMaster one\nMaster two\n";

// One run with a .doc master and four targets in four formats; each result must keep its target's
// format, and a .docx result sniffs as ForeignFormat::None.
TEST(CliConversion, ALegacyMasterGoesIntoEveryFormatWithPdfCopies) {
    auto& fixtures = OfficeFixtures::Get();
    BatchFolder batch;
    batch.Add(fixtures.Master("doc"), "master.doc");
    struct Target {
        const char* name;
        const char* fixture;
        ForeignFormat format;
    };
    const Target targets[] = {{"letter.doc", "doc", ForeignFormat::LegacyWord},
                              {"notes.rtf", "rtf", ForeignFormat::Rtf},
                              {"memo.odt", "odt", ForeignFormat::OpenDocumentText},
                              {"report.docx", "docx", ForeignFormat::None}};
    std::vector<std::string> args = {"--master", "master.doc", "--out",  "out",
                                     "--pdf",    "pdf",        "--mode", "end"};
    for (const Target& target : targets) {
        batch.Add(fixtures.Target(target.fixture), target.name);
        args.push_back(target.name);
    }
    // TMPDIR points at batch/tmp for the run, so the final check can see whether LibreOffice's
    // private folder was removed.
    ScopedEnvironment temp("TMPDIR", (batch / "tmp").string());
    auto result = test::RunCli(args, batch.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;

    std::vector<fs::path> readBacks;
    for (const Target& target : targets) {
        fs::path output = batch / "out" / target.name;
        EXPECT_EQ(SniffForeignFormat(output.string()), target.format) << target.name;
        // Foreign results are converted back to .docx by the fixtures before their paragraphs are
        // read; a .docx result is read as it is.
        readBacks.push_back(
            target.format == ForeignFormat::None ? output : fixtures.ToDocx(output, target.format));
    }
    for (const std::string& paragraphs : fixtures.Paragraphs(readBacks)) {
        EXPECT_EQ(paragraphs, kEndParagraphs);
    }
    // Each PDF copy is named after its target's stem; the expected list is in name order, not in
    // the order the targets were given.
    EXPECT_EQ(FileNames(batch / "pdf"),
              (std::vector<std::string>{"letter.pdf", "memo.pdf", "notes.pdf", "report.pdf"}));
    for (const std::string& pdf : FileNames(batch / "pdf")) {
        // Every PDF must begin with the five-byte "%PDF-" signature.
        EXPECT_EQ(test::ReadBytes(batch / "pdf" / pdf).substr(0, 5), "%PDF-") << pdf;
    }
    EXPECT_EQ(FileNames(batch / "tmp"), std::vector<std::string>{}) << "a private folder is left";
}

// With --format docx the .rtf target's result is written as notes.docx, and --mode start puts the
// master's paragraphs before the target's.
TEST(CliConversion, FormatDocxKeepsTheResultOfAConvertedTargetAsDocx) {
    auto& fixtures = OfficeFixtures::Get();
    BatchFolder batch;
    batch.Add(fixtures.Master("docx"), "master.docx");
    batch.Add(fixtures.Target("rtf"), "notes.rtf");
    auto result = test::RunCli({"--master", "master.docx", "--out", "out", "--format", "docx",
                                "--mode", "start", "notes.rtf"},
                               batch.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(FileNames(batch / "out"), std::vector<std::string>{"notes.docx"});
    EXPECT_EQ(fixtures.Paragraphs({batch / "out" / "notes.docx"}),
              std::vector<std::string>{
                  "Master one\nMaster two\nPage one\nPage two with Anchor\nPage three\n"});
}

// Page 4 of a three-page .odt target fails that target with exit code 1, not the 2 of a refusal,
// and nothing is written to out.
TEST(CliConversion, APagePastTheEndOfAConvertedTargetFailsItAsForADocx) {
    auto& fixtures = OfficeFixtures::Get();
    BatchFolder batch;
    batch.Add(fixtures.Master("docx"), "master.docx");
    batch.Add(fixtures.Target("odt"), "memo.odt");
    auto result = test::RunCli(
        {"--master", "master.docx", "--out", "out", "--mode", "page", "--page", "4", "memo.odt"},
        batch.path());
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_THAT(result.err, HasSubstr("page 4 is past the end: the document has 3 pages"));
    EXPECT_EQ(FileNames(batch / "out"), std::vector<std::string>{});
}

// Cases: a .doc master is refused before the run with exit 2; a .doc target fails alone with exit
// 1 while report.docx is still written; --pdf is refused with exit 2 even when every file is
// .docx.
TEST(CliConversion, WithoutLibreOfficeTheMessageNamesWhatToInstallAndNothingConvertedIsWritten) {
    auto& fixtures = OfficeFixtures::Get();
    struct Case {
        const char* name;
        const char* master;
        std::vector<std::string> targets;
        bool pdf;
        int exitCode;
        const char* message;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"a .doc master",
         "master.doc",
         {"report.docx"},
         false,
         2,
         "--master: master.doc is a Word 97-2003 document (.doc); reading it needs LibreOffice",
         {}},
        {"a .doc target",
         "master.docx",
         {"letter.doc", "report.docx"},
         false,
         1,
         "letter.doc is a Word 97-2003 document (.doc); reading it needs LibreOffice",
         {"report.docx"}},
        {"PDF copies of .docx results",
         "master.docx",
         {"report.docx"},
         true,
         2,
         "tessary-insert: PDF copies need LibreOffice, which is not installed",
         {}},
    };
    // PATH is set once for the whole loop, so LibreOffice cannot be found in any case; each
    // message must also name the apt-get package to install.
    ScopedEnvironment noOffice("PATH", "/nonexistent");
    for (const Case& c : cases) {
        // Each case gets a fresh folder holding both masters and both targets, so one case's
        // output cannot leak into the next.
        BatchFolder batch;
        batch.Add(fixtures.Master("doc"), "master.doc");
        batch.Add(fixtures.Master("docx"), "master.docx");
        batch.Add(fixtures.Target("doc"), "letter.doc");
        batch.Add(fixtures.Target("docx"), "report.docx");
        std::vector<std::string> args = {"--master", c.master, "--out", "out", "--mode", "end"};
        if (c.pdf) args.insert(args.end(), {"--pdf", "pdf"});
        args.insert(args.end(), c.targets.begin(), c.targets.end());
        auto result = test::RunCli(args, batch.path());
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.err;
        EXPECT_THAT(result.err, HasSubstr(c.message)) << c.name;
        EXPECT_THAT(result.err, HasSubstr("apt-get install libreoffice-writer-nogui")) << c.name;
        EXPECT_EQ(FileNames(batch / "out"), c.written) << c.name;
        EXPECT_EQ(FileNames(batch / "pdf"), std::vector<std::string>{}) << c.name;
    }
}

// Whether LibreOffice has begun to make its profile in a private folder in temp (the helper
// is running by then), before the wait's deadline.
bool AwaitLibreOfficeIn(const fs::path& temp) {
    // Await keeps calling the predicate until it is true or its deadline passes; it is true once
    // any entry in temp holds a "profile" subfolder.
    return test::Await([&] {
        for (const std::string& name : FileNames(temp)) {
            if (fs::exists(temp / name / "profile")) return true;
        }
        return false;
    });
}

// Whether a process on this machine names text on its command line.
bool AnyProcessMentions(const std::string& text) {
    // Reads every /proc entry's cmdline; for entries that are not processes the file does not open
    // and line stays empty. Arguments in cmdline are separated by NUL bytes, so text is found only
    // within a single argument.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(CliConversion, AnInterruptEndsLibreOfficeAndRemovesItsPrivateFolder) {
    auto& fixtures = OfficeFixtures::Get();
    BatchFolder batch;
    batch.Add(fixtures.Master("doc"), "master.doc");
    batch.Add(fixtures.Target("doc"), "letter.doc");
    // A target that is a FIFO nobody writes to: the batch waits on it for ever, with
    // LibreOffice running (it converted the master first).
    ASSERT_EQ(::mkfifo((batch / "waits.doc").c_str(), 0600), 0);
    // The program runs as its own process, found through TESSARY_INSERT, so it can be sent a real
    // SIGINT.
    const std::string binary = std::getenv("TESSARY_INSERT");
    const std::string temp = (batch / "tmp").string();
    // The child sets TMPDIR, moves into the batch folder, sends stdout and stderr to /dev/null and
    // execs the batch; _exit(127) runs only if execl returns, that is, if it failed.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("TMPDIR", temp.c_str(), 1);
        ::chdir(batch.path().c_str());
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execl(binary.c_str(), binary.c_str(), "--master", "master.doc", "--out", "out", "--mode",
                "end", "letter.doc", "waits.doc", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    // SIGINT is sent only after LibreOffice has begun its profile, so the interrupt lands while it
    // runs; started is asserted only after waitpid, so the child is reaped even when the wait
    // timed out.
    const bool started = AwaitLibreOfficeIn(batch / "tmp");
    ::kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(started) << "LibreOffice never started its profile";

    // The batch must end by SIGINT itself, not by exiting with a code.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
    EXPECT_EQ(FileNames(batch / "tmp"), std::vector<std::string>{}) << "a private folder is left";
    // Any process whose command line still names the batch's tmp folder counts as a LibreOffice
    // that outlived the batch.
    EXPECT_FALSE(AnyProcessMentions(temp)) << "LibreOffice outlived the batch";
}

}  // namespace
}  // namespace tessary::convert
