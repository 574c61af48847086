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

// The checks that need the targets.
// A slice left empty while other slices have targets is no mistake: the run reports none.
std::string TargetsProblem(const Options& options, const std::vector<TargetEntry>& targets,
                           std::size_t outsideShard) {
    if (targets.empty() && outsideShard == 0) return NoTargetsMessage(options.extensions);
    if (auto problem = OwnTargetProblem(options, targets); !problem.empty()) return problem;
    if (options.jsonPath) return JsonPathProblem(options, targets);
    return "";
}

// The folders results are saved in: the output folder, or the targets' own folders.
std::set<std::string> ResultFolders(const Options& options,
                                    const std::vector<TargetEntry>& targets) {
    std::set<std::string> folders;
    if (!options.pdfDir.empty()) folders.insert(options.pdfDir);
    if (!options.inPlace) {
        folders.insert(options.out);
        return folders;
    }
    for (const TargetEntry& target : targets) {
        folders.insert(Utf8Path(FsPath(target.path).parent_path()));
    }
    return folders;
}

void RemoveLeftovers(const std::set<std::string>& folders, std::ostream& err) {
    for (const std::string& folder : folders) {
        if (std::size_t removed = RemoveLeftoverTemporaries(folder)) {
            err << kPrefix << "removed " << removed << " temporary "
                << (removed == 1 ? "file" : "files") << " an interrupted save left in "
                << Printable(folder.empty() ? "." : folder) << '\n';
        }
    }
}

// Targets that could be collected; folders that could not be listed are reported now and
// come back as failed results.
std::vector<TargetEntry> ListableTargets(std::vector<TargetEntry> all, std::ostream& err,
                                         std::vector<TargetResult>& failed) {
    std::vector<TargetEntry> targets;
    for (TargetEntry& entry : all) {
        if (entry.error.empty()) {
            targets.push_back(std::move(entry));
            continue;
        }
        failed.push_back({entry.path, "", false, entry.error, 0});
        err << FailureLine(failed.back()) << '\n';
    }
    return targets;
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

bool WriteSummary(const Options& options, const std::vector<TargetResult>& results, double seconds,
                  std::ostream& err) {
    if (!options.jsonPath) return true;
    try {
        WriteFileAtomically(*options.jsonPath, SummaryJson(results, seconds, PeakMemoryKiB()));
        return true;
    } catch (const Failure& failure) {
        err << "tessary-insert: " << failure.description() << '\n';
    }
    return false;
}

int RunBatchWith(automation::Application& application, unsigned jobs, const Options& options,
                 const std::vector<TargetEntry>& targets, std::vector<TargetResult> results,
                 ProgressReporter& progress, std::ostream& err) {
    auto start = std::chrono::steady_clock::now();
    BatchJob job{options.master,    options.out, options.existing,    options.mode,  options.answer,
                 options.pageClamp, options.all, options.docxResults, options.pdfDir};
    for (auto& result : RunBatch(application, job, targets, progress, jobs)) {
        results.push_back(std::move(result));
    }
    QuitEngine(application, err);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    BatchCounts counts = CountResults(results);
    progress.Summary(counts, seconds);
    bool written = WriteSummary(options, results, seconds, err);
    return written && counts.failed == 0 ? kExitDone : kExitSomeFailed;
}

}  // namespace

int RunInsert(const Options& options, std::ostream& err, bool errIsTerminal) {
    if (auto problem = OptionProblem(options); !problem.empty()) {
        err << kPrefix << Printable(problem) << '\n';
        return kExitNotStarted;
    }
    std::vector<TargetResult> failed;
    WalkRules rules{options.extensions, options.inPlace ? "" : options.out, options.shard};
    std::size_t outsideShard = 0;
    auto targets =
        ListableTargets(CollectTargets(options.targets, rules, &outsideShard), err, failed);
    if (auto problem = TargetsProblem(options, targets, outsideShard); !problem.empty()) {
        err << kPrefix << Printable(problem) << '\n';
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
    if (options.shard.count == 1) RemoveLeftovers(ResultFolders(options, targets), err);
    auto progress = MakeProgressReporter(ChooseProgressStyle(options.quiet, errIsTerminal), err);
    return RunBatchWith(*application, jobs, options, targets, std::move(failed), *progress, err);
}

}  // namespace tessary::cli
