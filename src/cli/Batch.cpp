#include "cli/Batch.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <exception>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>

#include "cli/Workers.h"
#include "engine/convert/ConvertingEngine.h"
#include "engine/convert/DocumentFormats.h"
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
    const bool placed =
        job.all ? PlaceAndInsertAll(document, job.mode, answer, job.master) > 0
                : PlaceAndInsert(document, job.mode, answer, job.master, RunStepDirectly);
    if (!placed) {
        throw Failure(NotFoundText(job.mode, job.answer) + "; nothing was saved");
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
        // A target LibreOffice converted is counted in the .docx it became.
        if (auto converted = convert::ConvertedPathOf(*document)) CheckPage(job, *converted);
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

// Why a target met through a link cannot be processed, or nothing: its file is a result this
// batch has written (the walk found it only after its output was decided), or, without
// --in-place, the result would replace it.
std::optional<std::string> LateTargetRefusal(const OutputClaims& claims, const BatchJob& job,
                                             const std::string& target, const std::string& output) {
    if (claims.IsWritten(target)) {
        return "not processed: " + target + " is a result this batch has already written";
    }
    if (!job.out.empty() && CanonicalKey(output) == CanonicalKey(target)) {
        return "not saved: " + output + " is the target itself (--in-place replaces targets)";
    }
    return std::nullopt;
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

// The output's CanonicalKey with its letters in lower case: outputs that may be one file on a
// volume that ignores case wait for each other (waiting for nothing only costs time).
std::string WaitKey(const std::string& output) {
    std::string key = CanonicalKey(output);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// The result of an attempt and how long it took.
struct Outcome {
    std::optional<std::string> error;
    double ms = 0;
};

// A target on its way: decided in target order, its attempt run inline or on a worker.
struct Pending {
    std::size_t index = 0;
    TargetResult result;
    std::string outputKey;  // the output's WaitKey while it may be written
    std::string pdfKey;     // the PDF copy's, likewise
    std::future<Outcome> attempt;
};

// How many targets may be on their way at least: their saves are flushed to disk together.
constexpr std::size_t kGroup = 32;

// Runs the targets with up to jobs at once, each decided and reported in target order, so
// that the outcome is that of one target after the other.
class Batch {
public:
    Batch(Application& application, const BatchJob& job, BatchClaims& claims,
          BatchObserver& observer, unsigned jobs)
        : application_(application),
          job_(job),
          claims_(claims),
          observer_(observer),
          window_(jobs > 1 ? 2 * std::size_t{jobs} : 1) {
        if (jobs > 1) workers_.emplace(jobs);
        if (application_.GroupSaves()) window_ = std::max(window_, kGroup);
    }

    void Add(std::size_t index, const BatchTotal& total, const TargetEntry& target) {
        total_ = total;
        observer_.Starting(index, total, target.path);
        Pending pending{index, {target.path, "", false, target.error, 0}, "", "", {}};
        if (pending.result.error.empty()) Decide(pending);
        pending_.push_back(std::move(pending));
        while (pending_.size() >= window_) ReportFirst();
    }

    void Finish(const BatchTotal& total) {
        total_ = total;
        while (!pending_.empty()) ReportFirst();
        workers_.reset();
    }

private:
    // Refuses or skips the target now, or starts its attempt. An earlier target still on
    // its way to the same output is reported first, so that the rules see what it wrote.
    void Decide(Pending& pending) {
        TargetResult& result = pending.result;
        result.output = convert::ResultPathFor(job_.out, result.path, job_.docxResults);
        if (!job_.pdfDir.empty()) result.pdf = convert::PdfPathFor(job_.pdfDir, result.output);
        std::string key = WaitKey(result.output);
        std::string pdfKey = result.pdf.empty() ? "" : WaitKey(result.pdf);
        while (std::any_of(pending_.begin(), pending_.end(), [&](const Pending& other) {
            return other.outputKey == key || (!pdfKey.empty() && other.pdfKey == pdfKey);
        })) {
            ReportFirst();
        }
        auto refusal = claims_.With([&](const OutputClaims& claims) -> std::optional<std::string> {
            if (auto clash = claims.Clash(job_.master, result.path, result.output)) {
                return RefusalText(*clash, result.output);
            }
            return LateTargetRefusal(claims, job_, result.path, result.output);
        });
        if (refusal) {
            result.error = *refusal;
            return;
        }
        if (!result.pdf.empty()) {
            auto clash = claims_.With([&](const OutputClaims& claims) {
                return claims.Clash(job_.master, result.path, result.pdf);
            });
            if (clash) {
                result.error = RefusalText(*clash, result.pdf);
                return;
            }
        }
        if (ExistingResultStands(result, result.output)) return;
        if (!result.pdf.empty() && ExistingResultStands(result, result.pdf)) return;
        pending.pdfKey = pdfKey;
        pending.outputKey = key;
        std::packaged_task<Outcome()> task([this, target = result.path, output = result.output] {
            auto start = Clock::now();
            Outcome outcome{Attempt(application_, job_, target, output)};
            outcome.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            return outcome;
        });
        pending.attempt = task.get_future();
        if (workers_) {
            workers_->Post(
                [task = std::make_shared<decltype(task)>(std::move(task))] { (*task)(); });
        } else {
            task();
        }
    }

    void ReportFirst() {
        Pending pending = std::move(pending_.front());
        pending_.pop_front();
        TargetResult& result = pending.result;
        if (pending.attempt.valid()) {
            Outcome outcome = pending.attempt.get();
            if (!outcome.error) outcome.error = Committed(result.output);
            result.ms = outcome.ms;
            result.done = !outcome.error;
            if (outcome.error)
                result.error = *outcome.error;
            else
                Written(result);
        }
        observer_.Finished(pending.index, total_, result);
    }

    void Written(const TargetResult& result) {
        claims_.With([&](OutputClaims& claims) {
            claims.Written(result.output);
            if (!result.pdf.empty()) claims.Written(result.pdf);
        });
    }

    // Why the saved output could not be put in place, or nothing when it is: the saves made
    // so far are committed together when it is not yet.
    std::optional<std::string> Committed(const std::string& output) {
        auto found = committed_.find(output);
        if (found == committed_.end()) {
            try {
                for (auto& [path, error] : application_.CommitSaves()) committed_[path] = error;
            } catch (const std::exception& failure) {
                return std::string(failure.what());
            }
            found = committed_.find(output);
            if (found == committed_.end()) return std::nullopt;  // the engine saved it at once
        }
        std::string error = std::move(found->second);
        committed_.erase(found);
        if (error.empty()) return std::nullopt;
        return error;
    }

    // Whether an existing result, left by an earlier run, keeps the target from being
    // processed: it is skipped when asked, else it fails, the result kept.
    // The PDF copy counts as a result too.
    bool ExistingResultStands(TargetResult& result, const std::string& output) const {
        if (job_.existing == ExistingResult::Overwrite) return false;
        if (job_.out.empty() && output == result.path) return false;  // --in-place
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(FsPath(output), error))) {
            return false;
        }
        result.skipped = job_.existing == ExistingResult::SkipTarget;
        result.error = result.skipped
                           ? output + " already exists"
                           : "not saved: " + output +
                                 " already exists (--overwrite replaces it, --skip-existing "
                                 "skips its target)";
        return true;
    }

    Application& application_;
    const BatchJob& job_;
    BatchClaims& claims_;
    BatchObserver& observer_;
    std::size_t window_;
    BatchTotal total_;
    std::deque<Pending> pending_;
    std::optional<Workers> workers_;                // none with one job: attempts run inline
    std::map<std::string, std::string> committed_;  // saves put in place, not yet reported
};

}  // namespace

void BatchCounts::Add(const TargetResult& result) {
    ++(result.done ? done : result.skipped ? skipped : failed);
}

class BatchRun::Impl : public Batch {
    using Batch::Batch;
};

BatchRun::BatchRun(Application& application, const BatchJob& job, BatchClaims& claims,
                   BatchObserver& observer, unsigned jobs)
    : impl_(std::make_unique<Impl>(application, job, claims, observer, jobs)) {}

BatchRun::~BatchRun() = default;

void BatchRun::Add(std::size_t index, const BatchTotal& total, const TargetEntry& target) {
    impl_->Add(index, total, target);
}

void BatchRun::Finish(const BatchTotal& total) { impl_->Finish(total); }

}  // namespace tessary::cli
