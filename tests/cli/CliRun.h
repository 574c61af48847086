#pragma once

// Runs the built tessary-insert and builds the documents it works on.

#include <filesystem>
#include <string>
#include <vector>

namespace tessary::test {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the binary named by TESSARY_INSERT with args, stdout and stderr captured (so
// stderr is not a terminal), in the folder workDir.
CliResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& workDir);

// A body of one paragraph per text; "\f" inside a text is a page break.
std::string ParagraphsXml(const std::vector<std::string>& texts);

// A .docx whose body is ParagraphsXml(texts).
void WriteParagraphs(const std::filesystem::path& path, const std::vector<std::string>& texts);

// The paragraph texts of a .docx as an independent reader (python-docx) sees them, joined
// with "|".
std::string ParagraphText(const std::filesystem::path& path);

// What a shell command prints on stdout and stderr.
std::string CommandOutput(const std::string& command);

// A text quoted for the shell.
std::string Quoted(const std::string& text);

std::string ReadBytes(const std::filesystem::path& path);

// The names of the files in a folder, sorted.
std::vector<std::string> FileNames(const std::filesystem::path& folder);

}  // namespace tessary::test
