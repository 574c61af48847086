#include "cli/Options.h"

#include <cctype>
#include <map>

namespace tessary::cli {

namespace {

const std::map<std::string, InsertionMode> kModes = {
    {"start", InsertionMode::StartOfFirstPage}, {"end", InsertionMode::EndOfLastPage},
    {"page", InsertionMode::StartOfPageX},      {"after", InsertionMode::AfterTextY},
    {"before", InsertionMode::BeforeTextY},
};

const char* const kValueOptions[] = {"--master", "--out", "--mode",   "--page",
                                     "--text",   "--ext", "--engine", "--json"};

bool TakesValue(const std::string& name) {
    for (const char* option : kValueOptions) {
        if (name == option) return true;
    }
    return false;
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
        if (std::isdigit(c)) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// Collects options and targets as written; checks their combination afterwards.
struct RawArguments {
    std::map<std::string, std::string> values;
    bool pages = false;
    bool quiet = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> targets;
};

std::string ReadOption(const std::vector<std::string>& args, std::size_t& i, RawArguments& raw) {
    std::string arg = args[i];
    std::string name = arg.substr(0, arg.find('='));
    bool inlineValue = name.size() < arg.size();
    if (TakesValue(name)) {
        if (inlineValue) {
            raw.values[name] = arg.substr(name.size() + 1);
        } else if (i + 1 < args.size()) {
            raw.values[name] = args[++i];
        } else {
            return name + " needs a value";
        }
        return "";
    }
    if (inlineValue) return "unknown option " + arg;
    if (arg == "--pages")
        raw.pages = true;
    else if (arg == "--quiet" || arg == "-q")
        raw.quiet = true;
    else if (arg == "--help" || arg == "-h")
        raw.help = true;
    else if (arg == "--version")
        raw.version = true;
    else
        return "unknown option " + arg;
    return "";
}

std::string Collect(const std::vector<std::string>& args, RawArguments& raw) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            raw.targets.insert(raw.targets.end(), args.begin() + static_cast<long>(i) + 1,
                               args.end());
            break;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            std::string error = ReadOption(args, i, raw);
            if (!error.empty()) return error;
        } else {
            raw.targets.push_back(arg);
        }
    }
    return "";
}

std::string ApplyEngine(const RawArguments& raw, Options& options) {
    auto engine = raw.values.find("--engine");
    if (engine == raw.values.end()) return "";
    if (engine->second == "builtin")
        options.engine = EngineChoice::Builtin;
    else if (engine->second == "word")
        options.engine = EngineChoice::Word;
    else
        return "--engine must be builtin or word";
    return "";
}

std::string ApplyInsertOptions(const RawArguments& raw, Options& options) {
    for (const char* required : {"--master", "--out", "--mode"}) {
        if (!raw.values.count(required)) return std::string("missing ") + required;
    }
    options.master = raw.values.at("--master");
    options.out = raw.values.at("--out");
    auto mode = ModeNamed(raw.values.at("--mode"));
    if (!mode) return "--mode must be start, end, page, after or before";
    options.mode = *mode;
    if (options.mode == InsertionMode::StartOfPageX) {
        if (!raw.values.count("--page")) return "--mode page needs --page X";
        options.answer = raw.values.at("--page");
        if (!IsPageNumber(options.answer)) return "--page needs a page number";
    }
    if (options.mode == InsertionMode::AfterTextY || options.mode == InsertionMode::BeforeTextY) {
        if (!raw.values.count("--text"))
            return "--mode " + raw.values.at("--mode") + " needs --text Y";
        options.answer = raw.values.at("--text");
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
    if (auto error = Collect(args, raw); !error.empty()) return Refused(error);
    Options options;
    if (raw.help)
        options.command = Command::Help;
    else if (raw.version)
        options.command = Command::Version;
    if (options.command != Command::Insert) return {options, ""};
    options.targets = raw.targets;
    options.quiet = raw.quiet;
    if (raw.values.count("--ext")) options.extension = raw.values.at("--ext");
    if (raw.values.count("--json")) options.jsonPath = raw.values.at("--json");
    if (raw.pages) {
        options.command = Command::Pages;
        return {options, ""};
    }
    if (auto error = ApplyInsertOptions(raw, options); !error.empty()) return Refused(error);
    return {options, ""};
}

std::string UsageLine() {
    return "usage: tessary-insert --master FILE --out DIR --mode start|end|page|after|before\n"
           "                      [--page X] [--text Y] [--ext EXT] [--engine builtin|word]\n"
           "                      [--json FILE] [--quiet] [--] TARGET...\n"
           "       tessary-insert --pages [--ext EXT] TARGET...\n";
}

std::string HelpText() {
    return UsageLine() +
           "\n"
           "Inserts the master document into every target and saves each result into DIR under\n"
           "the target's own file name. A TARGET folder is walked with all its sub-folders.\n"
           "\n"
           "  --master FILE   the document to insert\n"
           "  --out DIR       the folder the results are saved in (it must exist)\n"
           "  --mode MODE     start  at the beginning of page 1\n"
           "                  end    at the end of the last page\n"
           "                  page   at the beginning of page X (--page X)\n"
           "                  after  after the first occurrence of text Y (--text Y)\n"
           "                  before before the first occurrence of text Y (--text Y)\n"
           "  --ext EXT       in folders, take only files matching *.EXT\n"
           "  --engine NAME   builtin (the built-in engine) or word (Microsoft Word, Windows)\n"
           "  --json FILE     write a summary of the run to FILE\n"
           "  --quiet         report failures only\n"
           "  --pages         print PATH, page count and its source for each target; change "
           "nothing\n"
           "  --help, --version\n"
           "\n"
           "Exit status: 0 every target done, 1 some target failed, 2 nothing was started.\n";
}

}  // namespace tessary::cli
