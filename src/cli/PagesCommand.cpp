/*
 * Runs the pages command. It collects the given files and walked folders by extension and counts
 * each one's pages. For every target it prints a tab-separated line with the path, the page count
 * and where the count came from. Unlisted folders and counts that throw are reported to err.
 */
#include "cli/Commands.h"
#include "cli/Printable.h"
#include "cli/Targets.h"
#include "engine/docx/DocxEngine.h"
#include "shell/Failure.h"

namespace tessary::cli {

namespace {

const char* SourceName(docx::PageSource source) {
    // Any source other than Rendered is printed as "breaks".
    return source == docx::PageSource::Rendered ? "rendered" : "breaks";
}

bool PrintPages(const std::string& path, std::ostream& out, std::ostream& err) {
    try {
        docx::PageCount count = docx::CountPagesOf(path);
        out << Printable(path) << '\t' << count.pages << '\t' << SourceName(count.source) << '\n';
        return true;
    } catch (const std::exception& failure) {
        err << "failed: " << Printable(path) << ": " << Printable(failure.what()) << '\n';
    }
    return false;
}

}  // namespace

int RunPages(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.targets.empty()) {
        err << "tessary-insert: missing TARGET: name the documents or folders to count\n";
        // An empty target list stops the command before any document is read.
        return kExitNotStarted;
    }
    auto targets = CollectTargets(options.targets, WalkRules{options.extensions, "", {}});
    if (targets.empty()) {
        err << "tessary-insert: " << NoTargetsMessage(options.extensions) << '\n';
        return kExitNotStarted;
    }
    bool allRead = true;
    for (const TargetEntry& target : targets) {
        if (!target.error.empty()) {
            err << "failed: " << Printable(target.path) << ": " << target.error << '\n';
            allRead = false;
        } else {
            // PrintPages is called before the && so that every target is still counted after an
            // earlier failure.
            allRead = PrintPages(target.path, out, err) && allRead;
        }
    }
    // Done only when every target was listed and counted; a single failure gives the
    // partial-failure code.
    return allRead ? kExitDone : kExitSomeFailed;
}

}  // namespace tessary::cli
