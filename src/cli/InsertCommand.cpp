#include <chrono>
#include <filesystem>
#include <optional>

#include "cli/Batch.h"
#include "cli/Commands.h"
#include "cli/Engine.h"
#include "cli/JsonSummary.h"
#include "cli/Progress.h"
#include "shell/Failure.h"
#include "shell/Paths.h"

namespace tessary::cli {

namespace {

const char* const kNoFiles = "No files added.";
const char* const kNoFolder = "Folder does not exist. Please select another folder.";
const char* const kNoMaster = "Please specify a valid MS Word file.";

// The window's checks, in its order; the first that fails is the answer.
const char* FirstInputProblem(const Options& options, const std::vector<TargetEntry>& targets) {
    if (targets.empty()) return kNoFiles;
    if (!IsFolder(options.out)) return kNoFolder;
    if (!FileExists(options.master)) return kNoMaster;
    return nullptr;
}

// The summary must neither fail at the end of a long batch nor replace a document.
std::string JsonPathProblem(const Options& options, const std::vector<TargetEntry>& targets) {
    const std::string& json = *options.jsonPath;
    auto folder = std::filesystem::path(json).parent_path();
    if (!folder.empty() && !IsFolder(folder.string()))
        return "the folder of " + json + " does not exist";
    std::string key = CanonicalKey(json);
    bool taken = key == CanonicalKey(options.master);
    for (const TargetEntry& target : targets) {
        taken = taken || key == CanonicalKey(target.path) ||
                key == CanonicalKey(OutputPathFor(options.out, target.path));
    }
    return taken ? json + " is the master, a target or an output of this batch" : "";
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

std::unique_ptr<automation::Application> StartEngine(const Options& options, std::ostream& err) {
    std::string error;
    auto factory = MakeFactory(options.engine, error);
    if (!factory) {
        err << "tessary-insert: " << error << '\n';
        return nullptr;
    }
    try {
        return factory->CreateApplication();
    } catch (const Failure& failure) {
        err << "tessary-insert: " << failure.description() << '\n';
    }
    return nullptr;
}

void QuitEngine(automation::Application& application, std::ostream& err) {
    try {
        application.Quit();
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
    err << kNoMaster << '\n' << options.master << ": " << *reason << '\n';
    return false;
}

std::size_t CountDone(const std::vector<TargetResult>& results) {
    std::size_t done = 0;
    for (const TargetResult& result : results) done += result.done ? 1 : 0;
    return done;
}

bool WriteSummary(const Options& options, const std::vector<TargetResult>& results, double seconds,
                  std::ostream& err) {
    if (!options.jsonPath) return true;
    try {
        WriteFileAtomically(*options.jsonPath, SummaryJson(results, seconds));
        return true;
    } catch (const Failure& failure) {
        err << "tessary-insert: " << failure.description() << '\n';
    }
    return false;
}

int RunBatchWith(automation::Application& application, const Options& options,
                 const std::vector<TargetEntry>& targets, std::vector<TargetResult> results,
                 ProgressReporter& progress, std::ostream& err) {
    auto start = std::chrono::steady_clock::now();
    BatchJob job{options.master, options.out, options.mode, options.answer};
    for (auto& result : RunBatch(application, job, targets, progress)) {
        results.push_back(std::move(result));
    }
    QuitEngine(application, err);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::size_t done = CountDone(results);
    progress.Summary(done, results.size() - done, seconds);
    bool written = WriteSummary(options, results, seconds, err);
    return written && done == results.size() ? kExitDone : kExitSomeFailed;
}

}  // namespace

int RunInsert(const Options& options, std::ostream& err, bool errIsTerminal) {
    std::vector<TargetResult> failed;
    auto targets = ListableTargets(CollectTargets(options.targets, options.extension), err, failed);
    if (const char* problem = FirstInputProblem(options, targets)) {
        err << problem << '\n';
        return kExitNotStarted;
    }
    if (options.jsonPath) {
        if (auto problem = JsonPathProblem(options, targets); !problem.empty()) {
            err << "tessary-insert: --json: " << problem << '\n';
            return kExitNotStarted;
        }
    }
    auto application = StartEngine(options, err);
    if (!application) return kExitNotStarted;
    if (!MasterInsertable(*application, options, err)) {
        QuitEngine(*application, err);
        return kExitNotStarted;
    }
    auto progress = MakeProgressReporter(ChooseProgressStyle(options.quiet, errIsTerminal), err);
    return RunBatchWith(*application, options, targets, std::move(failed), *progress, err);
}

}  // namespace tessary::cli
