// --pages: the page count of each target and where it comes from; nothing is changed.

#include <gtest/gtest.h>

#include "cli/CliRun.h"
#include "docx/DocxBuilder.h"
#include "support/TestSupport.h"

namespace tessary::test {
namespace {

// breaks.docx has two form-feed breaks, so it counts 3 pages from "breaks". rendered.docx has one
// lastRenderedPageBreak, so it counts 2 from "rendered". broken.docx fails on stderr, and the run
// exits with 1.
TEST(Pages, PrintsCountAndSourceAndChangesNothing) {
    TempDir dir;
    WriteParagraphs(dir.path() / "breaks.docx", {"one\f", "two\f", "three"});
    DocxBuilder(
        "<w:p><w:r><w:t>one</w:t></w:r></w:p>"
        "<w:p><w:r><w:lastRenderedPageBreak/><w:t>two</w:t></w:r></w:p>")
        .Write(dir.path() / "rendered.docx");
    // This file is not a zip archive, so counting fails for it alone, and the other two targets
    // are still printed.
    dir.Write("broken.docx", "not a zip");
    std::string before = ReadBytes(dir.path() / "breaks.docx");

    CliResult result =
        RunCli({"--pages", "breaks.docx", "broken.docx", "rendered.docx"}, dir.path());

    EXPECT_EQ(result.exitCode, 1);
    // stdout holds one tab-separated line per counted target, giving name, count and source, in
    // argument order; the failed target adds nothing here.
    EXPECT_EQ(result.out, "breaks.docx\t3\tbreaks\nrendered.docx\t2\trendered\n");
    EXPECT_EQ(result.err.rfind("failed: broken.docx: ", 0), 0u) << result.err;
    EXPECT_EQ(ReadBytes(dir.path() / "breaks.docx"), before);
}

// A tab or line break in a name is written as \t or \n, and a backslash is doubled, so each target
// stays on one tab-separated line.
TEST(Pages, NamesWithControlCharactersStayOnTheirLine) {
    TempDir dir;
    WriteParagraphs(dir.path() / "tab\there\nnext.docx", {"one"});
    WriteParagraphs(dir.path() / "back\\slash.docx", {"one"});

    CliResult result = RunCli({"--pages", "tab\there\nnext.docx", "back\\slash.docx"}, dir.path());

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "tab\\there\\nnext.docx\t1\tbreaks\nback\\\\slash.docx\t1\tbreaks\n");
}

// With no targets, --pages is a usage error: exit code 2 and exactly one line on stderr.
TEST(Pages, WithoutTargetsNothingIsAdded) {
    TempDir dir;
    CliResult result = RunCli({"--pages"}, dir.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err,
              "tessary-insert: missing TARGET: name the documents or folders to count\n");
}

}  // namespace
}  // namespace tessary::test
