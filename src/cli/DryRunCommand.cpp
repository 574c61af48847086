/*
 * Shows, for each target, where the insertion would go, without opening an engine or saving
 * anything. RunDryRun checks the master, collects every target first, then prints one outcome per
 * target. PrintPlace turns any failure into a "not placed" line, so one bad document does not stop
 * the rest. PagePastEnd applies the batch's page rule before placement is looked up. The exit
 * status is done only when every target was placed.
 */
#include <string>

#include "cli/Commands.h"
#include "cli/Preflight.h"
#include "cli/Printable.h"
#include "cli/Targets.h"
#include "engine/docx/DocxEngine.h"
#include "shell/Failure.h"

namespace tessary::cli {

namespace {

// Passed to DescribePlacementIn as the context for each place's before and after quotes.
constexpr long kContext = 40;

std::string Quote(const std::string& text) { return "\"" + Printable(text) + "\""; }

// A page past the end fails the target in the batch, unless pages are clamped.
std::string PagePastEnd(const Options& options, const std::string& path) {
    // Only page mode without clamping can fail this way; an empty string means no problem.
    if (options.mode != InsertionMode::StartOfPageX || options.pageClamp) return "";
    const int pages = docx::CountPagesOf(path).pages;
    // std::stoll throws on a non-numeric answer, and PrintPlace's std::exception handler reports
    // it. Example: answer "5" on a 3-page document gives "page 5 is past the end: the document has
    // 3 pages".
    if (std::stoll(options.answer) <= pages) return "";
    return "page " + options.answer + " is past the end: the document has " +
           std::to_string(pages) + (pages == 1 ? " page" : " pages");
}

// "page P, paragraph N: "before" [here] "after"", the text to be replaced in the brackets.
std::string PlaceLine(const docx::StoryPlace& place, InsertionMode mode) {
    // Replace mode always shows the replaced text in brackets. Bookmark and content-control modes
    // show it only when the place has selected text; otherwise the mark is "[here]".
    const bool replaces =
        mode == InsertionMode::ReplaceTextY ||
        ((mode == InsertionMode::AtBookmark || mode == InsertionMode::IntoContentControl) &&
         !place.selected.empty());
    const std::string mark = replaces ? "[" + Printable(place.selected) + "]" : "[here]";
    return "page " + std::to_string(place.page) + ", paragraph " + std::to_string(place.paragraph) +
           ": " + Quote(place.before) + " " + mark + " " + Quote(place.after);
}

bool PrintPlace(const Options& options, const std::string& path, std::ostream& out) {
    std::string line;
    bool placed = false;
    try {
        line = PagePastEnd(options, path);
        if (line.empty()) {
            const auto places = docx::DescribePlacementIn(path, options.mode, options.answer,
                                                          options.all, kContext);
            // One line per place, each led by the path.
            for (std::size_t i = 0; i < places.size(); ++i) {
                // The first place's path prefix is written at the final output line, so only later
                // places need the newline and their own prefix.
                if (i > 0) line += "\n" + Printable(path) + ": ";
                line += PlaceLine(places[i], options.mode);
            }
            placed = true;
        }
    } catch (const Failure& failure) {
        // Failure is caught before std::exception so its description is used rather than what().
        line = failure.description();
    } catch (const std::exception& failure) {
        line = failure.what();
    }
    out << Printable(path) << ": " << (placed ? "" : "not placed: ") << line << '\n';
    return placed;
}

}  // namespace

int RunDryRun(const Options& options, std::ostream& out, std::ostream& err) {
    if (auto problem = MasterFileProblem(options.master); !problem.empty()) {
        err << "tessary-insert: " << Printable(problem) << '\n';
        return kExitNotStarted;
    }
    // With in-place, the walk gets an empty output folder.
    WalkRules rules{options.extensions, options.inPlace ? "" : options.out, options.shard};
    auto targets = CollectTargets(options.targets, rules);
    if (targets.empty()) {
        err << "tessary-insert: " << NoTargetsMessage(options.extensions) << '\n';
        return kExitNotStarted;
    }
    bool allPlaced = true;
    for (const TargetEntry& target : targets) {
        // Entries that carry an error are printed as not placed and count against the exit status
        // without any placement lookup.
        if (!target.error.empty()) {
            out << Printable(target.path) << ": not placed: " << target.error << '\n';
            allPlaced = false;
            continue;
        }
        // PrintPlace is called first so every target is still printed once allPlaced is false.
        allPlaced = PrintPlace(options, target.path, out) && allPlaced;
    }
    return allPlaced ? kExitDone : kExitSomeFailed;
}

}  // namespace tessary::cli
