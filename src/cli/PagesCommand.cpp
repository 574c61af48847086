#include "cli/Commands.h"
#include "cli/Targets.h"
#include "engine/docx/DocxEngine.h"
#include "shell/Failure.h"

namespace tessary::cli {

namespace {

const char* SourceName(docx::PageSource source) {
    return source == docx::PageSource::Rendered ? "rendered" : "breaks";
}

bool PrintPages(const std::string& path, std::ostream& out, std::ostream& err) {
    try {
        docx::PageCount count = docx::CountPagesOf(path);
        out << path << '\t' << count.pages << '\t' << SourceName(count.source) << '\n';
        return true;
    } catch (const std::exception& failure) {
        err << "failed: " << path << ": " << failure.what() << '\n';
    }
    return false;
}

}  // namespace

int RunPages(const Options& options, std::ostream& out, std::ostream& err) {
    auto targets = CollectTargets(options.targets, options.extension);
    if (targets.empty()) {
        err << "No files added.\n";
        return kExitNotStarted;
    }
    bool allRead = true;
    for (const TargetEntry& target : targets) {
        if (!target.error.empty()) {
            err << "failed: " << target.path << ": " << target.error << '\n';
            allRead = false;
        } else {
            allRead = PrintPages(target.path, out, err) && allRead;
        }
    }
    return allRead ? kExitDone : kExitSomeFailed;
}

}  // namespace tessary::cli
