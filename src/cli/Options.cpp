/*
 * Parses the command line with CLI11 into RawArguments, then checks how the options combine and
 * copies them into Options, returning either the options or one error message. ParseArguments
 * handles help and version first, then the extensions, then --pages, which refuses every insertion
 * option. Otherwise it applies the insertion options in a fixed order and ends with the dry-run
 * checks, reporting the first error it finds. DefineOptions is the single list of options and
 * their texts: DocumentedOptions runs it again on a scratch RawArguments to feed the help and the
 * manual page.
 */
#include "cli/Options.h"

#include <CLI/CLI.hpp>
#include <map>

namespace tessary::cli {

namespace {

// Names are matched exactly, so case matters: "End" is not a mode.
const std::map<std::string, InsertionMode> kModes = {
    {"start", InsertionMode::StartOfFirstPage}, {"end", InsertionMode::EndOfLastPage},
    {"page", InsertionMode::StartOfPageX},      {"after", InsertionMode::AfterTextY},
    {"before", InsertionMode::BeforeTextY},     {"replace", InsertionMode::ReplaceTextY},
    {"bookmark", InsertionMode::AtBookmark},    {"control", InsertionMode::IntoContentControl},
};

// The options as written, before their combination is checked.
struct RawArguments {
    // std::optional tells an option that was not given from one given empty, so --pdf "" can be
    // refused with its own message.
    std::optional<std::string> master, out, mode, page, text, bookmark, tag, engine, json, jobs,
        shard, format, pdf;
    std::vector<std::string> ext;
    bool inPlace = false;
    bool overwrite = false;
    bool skipExisting = false;
    bool pageClamp = false;
    bool all = false;
    bool pages = false;
    bool dryRun = false;
    bool quiet = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> targets;
};

// 2^31-1 caps both --page and the numbers read by Count.
constexpr long long kLastPage = 2147483647;

void DefineOptions(CLI::App& app, RawArguments& raw) {
    // Called without a name, set_help_flag removes CLI11's own help flag. --help,-h below is then
    // an ordinary flag, and ParseArguments decides what it does.
    app.set_help_flag();
    // With Windows-style options off, an argument such as /x is not taken for an option, so it
    // remains a TARGET.
    app.allow_windows_style_options(false);
    app.add_option("--master", raw.master, "the document to insert")->type_name("FILE");
    app.add_option("--out", raw.out,
                   "the folder the results are saved in, under each target's file name; it "
                   "must exist and is never walked for targets")
        ->type_name("DIR");
    app.add_flag("--in-place", raw.inPlace,
                 "save each result over its target instead (through a temporary file renamed "
                 "over it); not with --out");
    app.add_flag("--overwrite", raw.overwrite, "replace results that already exist in DIR");
    app.add_flag("--skip-existing", raw.skipExisting,
                 "skip the targets whose result already exists in DIR, so that a stopped batch "
                 "can be resumed");
    // The help and the manual page split this description at '\n' and show each line as its own
    // row; the blanks after each mode name align the rows.
    app.add_option("--mode", raw.mode,
                   "start    at the beginning of page 1\n"
                   "end      at the end of the last page\n"
                   "page     at the beginning of page X (--page X)\n"
                   "after    after the first occurrence of text Y (--text Y)\n"
                   "before   before the first occurrence of text Y (--text Y)\n"
                   "replace  in place of the first occurrence of text Y (--text Y)\n"
                   "bookmark in place of what bookmark NAME holds, or where it stands when "
                   "empty; it then holds the master (--bookmark NAME)\n"
                   "control  in place of the content of content control T (--tag T)")
        ->type_name("MODE");
    app.add_option("--page", raw.page, "the page of --mode page, a whole number from 1")
        ->type_name("X");
    app.add_flag("--page-clamp", raw.pageClamp,
                 "with --mode page, a page past the end of a target means its last page "
                 "(without it, that target fails and is not written)");
    app.add_option("--text", raw.text, "the text of --mode after, before and replace")
        ->type_name("Y");
    app.add_option("--bookmark", raw.bookmark,
                   "the bookmark of --mode bookmark (its name, in any case); an empty bookmark "
                   "is a point where the master goes")
        ->type_name("NAME");
    app.add_option("--tag", raw.tag,
                   "the content control of --mode control: the first in the main text whose tag "
                   "is T, else the first whose title is T; one within a paragraph takes a "
                   "master of one paragraph only")
        ->type_name("T");
    app.add_flag("--all", raw.all,
                 "with --mode after, before and replace, every occurrence of Y in the main "
                 "text, in document order, instead of the first (text the master brings is "
                 "never matched)");
    // The delimiter splits "doc,rtf" into two items. allow_extra_args(false) stops --ext from
    // taking the words after its value, so those stay TARGETs.
    app.add_option("--ext", raw.ext,
                   "in folders, take only files with these extensions (a comma-separated "
                   "list, or * for every file); without it, docx, docm, dotx and dotm")
        ->type_name("EXT")
        ->delimiter(',')
        ->allow_extra_args(false);
    app.add_option("--engine", raw.engine,
                   "builtin (the built-in engine) or word (Microsoft Word, Windows)")
        ->type_name("NAME");
    app.add_option("--format", raw.format,
                   "same (the default): each result in its target's format; .doc, .rtf and "
                   ".odt targets are read and written through LibreOffice\n"
                   "docx: the results of such targets stay .docx, named NAME.docx")
        ->type_name("FORMAT");
    app.add_option("--pdf", raw.pdf,
                   "also write a PDF of each result into DIR, under the result's name with "
                   ".pdf (through LibreOffice); it must exist")
        ->type_name("DIR");
    app.add_option("--jobs", raw.jobs,
                   "process N targets at once (default: one per core); the results, the "
                   "reports and the summary are those of one target after the other; Microsoft "
                   "Word (--engine word) always takes one target at a time")
        ->type_name("N");
    app.add_option("--shard", raw.shard,
                   "process only the I-th of N slices of the targets (I from 1 to N); a "
                   "target's slice follows from its path, so N runs given the same TARGETs, "
                   "one per slice, share the batch without meeting")
        ->type_name("I/N");
    app.add_option("--json", raw.json, "write a summary of the run to FILE")->type_name("FILE");
    app.add_flag("--quiet,-q", raw.quiet, "report failures only");
    app.add_flag("--dry-run", raw.dryRun,
                 "print where the master would go in each target (page, paragraph and the text "
                 "around it) or why it cannot go there; write nothing (--out is not needed)");
    app.add_flag("--pages", raw.pages,
                 "print PATH, page count and its source for each target; change nothing");
    app.add_flag("--help,-h", raw.help, "show this help and exit");
    app.add_flag("--version", raw.version, "show the version and exit");
    // The positional that gathers the remaining arguments; DocumentedOptions leaves it out.
    app.add_option("TARGET", raw.targets, "a Word document, or a folder to walk")
        ->type_name("TARGET");
}

std::string Trimmed(const std::string& text) {
    // Only spaces count as blanks here, not tabs: "  " gives "" and " 7 " gives "7".
    auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The page as a whole number without sign or leading zeros, or nothing when it is not a
// page; blanks around it are allowed, as in the window.
std::optional<std::string> PageNumber(const std::string& text) {
    std::string digits = Trimmed(text);
    // More than ten characters is refused before stoll is reached. Ten digits always fit in a long
    // long, and the range check below then handles them; for example, "2147483648" is refused
    // there.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    // Only digits pass, so a sign ("+3", "-1") or a blank between digits is refused.
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    long long page = std::stoll(digits);
    if (page < 1 || page > kLastPage) return std::nullopt;
    // Rebuilt from the number, which drops leading zeros: "007" gives "7". "0" has already been
    // refused by the range check.
    return std::to_string(page);
}

// A whole number from 1 to 2^31-1, blanks around it allowed; nothing when it is not one.
std::optional<unsigned> Count(const std::string& text) {
    auto number = PageNumber(text);
    if (!number) return std::nullopt;
    // The same rules and range as a page apply. The string is already checked digits within range,
    // so stoul receives a valid number.
    return static_cast<unsigned>(std::stoul(*number));
}

std::string ApplyJobs(const RawArguments& raw, Options& options) {
    // Without --jobs, options.jobs keeps its default.
    if (!raw.jobs) return "";
    auto jobs = Count(*raw.jobs);
    if (!jobs) return "--jobs must be a whole number from 1, not \"" + *raw.jobs + "\"";
    options.jobs = *jobs;
    return "";
}

std::string ApplyShard(const RawArguments& raw, Options& options) {
    if (!raw.shard) return "";
    auto slash = raw.shard->find('/');
    std::optional<unsigned> index, count;
    // Both halves are read only when there is a slash, so "3" alone leaves both empty and is
    // refused. "2/5" gives slice 2 of 5, while "0/3", "4/3" and "1/2/3" fail; the last fails
    // because "2/3" is not a count.
    if (slash != std::string::npos) {
        index = Count(raw.shard->substr(0, slash));
        count = Count(raw.shard->substr(slash + 1));
    }
    if (!index || !count || *index > *count) {
        return "--shard must be I/N with whole numbers 1 <= I <= N, not \"" + *raw.shard + "\"";
    }
    options.shard = {*index, *count};
    return "";
}

std::string ApplyEngine(const RawArguments& raw, Options& options) {
    if (!raw.engine) return "";
    // Exact, case-sensitive names.
    if (*raw.engine == "builtin")
        options.engine = EngineChoice::Builtin;
    else if (*raw.engine == "word")
        options.engine = EngineChoice::Word;
    else
        return "--engine must be builtin or word";
    return "";
}

// What LibreOffice does for the batch: the results' format and the PDF copies.
std::string ApplyConversion(const RawArguments& raw, Options& options) {
    if (raw.format && *raw.format != "same" && *raw.format != "docx") {
        return "--format must be same or docx";
    }
    // An absent --format counts as same, so only "docx" sets docxResults.
    options.docxResults = raw.format && *raw.format == "docx";
    if (raw.pdf) {
        if (raw.pdf->empty()) return "--pdf needs a folder";
        options.pdfDir = *raw.pdf;
    }
    return "";
}

// "docx", ".docx" and "*.docx" all name one extension.
std::string ApplyExtensions(const RawArguments& raw, Options& options) {
    // Without --ext the extension list in options stays as it is; with it, the given list replaces
    // that list entirely.
    if (raw.ext.empty()) return "";
    options.extensions.clear();
    for (std::string extension : raw.ext) {
        // "*.docx" loses "*." and ".docx" loses ".", in that order. A lone "*" matches neither and
        // is kept, while "*." or "." leaves nothing and is refused. Case and duplicates are kept
        // as given.
        if (extension.rfind("*.", 0) == 0) extension.erase(0, 2);
        if (extension.rfind('.', 0) == 0) extension.erase(0, 1);
        if (extension.empty()) return "--ext needs extensions such as docx,docm (or *)";
        options.extensions.push_back(extension);
    }
    return "";
}

bool IsTextMode(InsertionMode mode) {
    return mode == InsertionMode::AfterTextY || mode == InsertionMode::BeforeTextY ||
           mode == InsertionMode::ReplaceTextY;
}

// The options that do something only in some modes, given where they do nothing.
std::string UselessOption(const RawArguments& raw, InsertionMode mode) {
    // Options are checked in this order, and the first one out of place is reported. *raw.mode is
    // present, because ApplyMode calls this only after the mode was recognised. For example,
    // --mode end --text X gives "--text does nothing with --mode end".
    bool pageMode = mode == InsertionMode::StartOfPageX;
    bool textMode = IsTextMode(mode);
    std::string inMode = " does nothing with --mode " + *raw.mode;
    if (raw.page && !pageMode) return "--page" + inMode;
    if (raw.pageClamp && !pageMode) return "--page-clamp" + inMode;
    if (raw.text && !textMode) return "--text" + inMode;
    if (raw.all && !textMode) return "--all" + inMode;
    if (raw.bookmark && mode != InsertionMode::AtBookmark) return "--bookmark" + inMode;
    if (raw.tag && mode != InsertionMode::IntoContentControl) return "--tag" + inMode;
    return "";
}

std::string ApplyDestination(const RawArguments& raw, Options& options) {
    // This is checked before --in-place, so giving all three reports this conflict first.
    if (raw.overwrite && raw.skipExisting) {
        return "--overwrite and --skip-existing exclude each other";
    }
    if (raw.inPlace) {
        if (raw.out) return "--out and --in-place exclude each other";
        if (raw.overwrite) return "--overwrite does nothing with --in-place";
        if (raw.skipExisting) return "--skip-existing does nothing with --in-place";
        options.inPlace = true;
        return "";
    }
    // A dry run may go without a destination, and options.out then stays unset.
    if (!raw.out && raw.dryRun) return "";
    if (!raw.out) return "missing --out (or --in-place to save each result over its target)";
    options.out = *raw.out;
    // When neither flag is given, options.existing keeps its default.
    if (raw.overwrite) options.existing = ExistingResult::Overwrite;
    if (raw.skipExisting) options.existing = ExistingResult::SkipTarget;
    return "";
}

// The option that names what a mode looks for in each target, and how little it may say.
struct ModeAnswer {
    InsertionMode mode;
    const char* option;
    const char* placeholder;
    // Points to the RawArguments field holding the answer; ApplyAnswer reads it as
    // raw.*answer.value.
    std::optional<std::string> RawArguments::*value;
    bool blanksAllowed;  // a content control's tag may be blanks, a text or bookmark not
};

// Modes start and end need no answer and are not listed. Page has its own parsing in ApplyPage.
const ModeAnswer kModeAnswers[] = {
    {InsertionMode::AfterTextY, "--text", "Y", &RawArguments::text, false},
    {InsertionMode::BeforeTextY, "--text", "Y", &RawArguments::text, false},
    {InsertionMode::ReplaceTextY, "--text", "Y", &RawArguments::text, false},
    {InsertionMode::AtBookmark, "--bookmark", "NAME", &RawArguments::bookmark, false},
    {InsertionMode::IntoContentControl, "--tag", "T", &RawArguments::tag, true},
};

std::string ApplyPage(const RawArguments& raw, Options& options) {
    if (!raw.page) return "--mode page needs --page X";
    auto page = PageNumber(*raw.page);
    if (!page) {
        return "--page must be a whole number from 1 to " + std::to_string(kLastPage) + ", not \"" +
               *raw.page + "\"";
    }
    // The answer is the normalised number as text: "7" for " 007".
    options.answer = *page;
    options.pageClamp = raw.pageClamp;
    return "";
}

std::string ApplyAnswer(const RawArguments& raw, const ModeAnswer& answer, Options& options) {
    const std::optional<std::string>& value = raw.*answer.value;
    std::string option = answer.option;
    if (!value) return "--mode " + *raw.mode + " needs " + option + " " + answer.placeholder;
    // A tag may be all blanks but not empty, so --tag " " passes, while a text or bookmark of only
    // spaces is refused. Either way, the value is stored as given, untrimmed.
    if (answer.blanksAllowed && value->empty()) return option + " must not be empty";
    if (!answer.blanksAllowed && Trimmed(*value).empty()) return option + " must not be blank";
    options.answer = *value;
    // UselessOption has already refused --all outside the text modes, so all can be true only
    // there.
    options.all = raw.all;
    return "";
}

std::string ApplyMode(const RawArguments& raw, Options& options) {
    if (!raw.mode) return "missing --mode";
    auto mode = ModeNamed(*raw.mode);
    if (!mode) {
        return "--mode must be start, end, page, after, before, replace, bookmark or control";
    }
    options.mode = *mode;
    // This runs before the answer checks, so an out-of-place option is reported even when the
    // mode's own answer is also missing.
    if (auto useless = UselessOption(raw, options.mode); !useless.empty()) return useless;
    if (options.mode == InsertionMode::StartOfPageX) return ApplyPage(raw, options);
    for (const ModeAnswer& answer : kModeAnswers) {
        if (answer.mode == options.mode) return ApplyAnswer(raw, answer, options);
    }
    return "";
}

std::string ApplyInsertOptions(const RawArguments& raw, Options& options) {
    if (!raw.master) return "missing --master";
    options.master = *raw.master;
    // The order of this list decides which error is reported when there are several: a missing
    // --out wins over a bad --mode. A missing TARGET is reported only when everything else is
    // right.
    for (auto apply :
         {&ApplyDestination, &ApplyMode, &ApplyEngine, &ApplyJobs, &ApplyShard, &ApplyConversion}) {
        if (auto error = apply(raw, options); !error.empty()) return error;
    }
    if (raw.targets.empty()) return "missing TARGET: name the documents or folders to insert into";
    return "";
}

// --pages only reads: the options of an insertion do nothing there.
std::string PagesConflict(const RawArguments& raw) {
    // Every insertion and output option is listed; --ext and the TARGETs are allowed with --pages.
    // The first one given, in this order, is reported.
    const std::pair<bool, const char*> given[] = {
        {raw.master.has_value(), "--master"},
        {raw.out.has_value(), "--out"},
        {raw.inPlace, "--in-place"},
        {raw.overwrite, "--overwrite"},
        {raw.skipExisting, "--skip-existing"},
        {raw.mode.has_value(), "--mode"},
        {raw.page.has_value(), "--page"},
        {raw.pageClamp, "--page-clamp"},
        {raw.text.has_value(), "--text"},
        {raw.bookmark.has_value(), "--bookmark"},
        {raw.tag.has_value(), "--tag"},
        {raw.engine.has_value(), "--engine"},
        {raw.json.has_value(), "--json"},
        {raw.quiet, "--quiet"},
        {raw.jobs.has_value(), "--jobs"},
        {raw.shard.has_value(), "--shard"},
        {raw.dryRun, "--dry-run"},
        {raw.all, "--all"},
        {raw.format.has_value(), "--format"},
        {raw.pdf.has_value(), "--pdf"},
    };
    for (const auto& [isGiven, name] : given) {
        if (isGiven) return std::string(name) + " does nothing with --pages";
    }
    return "";
}

// A dry run writes nothing and reads the targets with the built-in engine.
std::string DryRunConflict(const RawArguments& raw, const Options& options) {
    // This runs after ApplyInsertOptions, so options.engine already holds the parsed --engine.
    if (raw.json) return "--json does nothing with --dry-run, which writes nothing";
    if (raw.pdf) return "--pdf does nothing with --dry-run, which writes nothing";
    if (raw.format) return "--format does nothing with --dry-run, which writes nothing";
    if (options.engine == EngineChoice::Word) {
        return "--dry-run reads the targets with the built-in engine, not with --engine word";
    }
    return "";
}

ParseResult Refused(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

std::optional<InsertionMode> ModeNamed(const std::string& name) {
    auto mode = kModes.find(name);
    if (mode == kModes.end()) return std::nullopt;
    return mode->second;
}

ParseResult ParseArguments(const std::vector<std::string>& args) {
    RawArguments raw;
    CLI::App app;
    DefineOptions(app, raw);
    try {
        // CLI11 takes the arguments last first.
        app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::ParseError& error) {
        // The message is CLI11's own, for example for an unknown option or a missing value.
        return Refused(error.what());
    }
    Options options;
    // --help wins over --version. Both return before any other option is checked, so a bad
    // combination given with them is not reported, though CLI11's parse errors still are.
    if (raw.help)
        options.command = Command::Help;
    else if (raw.version)
        options.command = Command::Version;
    if (options.command != Command::Insert) return {options, ""};
    options.targets = raw.targets;
    options.quiet = raw.quiet;
    options.jsonPath = raw.json;
    // Extensions are applied before the --pages branch, so --pages also honours --ext.
    if (auto error = ApplyExtensions(raw, options); !error.empty()) return Refused(error);
    // --pages needs no --master, --mode or destination, so it returns before ApplyInsertOptions
    // would ask for them.
    if (raw.pages) {
        if (auto error = PagesConflict(raw); !error.empty()) return Refused(error);
        options.command = Command::Pages;
        return {options, ""};
    }
    if (auto error = ApplyInsertOptions(raw, options); !error.empty()) return Refused(error);
    if (raw.dryRun) {
        if (auto error = DryRunConflict(raw, options); !error.empty()) return Refused(error);
        options.command = Command::DryRun;
    }
    return {options, ""};
}

std::vector<OptionHelp> DocumentedOptions() {
    RawArguments raw;
    CLI::App app;
    DefineOptions(app, raw);
    std::vector<OptionHelp> documented;
    // CLI11's own help flag was removed in DefineOptions, so only the options defined there are
    // listed, the positional TARGET excepted.
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_positional()) continue;
        // get_name(false, true) gives all of an option's names joined by commas, which OptionLabel
        // then separates with ", ". get_type_name gives the value placeholder, such as FILE.
        documented.push_back(
            {option->get_name(false, true), option->get_type_name(), option->get_description()});
    }
    return documented;
}

}  // namespace tessary::cli
