#include "cli/Manual.h"

#include <sstream>
#include <vector>

#include "cli/Options.h"

namespace tessary::cli {

namespace {

// Each form of the command, in the lines --help breaks it into.
const std::vector<std::vector<const char*>> kSynopsis = {
    {"tessary-insert --master FILE --out DIR --mode start|end|page|after|before",
     "[--page X] [--text Y] [--ext EXT] [--engine builtin|word]",
     "[--json FILE] [--quiet] [--] TARGET..."},
    {"tessary-insert --pages [--ext EXT] TARGET..."},
    {"tessary-insert --help | --version"},
};

const char* const kSummary =
    "Inserts the master document into every target and saves each result into DIR under the "
    "target's own file name. A TARGET folder is walked with all its sub-folders.";

// Further paragraphs of the description, shown by the manual page only.
const char* const kDescription[] = {
    "Folders are walked level by level; names starting with \"~\" and hidden files are left "
    "out. Each path is processed once, however often it is given.",
    "A target that fails is reported on standard error and the batch goes on. Nothing is "
    "saved over the master, over another target of the batch or over a result the batch "
    "has already written.",
};

const char* const kExitStatus[] = {
    "0  every target was done",
    "1  some target failed",
    "2  nothing was started (bad options, no targets, a missing output folder or master)",
};

const char* const kExamples[] = {
    "tessary-insert --master notice.docx --out stamped --mode end --ext docx "
    "--json summary.json contracts/",
    "tessary-insert --pages offer.docx order.docx",
    "tessary-insert --master clause.docx --out out --mode after --text \"Terms and "
    "Conditions\" offer.docx order.docx",
};

// Breaks text into lines of at most width characters, each after the first indented.
std::string Wrapped(const std::string& text, std::size_t width, const std::string& indent) {
    std::istringstream words(text);
    std::string result, line, word;
    while (words >> word) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            result += line + "\n";
            line = indent;
        } else if (!line.empty() && line != indent) {
            line += ' ';
        }
        line += word;
    }
    return result + line;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// "-q,--quiet FILE" as "-q, --quiet FILE".
std::string OptionLabel(const OptionHelp& option) {
    std::string names;
    for (char c : option.names) names += c == ',' ? std::string(", ") : std::string(1, c);
    return option.value.empty() ? names : names + " " + option.value;
}

// troff text: backslashes and hyphens escaped, a line never starting with a control
// character.
std::string Roff(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\')
            escaped += "\\e";
        else if (c == '-')
            escaped += "\\-";
        else
            escaped += c;
    }
    if (!escaped.empty() && (escaped[0] == '.' || escaped[0] == '\'')) escaped.insert(0, "\\&");
    return escaped;
}

}  // namespace

std::string UsageLine() {
    std::string usage;
    for (const auto& form : kSynopsis) {
        for (std::size_t i = 0; i < form.size(); ++i) {
            usage += i ? std::string(22, ' ') : usage.empty() ? "usage: " : "       ";
            usage += std::string(form[i]) + "\n";
        }
    }
    return usage;
}

std::string HelpText() {
    std::string help = UsageLine() + "\n" + Wrapped(kSummary, 92, "") + "\n\n";
    for (const OptionHelp& option : DocumentedOptions()) {
        std::string label = "  " + OptionLabel(option);
        bool first = true;
        for (const std::string& line : Lines(option.text)) {
            std::string head = first ? label : "";
            head.resize(std::max<std::size_t>(head.size() + 1, 20), ' ');
            help += head + line + "\n";
            first = false;
        }
    }
    help += "\nExit status:\n";
    for (const char* line : kExitStatus) help += std::string("  ") + line + "\n";
    return help + "\nThe manual page tessary-insert(1) tells more.\n";
}

std::string ManPage(const std::string& version) {
    std::string page = ".TH TESSARY-INSERT 1 \"\" \"tessary " + version +
                       "\" \"User Commands\"\n"
                       ".SH NAME\n"
                       "tessary\\-insert \\- insert one master Word document into many\n"
                       ".SH SYNOPSIS\n";
    for (const auto& form : kSynopsis) {
        for (const char* line : form) page += Roff(line) + "\n";
        page += ".br\n";
    }
    page += ".SH DESCRIPTION\n" + Roff(kSummary) + "\n";
    for (const char* paragraph : kDescription) page += ".PP\n" + Roff(paragraph) + "\n";
    page += ".SH OPTIONS\n";
    for (const OptionHelp& option : DocumentedOptions()) {
        page += ".TP\n.B " + Roff(OptionLabel(option)) + "\n";
        for (const std::string& line : Lines(option.text)) page += Roff(line) + "\n.br\n";
    }
    page += ".SH EXIT STATUS\n";
    for (const char* line : kExitStatus) page += Roff(line) + "\n.br\n";
    page += ".SH EXAMPLES\n";
    for (const char* line : kExamples) page += ".PP\n.nf\n" + Roff(line) + "\n.fi\n";
    return page;
}

}  // namespace tessary::cli
