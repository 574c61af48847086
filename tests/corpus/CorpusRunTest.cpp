// Runs every placement over the real-world corpus with the built-in engine and hands the
// results to corpus.py, which validates them and reads them back.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Automation.h"
#include "engine/Placement.h"
#include "engine/docx/DocxEngine.h"
#include "shell/Failure.h"
#include "support/TestSupport.h"

namespace tessary {
namespace {
namespace fs = std::filesystem;
using namespace automation;

// One row of targets.tsv: id and path from columns 0 and 1, the searched text from 2, the bookmark
// from 4 and the content control from 5; column 3 is not read.
struct Target {
    std::string id, path, text, bookmark, control;
};

// Splits each line at tabs. getline drops a trailing empty field, so a row can hold fewer fields
// than the file has columns, and an empty line gives an empty row.
std::vector<std::vector<std::string>> ReadTsv(const fs::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// The script path comes from TESSARY_CORPUS_SCRIPT and is wrapped in single quotes; args are
// passed unchanged, so callers quote their own paths. Returns std::system's status, 0 when the
// script succeeds.
int RunPython(const std::string& args) {
    const std::string script = std::getenv("TESSARY_CORPUS_SCRIPT");
    return std::system(("/usr/bin/python3 '" + script + "' " + args).c_str());
}

// Any name not listed, including "master", falls back to EndOfLastPage.
InsertionMode ModeNamed(const std::string& mode) {
    if (mode == "start") return InsertionMode::StartOfFirstPage;
    if (mode == "page") return InsertionMode::StartOfPageX;
    if (mode == "after") return InsertionMode::AfterTextY;
    if (mode == "before") return InsertionMode::BeforeTextY;
    if (mode == "bookmark") return InsertionMode::AtBookmark;
    if (mode == "control") return InsertionMode::IntoContentControl;
    return InsertionMode::EndOfLastPage;  // "end", and the corpus file as the master
}

// Opens input, places master by mode and saves to output. Returns "done\t" or "failed\t" plus the
// reason, so every results row keeps the same columns whatever happens. A placement that finds
// nothing and a thrown exception both become failed, and output is only saved after a successful
// placement.
std::string InsertOne(Application& word, const std::string& mode, std::string input,
                      const std::string& master, std::string output, const std::string& text) {
    try {
        std::shared_ptr<Document> document = word.GetDocuments()->Open(input);
        // Page mode always asks for page 2 and ignores the row's text.
        std::string answer = mode == "page" ? "2" : text;
        if (!PlaceAndInsert(*document, ModeNamed(mode), answer, master, RunStepDirectly)) {
            return "failed\t" + NotFoundText(ModeNamed(mode), answer);
        }
        document->SaveAs(output);
        return "done\t";
    } catch (const std::exception& failure) {
        return std::string("failed\t") + failure.what();
    }
}

class CorpusRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Inside the build, so two builds never share the results of their runs.
        work_ = test::BinaryDir() / "corpus-run";
        // Cleared first, so no output left by an earlier run can be checked again.
        fs::remove_all(work_);
        fs::create_directories(work_);
        const fs::path corpus = test::SharedDir() / "corpus";
        // The prepare step is expected to leave in work_ what the test reads below: targets.tsv,
        // bad.tsv, rich-master.docx and plain.docx.
        ASSERT_EQ(0, RunPython("prepare '" + (corpus / "INDEX.tsv").string() + "' '" +
                               corpus.string() + "' '" + work_.string() + "'"));
    }
    fs::path work_;
};

TEST_F(CorpusRun, EveryReadablePackageTakesEveryPlacementAndEveryBadOneIsRefused) {
    std::unique_ptr<Application> word = docx::CreateDocxApplication();
    const std::string master = (work_ / "rich-master.docx").string();
    const std::string plain = (work_ / "plain.docx").string();
    std::ofstream results(work_ / "results.tsv");
    for (const auto& row : ReadTsv(work_ / "targets.tsv")) {
        // Columns a short row lacks read as ""; only id and path are required, through at().
        auto field = [&](std::size_t i) { return row.size() > i ? row[i] : ""; };
        const Target target{row.at(0), row.at(1), field(2), field(4), field(5)};
        for (std::string mode :
             {"start", "end", "page", "after", "before", "bookmark", "control"}) {
            // The text, bookmark or control each mode looks for; some targets have none.
            const std::string text = mode == "bookmark"  ? target.bookmark
                                     : mode == "control" ? target.control
                                                         : target.text;
            // Start, end and page need no text and run for every target; the other modes are
            // skipped when the row names nothing for them.
            if (mode != "start" && mode != "end" && mode != "page" && text.empty()) continue;
            // Each mode writes into its own folder, so one target's results under different modes
            // keep its file name without clashing.
            const fs::path out = work_ / "out" / mode / fs::path(target.path).filename();
            fs::create_directories(out.parent_path());
            results << mode << '\t' << target.id << '\t' << target.path << '\t' << out.string()
                    << '\t' << InsertOne(*word, mode, target.path, master, out, text) << '\t'
                    << text << '\n';
        }
        // Then the target itself serves as the master, inserted at the end of plain.docx, because
        // "master" maps to EndOfLastPage.
        const fs::path out = work_ / "out" / "master" / fs::path(target.path).filename();
        fs::create_directories(out.parent_path());
        results << "master\t" << target.id << '\t' << target.path << '\t' << out.string() << '\t'
                << InsertOne(*word, "master", plain, target.path, out, "") << "\t\n";
    }
    // Closed so the whole file is on disk before the check script reads it.
    results.close();

    const fs::path refusedOut = work_ / "refused.docx";
    // Each bad package must be refused by CheckInsertable, fail as a target and leave refused.docx
    // unwritten; every row shares that one output path.
    for (const auto& row : ReadTsv(work_ / "bad.tsv")) {
        SCOPED_TRACE(row.at(0));
        EXPECT_TRUE(word->CheckInsertable(row[0]).has_value()) << "accepted as a master";
        // rfind with position 0 can only match at the start, so this checks that the result begins
        // with "failed".
        EXPECT_EQ(InsertOne(*word, "end", row[0], master, refusedOut, "").rfind("failed", 0), 0u);
        EXPECT_FALSE(fs::exists(refusedOut)) << "something was written";
    }
    word->Quit();
    // The check step reads results.tsv and the outputs; a non-zero status fails the test.
    EXPECT_EQ(0, RunPython("check '" + work_.string() + "'"));
}

}  // namespace
}  // namespace tessary
