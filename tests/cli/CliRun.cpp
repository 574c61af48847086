/*
 * Runs the tessary-insert binary through the shell and builds and reads the .docx files the CLI
 * tests use. RunCli builds a single command that changes to the work folder, runs the binary with
 * every argument single-quoted by Quoted, and sends stdout and stderr into capture files in that
 * folder, which are read back and removed. Documents are written from the paragraph XML made by
 * ParagraphsXml and read back through python-docx with CommandOutput.
 */
#include "cli/CliRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "docx/DocxBuilder.h"

namespace tessary::test {

namespace fs = std::filesystem;

namespace {

// std::system returns a wait status; -1 when the process did not exit normally, as when a signal
// ends it.
int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Only these three characters are escaped, since the text only ever goes into element content,
// never an attribute.
std::string XmlEscaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

std::string Run(const std::string& text) {
    return "<w:r><w:t xml:space=\"preserve\">" + XmlEscaped(text) + "</w:t></w:r>";
}

// Each '\f' closes the current run and adds a page-break run. "Alpha one\f" gives the run "Alpha
// one", a break, then an empty run.
std::string Paragraph(const std::string& text) {
    std::string runs;
    std::size_t start = 0;
    for (std::size_t brk; (brk = text.find('\f', start)) != std::string::npos; start = brk + 1) {
        runs += Run(text.substr(start, brk - start)) + "<w:r><w:br w:type=\"page\"/></w:r>";
    }
    return "<w:p>" + runs + Run(text.substr(start)) + "</w:p>";
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args, const fs::path& workDir) {
    // Without the variable, the name is looked up on the shell's PATH.
    const char* binary = std::getenv("TESSARY_INSERT");
    std::string command =
        "cd " + Quoted(workDir.string()) + " && " + Quoted(binary ? binary : "tessary-insert");
    for (const std::string& arg : args) command += " " + Quoted(arg);
    fs::path out = workDir / ".cli-out";
    fs::path err = workDir / ".cli-err";
    // Input comes from /dev/null, so the binary gets end of input at once instead of waiting on
    // the terminal.
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + " </dev/null";
    CliResult result;
    result.exitCode = ExitCodeOf(std::system(command.c_str()));
    result.out = ReadBytes(out);
    result.err = ReadBytes(err);
    // The capture files are deleted so that they do not stay behind in the work folder.
    fs::remove(out);
    fs::remove(err);
    return result;
}

std::string ParagraphsXml(const std::vector<std::string>& texts) {
    std::string body;
    for (const std::string& text : texts) body += Paragraph(text);
    return body;
}

void WriteParagraphs(const fs::path& path, const std::vector<std::string>& texts) {
    fs::create_directories(path.parent_path());
    DocxBuilder(ParagraphsXml(texts)).Write(path);
}

std::string ParagraphText(const fs::path& path) {
    std::string command =
        "/usr/bin/python3 -c 'import docx, sys; print(\"|\".join(p.text for p in "
        "docx.Document(sys.argv[1]).paragraphs), end=\"\")' " +
        Quoted(path.string());
    return CommandOutput(command);
}

std::string CommandOutput(const std::string& command) {
    std::string text;
    // stderr is merged in, so a Python error shows up in the text and fails the comparison; if
    // popen fails the result is empty.
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            text.append(buffer, n);
        }
        pclose(pipe);
    }
    return text;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    // A single quote becomes '\'' (close the quote, an escaped quote, reopen it): it's becomes
    // 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Lists every entry, folders included, one level deep.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tessary::test
