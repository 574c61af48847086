#include "cli/Options.h"

#include <CLI/CLI.hpp>
#include <map>

namespace tessary::cli {

namespace {

const std::map<std::string, InsertionMode> kModes = {
    {"start", InsertionMode::StartOfFirstPage}, {"end", InsertionMode::EndOfLastPage},
    {"page", InsertionMode::StartOfPageX},      {"after", InsertionMode::AfterTextY},
    {"before", InsertionMode::BeforeTextY},
};

// The options as written, before their combination is checked.
struct RawArguments {
    std::optional<std::string> master, out, mode, page, text, ext, engine, json;
    bool pages = false;
    bool quiet = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> targets;
};

void DefineOptions(CLI::App& app, RawArguments& raw) {
    app.set_help_flag();
    app.allow_windows_style_options(false);
    app.add_option("--master", raw.master, "the document to insert")->type_name("FILE");
    app.add_option("--out", raw.out, "the folder the results are saved in (it must exist)")
        ->type_name("DIR");
    app.add_option("--mode", raw.mode,
                   "start  at the beginning of page 1\n"
                   "end    at the end of the last page\n"
                   "page   at the beginning of page X (--page X)\n"
                   "after  after the first occurrence of text Y (--text Y)\n"
                   "before before the first occurrence of text Y (--text Y)")
        ->type_name("MODE");
    app.add_option("--page", raw.page, "the page of --mode page")->type_name("X");
    app.add_option("--text", raw.text, "the text of --mode after and --mode before")
        ->type_name("Y");
    app.add_option("--ext", raw.ext, "in folders, take only files matching *.EXT")
        ->type_name("EXT");
    app.add_option("--engine", raw.engine,
                   "builtin (the built-in engine) or word (Microsoft Word, Windows)")
        ->type_name("NAME");
    app.add_option("--json", raw.json, "write a summary of the run to FILE")->type_name("FILE");
    app.add_flag("--quiet,-q", raw.quiet, "report failures only");
    app.add_flag("--pages", raw.pages,
                 "print PATH, page count and its source for each target; change nothing");
    app.add_flag("--help,-h", raw.help, "show this help and exit");
    app.add_flag("--version", raw.version, "show the version and exit");
    app.add_option("TARGET", raw.targets, "a Word document, or a folder to walk")
        ->type_name("TARGET");
}

std::string Trimmed(const std::string& text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A page answer the window accepts: a number, blanks around it allowed.
bool IsPageNumber(const std::string& text) {
    std::string number = Trimmed(text);
    std::size_t i = (!number.empty() && (number[0] == '+' || number[0] == '-')) ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < number.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(number[i]);
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

std::string ApplyEngine(const RawArguments& raw, Options& options) {
    if (!raw.engine) return "";
    if (*raw.engine == "builtin")
        options.engine = EngineChoice::Builtin;
    else if (*raw.engine == "word")
        options.engine = EngineChoice::Word;
    else
        return "--engine must be builtin or word";
    return "";
}

std::string ApplyInsertOptions(const RawArguments& raw, Options& options) {
    if (!raw.master) return "missing --master";
    if (!raw.out) return "missing --out";
    if (!raw.mode) return "missing --mode";
    options.master = *raw.master;
    options.out = *raw.out;
    auto mode = ModeNamed(*raw.mode);
    if (!mode) return "--mode must be start, end, page, after or before";
    options.mode = *mode;
    if (options.mode == InsertionMode::StartOfPageX) {
        if (!raw.page) return "--mode page needs --page X";
        options.answer = *raw.page;
        if (!IsPageNumber(options.answer)) return "--page needs a page number";
    }
    if (options.mode == InsertionMode::AfterTextY || options.mode == InsertionMode::BeforeTextY) {
        if (!raw.text) return "--mode " + *raw.mode + " needs --text Y";
        options.answer = *raw.text;
        if (Trimmed(options.answer).empty()) return "--text must not be blank";
    }
    return ApplyEngine(raw, options);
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
        return Refused(error.what());
    }
    Options options;
    if (raw.help)
        options.command = Command::Help;
    else if (raw.version)
        options.command = Command::Version;
    if (options.command != Command::Insert) return {options, ""};
    options.targets = raw.targets;
    options.quiet = raw.quiet;
    options.extension = raw.ext;
    options.jsonPath = raw.json;
    if (raw.pages) {
        options.command = Command::Pages;
        return {options, ""};
    }
    if (auto error = ApplyInsertOptions(raw, options); !error.empty()) return Refused(error);
    return {options, ""};
}

std::vector<OptionHelp> DocumentedOptions() {
    RawArguments raw;
    CLI::App app;
    DefineOptions(app, raw);
    std::vector<OptionHelp> documented;
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_positional()) continue;
        documented.push_back(
            {option->get_name(false, true), option->get_type_name(), option->get_description()});
    }
    return documented;
}

}  // namespace tessary::cli
