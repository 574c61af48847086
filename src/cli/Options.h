#pragma once

// The command line of tessary-insert.

#include <optional>
#include <string>
#include <vector>

#include "engine/Placement.h"

namespace tessary::cli {

enum class Command { Insert, DryRun, Pages, Help, Version };
enum class EngineChoice { Default, Builtin, Word };

// What to do with a result whose file already exists in the output folder.
enum class ExistingResult { Keep, Overwrite, SkipTarget };

// The extensions a folder walk takes when --ext is not given: the Word family.
inline const std::vector<std::string> kWordExtensions = {"docx", "docm", "dotx", "dotm"};

// The I-th of N slices of the targets (index from 1 to count).
struct Shard {
    unsigned index = 1;
    unsigned count = 1;
};

struct Options {
    Command command = Command::Insert;
    std::string master;
    std::string out;  // empty with --in-place
    bool inPlace = false;
    ExistingResult existing = ExistingResult::Keep;
    InsertionMode mode = InsertionMode::StartOfFirstPage;
    std::string answer;  // the page x as a whole number, the text y, the bookmark or the tag
    bool pageClamp = false;
    bool all = false;  // every occurrence of the text, not the first only
    std::vector<std::string> extensions = kWordExtensions;  // "*" takes every file
    EngineChoice engine = EngineChoice::Default;
    bool docxResults = false;  // --format docx: converted targets' results stay .docx
    std::string pdfDir;        // empty: no PDF copies
    unsigned jobs = 0;         // 0: one per core
    Shard shard;
    std::optional<std::string> jsonPath;
    bool quiet = false;
    std::vector<std::string> targets;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // why the command line was refused, when options is empty
};

ParseResult ParseArguments(const std::vector<std::string>& args);

// The mode named on the command line ("start", "end", "page", "after", "before", "replace",
// "bookmark", "control").
std::optional<InsertionMode> ModeNamed(const std::string& name);

// An option as --help and the manual page list it: its names, the name of its value (empty
// for a flag) and what it does (lines separated by "\n").
struct OptionHelp {
    std::string names;
    std::string value;
    std::string text;
};

// The options in the order they are defined for the parser.
std::vector<OptionHelp> DocumentedOptions();

}  // namespace tessary::cli
