// The fixture builder's packages are valid on their own, so a problem the validator finds in
// an import result was added by the import.

#include <cstdlib>
#include <gtest/gtest.h>

#include "docx/DocxBuilder.h"
#include "support/TestSupport.h"

namespace tessary::test {
namespace {

TEST(ImportFixtures, BuilderWritesValidPackage) {
    auto validator = SharedDir() / "tools" / "ooxml-validate";
    if (!std::filesystem::exists(validator)) GTEST_SKIP() << "no validator";
    TempDir dir;
    auto path = dir.path() / "rich.docx";
    DocxBuilder(R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>Title</w:t></w:r>)"
                R"(<w:r><w:footnoteReference w:id="1"/></w:r></w:p>)")
        .Styles(
            R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/></w:style>)")
        .Footnotes(NoteSeparators("footnote") +
                   R"(<w:footnote w:id="1"><w:p><w:r><w:t>Note</w:t></w:r></w:p></w:footnote>)")
        .Part("word/media/image1.png", "image/png", RedPng())
        .MainRel("rIdImage", "image", "media/image1.png")
        .Write(path);
    std::string command = validator.string() + " -q " + path.string() + " > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace tessary::test
