/*
 * Builds both the --help text and the troff manual page from the same tables: the synopsis forms,
 * the summary, the exit statuses, and the option descriptions that DocumentedOptions takes from
 * the command-line definitions. The manual page adds the description paragraphs and the examples.
 * HelpText lays the text out itself, wrapping at kWidth columns with option descriptions starting
 * at kTextColumn. ManPage leaves filling to troff, escaping each piece through Roff and marking
 * where lines must break. UsageLine is shared: it heads the help and also stands alone after a
 * usage error.
 */
#include "cli/Manual.h"

#include <sstream>
#include <vector>

#include "cli/Options.h"

namespace tessary::cli {

namespace {

// Each form of the command, in the lines --help breaks it into.
// clang-format off
const std::vector<std::vector<const char*>> kSynopsis = {
    {"tessary-insert --master FILE (--out DIR [--overwrite | --skip-existing] | --in-place)",
     "--mode start|end|page|after|before|replace|bookmark|control",
     "[--page X [--page-clamp]] [--text Y [--all]] [--bookmark NAME] [--tag T]",
     "[--ext EXT,...] [--engine builtin|word] [--jobs N] [--shard I/N]",
     "[--format same|docx] [--pdf DIR] [--json FILE] [--quiet] [--] TARGET..."},
    {"tessary-insert --dry-run --master FILE --mode MODE [--page X [--page-clamp]]",
     "[--text Y [--all]] [--bookmark NAME] [--tag T] [--ext EXT,...]",
     "[--] TARGET..."},
    {"tessary-insert --pages [--ext EXT,...] TARGET..."},
    {"tessary-insert --help | --version"},
};
// clang-format on

const char* const kSummary =
    "Inserts the master document into every target and saves each result into DIR under the "
    "target's own file name, or over the target with --in-place. A TARGET folder is walked "
    "with all its sub-folders for Word documents.";

// Further paragraphs of the description, shown by the manual page only.
const char* const kDescription[] = {
    "Folders are walked level by level for *.docx, *.docm, *.dotx and *.dotm files (--ext "
    "names others); names starting with \"~\" and hidden files are left out, and so are the "
    "output folder and everything under it. Each path is processed once, however often it is "
    "given.",
    "Nothing is ever written over a file without being asked. A result that already exists in "
    "DIR is kept and its target reported as failed, unless --overwrite replaces it or "
    "--skip-existing skips the target (so a stopped batch is resumed by running it again). A "
    "result is never saved over its own target unless --in-place is given, nor over the "
    "master, another target or a result the batch has already written. Every file is written "
    "to a temporary file first and renamed over its destination once it is complete and on "
    "disk, so that not even a power cut leaves a partial result; the built-in engine flushes "
    "the results of up to 32 targets to disk together, and reports them together. The "
    "temporary files an interrupted batch left behind (named .~NAME.NUMBER.tmp) are removed "
    "from the folders the next batch writes in (by a batch without --shard, as the other "
    "slices may be saving there).",
    "The output folder, the master and the summary file are checked before the first target, "
    "and a mistake there is reported once, with the path and the cause. An option that does "
    "nothing in the chosen mode is an error. With --mode page, a page past the end of a "
    "target fails that target, which is not written, unless --page-clamp takes the last "
    "page instead. With --mode replace, the master takes the place of the text it is given; "
    "the text may span differently formatted runs, and a text that fills its paragraph "
    "leaves no empty paragraph behind. With --all, the master goes at every occurrence of "
    "the text in the main text, in document order; the text a master brings is never "
    "matched. With --mode bookmark, the master takes the place of what the bookmark holds "
    "(a bookmark around paragraphs, a table or text in a table cell), or goes where an empty "
    "bookmark stands, splitting its paragraph; the bookmark then holds the master. With "
    "--mode control, the master takes the place of the content of the content control whose "
    "tag is T, or else whose title is T (the first in document order, so an enclosing "
    "control before those it holds): a control around paragraphs takes the master's "
    "paragraphs and tables, a control within a paragraph the content of a master of one "
    "paragraph; the control keeps its properties but no longer shows its placeholder, and a "
    "binding to custom XML is dropped (Word would bring the bound value back). A "
    "control of a date, a list, a check box or a picture takes no master. A target without the "
    "bookmark or the control fails (\"bookmark "
    "NAME not found\", \"content control T not found\") and is not written. A target that "
    "fails is reported on standard error and the batch goes on.",
    "Microsoft Word (--engine word) places the master in every mode through its own "
    "objects. It finds the text of --mode replace as it finds that of after and before, "
    "deletes it and inserts the master there. With --all, each search runs from an insertion "
    "point to the end of the main text without starting over at the top, and the next one "
    "begins after the occurrence and its master, so the master's own text is never matched. "
    "A bookmark's range is replaced by the master and the bookmark added again around it, as "
    "Word drops a bookmark whose content is replaced. A content control is the first Word "
    "lists for the tag, else for the title, and its range is replaced by the master; what a "
    "control within a paragraph, or one of a date, a list, a check box or a picture, makes of "
    "the master is Word's to decide. --dry-run reads the targets with the built-in engine.",
    "With --dry-run, nothing is written: each target gets one line on standard output, its "
    "path followed by where the master would go (the page as the built-in engine counts "
    "pages, the paragraph counted from 1 in the main text, and up to 40 characters of text "
    "on each side, with the text that --mode replace, bookmark or control removes in "
    "brackets, [here] otherwise; a "
    "paragraph mark shows as \u00B6) or by \"not placed:\" and the reason. The rest of the "
    "command may stay as it is; --out is not needed. The exit status is 1 when some target "
    "could not be placed.",
    "The built-in engine reads and writes the .docx family itself. A master or target in "
    "Word 97-2003 (.doc), RTF or OpenDocument text (.odt) format, recognised by its content, "
    "is converted to .docx by LibreOffice (soffice, with its Python bridge), the master "
    "inserted as into any .docx, and the result converted back to the target's own format "
    "(--format docx keeps it as .docx, named NAME.docx). One headless LibreOffice with a "
    "private profile serves the whole batch, started at the first file that needs it; its "
    "intermediate files live in a private temporary folder, removed at the end, on failure "
    "and on Ctrl+C. Without LibreOffice such a file fails with a message naming what to "
    "install, and nothing is written for it; a file LibreOffice cannot open (damaged or "
    "password-protected) fails on its own and the batch goes on; if LibreOffice ends during "
    "the batch, every conversion after it fails and nothing half-done is written. --pdf DIR "
    "also writes a PDF of each result into DIR through the same LibreOffice; an existing PDF "
    "is treated as an existing result. Folders are still walked for the .docx family only "
    "unless --ext names doc, rtf or odt.",
    "With --jobs, several targets are processed at once by the built-in engine; every "
    "result, the progress, the reports and the summary are the same as when the targets are "
    "processed one after the other, and the master is read once. With --shard I/N, a target "
    "belongs to slice 1 + (h mod N), where h is the 64-bit FNV-1a hash of its path as the "
    "batch names it (the TARGET as given, followed by the path below it), so that N runs "
    "with the same TARGETs, on one machine or many, process every target exactly once. A "
    "slice that happens to hold no target is done at once.",
    "A batch of more than about a thousand targets starts while its folders are still being "
    "walked, and its memory grows with the number of files only by what the rules on "
    "overwriting need. A folder's files are taken in name order, or, in a folder of more "
    "than 65,536 entries, in the order the file system lists them. Until the walk has ended, "
    "the progress counts the targets found so far followed by \"+\" ([12/1024+]) and shows "
    "the time left as \"?\". A target the walk "
    "reaches through a link only after its file was written as a result of this batch is "
    "refused instead of being given the master twice. The summary file is written as the "
    "batch goes and put in place when it ends.",
    "The summary written by --json holds one entry per target (path, output, status done, "
    "skipped or failed, error, ms) and the counts, the seconds the batch took, "
    "targets_per_second (every target of the run) and peak_memory_mib (the most memory the "
    "run held). A name that is not valid UTF-8 shows "
    "U+FFFD for each stray byte and is given exactly, as hexadecimal bytes, under path_hex or "
    "output_hex. In the lines of --pages and of the progress report, control characters in "
    "names are written as \\t, \\n, \\r or \\xHH, and (outside Windows) a backslash as "
    "\\\\.",
};

// Shown in both outputs. --help puts each status after two blanks and its meaning two blanks
// further on; the manual page gives each status its own .TP paragraph with the status in bold.
const std::pair<const char*, const char*> kExitStatus[] = {
    {"0", "every target was done or skipped"},
    {"1", "some target failed"},
    {"2",
     "nothing was started: a mistake in the options, no targets, or an unusable output "
     "folder, master or summary file"},
};

// Only the manual page shows these; --help ends by pointing to it instead.
const char* const kExamples[] = {
    "tessary-insert --master notice.docx --out stamped --mode end --json summary.json "
    "contracts/",
    "tessary-insert --master notice.docx --out stamped --mode end --skip-existing contracts/",
    "tessary-insert --pages offer.docx order.docx",
    "tessary-insert --master letterhead.doc --out out --mode start --ext doc,rtf,odt,docx "
    "--pdf pdf archive/",
    "tessary-insert --master clause.docx --out out --mode after --text \"Terms and "
    "Conditions\" offer.docx order.docx",
};

// The widest line --help writes: option descriptions are wrapped to kWidth - kTextColumn, 72
// characters, after a 20-column indent, which comes to 92.
constexpr std::size_t kWidth = 92;
// The column where option descriptions begin. A shorter label is padded with blanks up to it; for
// example, "  --master FILE" has 15 characters and gets 5 blanks.
constexpr std::size_t kTextColumn = 20;

// Breaks text at blanks into lines of at most width characters, each after the first led by
// indent; text that fits is kept as it is, its blanks included.
std::string Wrapped(const std::string& text, std::size_t width, const std::string& indent) {
    // Text within the width is returned untouched, so blanks inside it, such as those aligning the
    // rows of the --mode table, survive.
    if (text.size() <= width) return text;
    // Past the width, the stream splits on any whitespace, so runs of blanks collapse to one and a
    // newline counts as a blank.
    std::istringstream words(text);
    std::string result, line, word;
    while (words >> word) {
        // The width counts the line without its indent, so continuation lines can reach indent
        // plus width characters. Trace with width 10 and "aaa bbb ccc": "aaa bbb" is 7, and adding
        // " ccc" makes 11, so "aaa bbb" is emitted and "ccc" starts the next line. A word longer
        // than the width still gets a line of its own, unbroken.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            result.append(line).append("\n").append(indent);
            line.clear();
        } else if (!line.empty()) {
            line += ' ';
        }
        line += word;
    }
    return result + line;
}

// Splits at '\n': a trailing newline adds no empty line, and empty text yields no lines at all.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// "-q,--quiet FILE" as "-q, --quiet FILE".
std::string OptionLabel(const OptionHelp& option) {
    std::string names;
    // Every comma becomes ", ", and the value name follows after one blank only when the option
    // has one.
    for (char c : option.names) names += c == ',' ? std::string(", ") : std::string(1, c);
    return option.value.empty() ? names : names + " " + option.value;
}

// troff text: backslashes and hyphens escaped, a line never starting with a control
// character.
std::string Roff(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        // \e prints a backslash, and \- a minus sign instead of a hyphen.
        if (c == '\\')
            escaped += "\\e";
        else if (c == '-')
            escaped += "\\-";
        else
            escaped += c;
    }
    // A line starting with '.' or '\'' would be read as a request, and the zero-width \& before it
    // keeps it as text. Only the start of the whole string is checked; every caller here passes a
    // single line, which is why that is enough.
    if (!escaped.empty() && (escaped[0] == '.' || escaped[0] == '\'')) escaped.insert(0, "\\&");
    return escaped;
}

}  // namespace

// The first line of the first form follows "usage: ", and the first lines of later forms follow
// seven blanks, the same width. Continuation lines follow 22 blanks. usage.empty() is what tells
// the first form apart from the others.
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
    // The summary is wrapped to the full width with no indent, and a blank line separates it from
    // the options.
    std::string help = UsageLine() + "\n" + Wrapped(kSummary, kWidth, "") + "\n\n";
    for (const OptionHelp& option : DocumentedOptions()) {
        std::string label = "  " + OptionLabel(option);
        bool first = true;
        // Each line of an option's description is wrapped on its own, so every row of the --mode
        // table starts at kTextColumn. Only the first row carries the label.
        for (const std::string& line : Lines(option.text)) {
            std::string head = first ? label : "";
            // head.size() + 1 guarantees at least one blank after a label that reaches or passes
            // the column: a 25-character label gets one blank, and its text starts right after. An
            // empty head becomes 20 blanks.
            head.resize(std::max<std::size_t>(head.size() + 1, kTextColumn), ' ');
            help +=
                head + Wrapped(line, kWidth - kTextColumn, std::string(kTextColumn, ' ')) + "\n";
            first = false;
        }
    }
    help += "\nExit status:\n";
    for (const auto& [status, meaning] : kExitStatus) {
        // The width of 5 is two blanks, the one-character status and two more blanks, so wrapped
        // lines of a meaning start under its first word.
        help += std::string("  ") + status + "  " + Wrapped(meaning, kWidth - 5, "     ") + "\n";
    }
    return help + "\nThe manual page tessary-insert(1) tells more.\n";
}

std::string ManPage(const std::string& version) {
    // The .TH date field is left empty, and the version goes into the source field.
    std::string page = ".TH TESSARY-INSERT 1 \"\" \"tessary " + version +
                       "\" \"User Commands\"\n"
                       ".SH NAME\n"
                       "tessary\\-insert \\- insert one master Word document into many\n"
                       ".SH SYNOPSIS\n";
    for (const auto& form : kSynopsis) {
        // Each synopsis line is its own input line, and .br ends the form so the next form starts
        // on a fresh line. Within a form, troff may still fill the lines together.
        for (const char* line : form) page += Roff(line) + "\n";
        page += ".br\n";
    }
    page += ".SH DESCRIPTION\n" + Roff(kSummary) + "\n";
    // Each description paragraph gets its own .PP, so paragraphs stay separate while troff fills
    // and wraps each one.
    for (const char* paragraph : kDescription) page += ".PP\n" + Roff(paragraph) + "\n";
    page += ".SH OPTIONS\n";
    for (const OptionHelp& option : DocumentedOptions()) {
        // .TP makes the bold label the tag, and the lines after it the indented body.
        page += ".TP\n.B " + Roff(OptionLabel(option)) + "\n";
        // .br after every line keeps the rows of a multi-line description, such as the --mode
        // table, on separate lines instead of being filled together.
        for (const std::string& line : Lines(option.text)) page += Roff(line) + "\n.br\n";
    }
    page += ".SH EXIT STATUS\n";
    for (const auto& [status, meaning] : kExitStatus) {
        // Each exit status becomes a tagged paragraph, like an option.
        page += std::string(".TP\n.B ") + status + "\n" + Roff(meaning) + "\n";
    }
    page += ".SH EXAMPLES\n";
    // .nf and .fi turn filling off and back on around each example, so a command is not joined
    // with the next.
    for (const char* line : kExamples) page += ".PP\n.nf\n" + Roff(line) + "\n.fi\n";
    return page;
}

}  // namespace tessary::cli
