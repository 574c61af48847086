#include "cli/Batch.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <optional>

#include "engine/docx/DocxEngine.h"
#include "shell/Failure.h"
#include "shell/FsPath.h"
#include "shell/Paths.h"

namespace tessary::cli {

using automation::Application;
using automation::Document;

namespace {

using Clock = std::chrono::steady_clock;

std::shared_ptr<automation::Document> OpenTarget(Application& application,
                                                 const std::string& path) {
    std::string byRef = path;
    auto documents = application.GetDocuments();
    if (!documents) throw Failure("the engine has no document collection");
    auto document = documents->Open(byRef);
    if (!document) throw Failure("the document could not be opened");
    return document;
}

// A page past the end of the target fails it, unless the job clamps pages. A target the
// built-in counter cannot read is left to the engine, which may read it (Word and .doc).
void CheckPage(const BatchJob& job, const std::string& target) {
    if (job.mode != InsertionMode::StartOfPageX || job.pageClamp) return;
    docx::PageCount count;
    try {
        count = docx::CountPagesOf(target);
    } catch (const std::exception&) {
        return;
    }
    if (std::stoll(job.answer) <= count.pages) return;
    throw Failure("page " + job.answer + " is past the end: the document has " +
                  std::to_string(count.pages) + (count.pages == 1 ? " page" : " pages") +
                  "; nothing was saved (--page-clamp takes the last page instead)");
}

void PlaceAndSave(Document& document, const BatchJob& job, const std::string& output) {
    std::string answer = job.answer;
    if (!PlaceAndInsert(document, job.mode, answer, job.master, RunStepDirectly)) {
        throw Failure("the text \"" + job.answer + "\" was not found; nothing was saved");
    }
    std::string byRef = output;
    document.SaveAs(byRef);
}

// Opens, places, inserts and saves one target; raises on the first failure. The document
// is closed either way, so that the engine holds one target at a time.
void InsertInto(Application& application, const BatchJob& job, const std::string& target,
                const std::string& output) {
    CheckPage(job, target);
    auto document = OpenTarget(application, target);
    try {
        PlaceAndSave(*document, job, output);
    } catch (const std::exception&) {
        try {
            document->Close();
        } catch (const std::exception&) {
            // The placement's own failure is the one to report.
        }
        throw;
    }
    document->Close();
}

std::string RefusalText(OutputClash clash, const std::string& output) {
    switch (clash) {
        case OutputClash::Master:
            return "not saved: " + output + " is the master document";
        case OutputClash::AlreadyWritten:
            return "not saved: " + output + " is a result this batch has already written";
        case OutputClash::OtherTarget:
            break;
    }
    return "not saved: " + output + " is another target of this batch";
}

std::optional<std::string> Attempt(Application& application, const BatchJob& job,
                                   const std::string& target, const std::string& output) {
    try {
        InsertInto(application, job, target, output);
        return std::nullopt;
    } catch (const Failure& failure) {
        return failure.description();
    } catch (const std::exception& failure) {
        return std::string(failure.what());
    }
}

class Batch {
public:
    Batch(Application& application, const BatchJob& job, const std::vector<std::string>& paths)
        : application_(application), job_(job), claims_(paths) {}

    TargetResult Process(const TargetEntry& target) {
        TargetResult result{target.path, "", false, target.error, 0};
        if (!result.error.empty()) return result;
        result.output = OutputPathFor(job_.out, target.path);
        auto start = Clock::now();
        std::optional<std::string> error;
        if (auto clash = claims_.Clash(job_.master, result.path, result.output)) {
            error = RefusalText(*clash, result.output);
        }
        if (!error && ExistingResultStands(result)) return result;
        if (!error) error = Attempt(application_, job_, result.path, result.output);
        result.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        result.done = !error;
        if (error)
            result.error = *error;
        else
            claims_.Written(result.output);
        return result;
    }

private:
    // Whether an existing result, left by an earlier run, keeps the target from being
    // processed: it is skipped when asked, else it fails, the result kept.
    bool ExistingResultStands(TargetResult& result) const {
        if (job_.out.empty() || job_.existing == ExistingResult::Overwrite) return false;
        std::error_code error;
        if (!std::filesystem::exists(
                std::filesystem::symlink_status(FsPath(result.output), error))) {
            return false;
        }
        result.skipped = job_.existing == ExistingResult::SkipTarget;
        result.error = result.skipped
                           ? result.output + " already exists"
                           : "not saved: " + result.output +
                                 " already exists (--overwrite replaces it, --skip-existing "
                                 "skips its target)";
        return true;
    }

    Application& application_;
    const BatchJob& job_;
    OutputClaims claims_;
};

std::vector<std::string> PathsOf(const std::vector<TargetEntry>& targets) {
    std::vector<std::string> paths;
    paths.reserve(targets.size());
    for (const TargetEntry& target : targets) paths.push_back(target.path);
    return paths;
}

}  // namespace

BatchCounts CountResults(const std::vector<TargetResult>& results) {
    BatchCounts counts;
    for (const TargetResult& result : results) {
        ++(result.done ? counts.done : result.skipped ? counts.skipped : counts.failed);
    }
    return counts;
}

std::vector<TargetResult> RunBatch(Application& application, const BatchJob& job,
                                   const std::vector<TargetEntry>& targets,
                                   BatchObserver& observer) {
    Batch batch(application, job, PathsOf(targets));
    std::vector<TargetResult> results;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        observer.Starting(i, targets.size(), targets[i].path);
        results.push_back(batch.Process(targets[i]));
        observer.Finished(i, targets.size(), results.back());
    }
    return results;
}

}  // namespace tessary::cli
