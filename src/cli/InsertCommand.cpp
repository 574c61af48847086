#include <chrono>
#include <filesystem>
#include <optional>
#include <set>

#include "cli/Batch.h"
#include "cli/Commands.h"
#include "cli/Engine.h"
#include "cli/JsonSummary.h"
#include "cli/PeakMemory.h"
#include "cli/Preflight.h"
#include "cli/Printable.h"
#include "cli/Progress.h"
#include "cli/Workers.h"
#include "engine/convert/OfficeHelper.h"
#include "shell/Failure.h"
#include "shell/FsPath.h"
#include "shell/Paths.h"

namespace tessary::cli {

namespace {

const char* const kPrefix = "tessary-insert: ";

// The checks of the options that need no target: the output folder, the master.
std::string OptionProblem(const Options& options) {
    if (!options.inPlace) {
        if (auto problem = OutputFolderProblem(options.out); !problem.empty()) return problem;
    }
    if (!options.pdfDir.empty()) {
        if (auto problem = PdfFolderProblem(options.pdfDir); !problem.empty()) return problem;
    }
    return MasterFileProblem(options.master);
}

// The checks of the targets named directly; the walked ones are judged as they come.
std::string GivenTargetsProblem(const Options& options, const std::vector<std::string>& given) {
    if (auto problem = OwnTargetProblem(options, given); !problem.empty()) return problem;
    if (options.jsonPath) return JsonPathProblem(options, given);
    return "";
}

void RemoveLeftovers(const std::string& folder, std::ostream& err, const std::string& of = "") {
    if (std::size_t removed = RemoveLeftoverTemporaries(folder, of)) {
        err << kPrefix << "removed " << removed << " temporary "
            << (removed == 1 ? "file" : "files") << " an interrupted save left in "
            << Printable(folder.empty() ? "." : folder) << '\n';
    }
}

// The engine, and how many targets it may take at once: Word takes one at a time.
struct Engine {
    std::unique_ptr<automation::Application> application;
    unsigned jobs = 1;
};

Engine StartEngine(const Options& options, std::ostream& err) {
    std::string error;
    auto factory = MakeFactory(options, error);
    if (!factory) {
        err << "tessary-insert: " << error << '\n';
        return {};
    }
    if (factory->UsesWord() && (options.docxResults || !options.pdfDir.empty())) {
        err << kPrefix << "--format and --pdf work with the built-in engine (--engine builtin)\n";
        return {};
    }
    try {
        unsigned jobs = factory->UsesWord() ? 1 : options.jobs ? options.jobs : DefaultJobs();
        return {factory->CreateApplication(), jobs};
    } catch (const Failure& failure) {
        err << "tessary-insert: " << failure.description() << '\n';
    }
    return {};
}

void QuitEngine(automation::Application& application, std::ostream& err) {
    try {
        application.QuitDiscardingChanges();
    } catch (const Failure& failure) {
        err << "tessary-insert: the engine did not quit: " << failure.description() << '\n';
    }
}

bool MasterInsertable(automation::Application& application, const Options& options,
                      std::ostream& err) {
    std::optional<std::string> reason;
    try {
        reason = application.CheckInsertable(options.master);
    } catch (const Failure& failure) {
        reason = failure.description();
    }
    if (!reason) return true;
    err << kPrefix << "--master: " << Printable(*reason) << '\n';
    return false;
}

// What the batch tells: progress, the counts, the summary; folders that could not be
// listed are told here too, as the walk meets them.
class Outcomes : public BatchObserver {
public:
    Outcomes(ProgressReporter& progress, const Options& options, std::ostream& err)
        : progress_(progress), err_(err) {
        if (options.jsonPath) summary_.emplace(*options.jsonPath);
    }

    void Starting(std::size_t index, const BatchTotal& total, const std::string& path) override {
        progress_.Starting(index, total, path);
    }

    void Finished(std::size_t index, const BatchTotal& total, const TargetResult& result) override {
        progress_.Finished(index, total, result);
        Count(result);
    }

    void Unlisted(const TargetEntry& entry) {
        TargetResult result = UnlistedResult(entry);
        progress_.Unlisted(result);
        Count(result);
    }

    // One told already, before the batch started.
    void UnlistedTold(const TargetEntry& entry) { Count(UnlistedResult(entry)); }

    // The closing line and the summary; whether the summary could be written.
    bool Close(double seconds) {
        progress_.Summary(counts_, seconds);
        if (!summary_) return true;
        std::string failure = summary_->Finish(seconds, PeakMemoryKiB());
        if (!failure.empty()) err_ << kPrefix << failure << '\n';
        return failure.empty();
    }

    const BatchCounts& Counts() const { return counts_; }

private:
    static TargetResult UnlistedResult(const TargetEntry& entry) {
        return {entry.path, "", false, entry.error, 0};
    }

    void Count(const TargetResult& result) {
        counts_.Add(result);
        if (summary_) summary_->Add(result);
    }

    ProgressReporter& progress_;
    std::ostream& err_;
    BatchCounts counts_;
    std::optional<SummaryFile> summary_;
};

BatchTotal TotalOf(const TargetStream& targets) { return {targets.Found(), targets.Ended()}; }

// The targets in walk order into the batch; with --in-place, leftovers of interrupted saves
// are removed from each folder when its first target comes.
void FeedBatch(BatchRun& batch, TargetStream& targets, std::optional<TargetEntry> first,
               const Options& options, Outcomes& outcomes, std::ostream& err) {
    std::set<std::string> cleaned;
    std::size_t index = 0;
    for (auto entry = std::move(first); entry; entry = targets.Next()) {
        if (!entry->error.empty()) {
            outcomes.Unlisted(*entry);
            continue;
        }
        if (options.inPlace && options.shard.count == 1) {
            std::string folder = Utf8Path(FsPath(entry->path).parent_path());
            if (cleaned.insert(folder).second) RemoveLeftovers(folder, err);
        }
        batch.Add(index++, TotalOf(targets), *entry);
    }
    batch.Finish(TotalOf(targets));
}

int RunBatchWith(automation::Application& application, unsigned jobs, const Options& options,
                 BatchClaims& claims, TargetStream& targets, std::optional<TargetEntry> first,
                 const std::vector<TargetEntry>& unlisted, ProgressReporter& progress,
                 std::ostream& err) {
    auto start = std::chrono::steady_clock::now();
    BatchJob job{options.master,    options.out, options.existing,    options.mode,  options.answer,
                 options.pageClamp, options.all, options.docxResults, options.pdfDir};
    Outcomes outcomes(progress, options, err);
    for (const TargetEntry& entry : unlisted) outcomes.UnlistedTold(entry);
    {
        BatchRun batch(application, job, claims, outcomes, jobs);
        FeedBatch(batch, targets, std::move(first), options, outcomes, err);
    }
    QuitEngine(application, err);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bool written = outcomes.Close(seconds);
    return written && outcomes.Counts().failed == 0 ? kExitDone : kExitSomeFailed;
}

// The first target the walk finds, the folders it could not list before it told now.
std::optional<TargetEntry> FirstTarget(TargetStream& targets, std::vector<TargetEntry>& unlisted,
                                       std::ostream& err) {
    while (auto entry = targets.Next()) {
        if (entry->error.empty()) return entry;
        err << FailureLine({entry->path, "", false, entry->error, 0}) << '\n';
        unlisted.push_back(std::move(*entry));
    }
    return std::nullopt;
}

}  // namespace

int RunInsert(const Options& options, std::ostream& err, bool errIsTerminal) {
    if (auto problem = OptionProblem(options); !problem.empty()) {
        err << kPrefix << Printable(problem) << '\n';
        return kExitNotStarted;
    }
    std::vector<std::string> given = GivenFiles(options);
    if (auto problem = GivenTargetsProblem(options, given); !problem.empty()) {
        err << kPrefix << Printable(problem) << '\n';
        return kExitNotStarted;
    }
    WalkRules rules{options.extensions, options.inPlace ? "" : options.out, options.shard};
    BatchClaims claims(given);
    TargetStream targets(options.targets, rules,
                         [&claims](const std::string& path) { claims.AddTarget(path); });
    // A batch of up to TargetStream::kAhead targets is walked whole before it starts, so its
    // total is known from the first report; a larger one starts while the walk goes on.
    targets.WaitAhead();
    std::vector<TargetEntry> unlisted;
    std::optional<TargetEntry> first = FirstTarget(targets, unlisted, err);
    // A slice left empty while other slices have targets is no mistake: the run reports none.
    if (!first && targets.OutsideShard() == 0) {
        err << kPrefix << Printable(NoTargetsMessage(options.extensions)) << '\n';
        return kExitNotStarted;
    }
    convert::StopOfficesOnInterrupt();  // LibreOffice and its private folder go with us
    auto [application, jobs] = StartEngine(options, err);
    if (!application) return kExitNotStarted;
    if (!MasterInsertable(*application, options, err)) {
        QuitEngine(*application, err);
        return kExitNotStarted;
    }
    // The other slices may be saving in the same folders right now.
    if (options.shard.count == 1) {
        if (!options.inPlace) RemoveLeftovers(options.out, err);
        if (!options.pdfDir.empty()) RemoveLeftovers(options.pdfDir, err);
        // The summary shares its folder with the user's own files: only its own go.
        if (options.jsonPath) {
            std::filesystem::path summary = FsPath(*options.jsonPath);
            RemoveLeftovers(Utf8Path(summary.parent_path()), err, Utf8Path(summary.filename()));
        }
    }
    auto progress = MakeProgressReporter(ChooseProgressStyle(options.quiet, errIsTerminal), err);
    return RunBatchWith(*application, jobs, options, claims, targets, std::move(first), unlisted,
                        *progress, err);
}

}  // namespace tessary::cli
