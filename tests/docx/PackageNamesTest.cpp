// Relationship targets resolved and written as OPC reads them.

#include <gtest/gtest.h>

#include "engine/docx/package/Package.h"
#include "engine/docx/package/PackageNames.h"

namespace tessary::docx {
namespace {

TEST(PackageNames, ResolvesTargetsFromTheSourcePartsFolder) {
    // Each case is source part, relationship target and expected part name: a relative target
    // starts in the source's folder, "../" climbs one folder, a leading "/" starts at the package
    // root, "./" and %20 escapes resolve to plain names, and an empty source stands for the
    // package root.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"word/document.xml", "media/image1.png", "word/media/image1.png"},
        {"word/document.xml", "../customXml/item1.xml", "customXml/item1.xml"},
        {"word/document.xml", "/word/styles.xml", "word/styles.xml"},
        {"word/document.xml", "./media/my%20pic.png", "word/media/my pic.png"},
        {"", "word/document.xml", "word/document.xml"},
        {"word/glossary/document.xml", "../media/a.png", "word/media/a.png"},
    };
    for (const auto& [source, target, expected] : cases) {
        EXPECT_EQ(ResolvePartTarget(source, target), expected) << source << " " << target;
    }
}

TEST(PackageNames, WritesTargetsRelativeToTheSource) {
    EXPECT_EQ(RelativeTarget("word/document.xml", "word/media/image1.png"), "media/image1.png");
    EXPECT_EQ(RelativeTarget("word/document.xml", "customXml/item1.xml"), "../customXml/item1.xml");
    EXPECT_EQ(RelativeTarget("", "word/document.xml"), "word/document.xml");
    // A part's relationships live in a _rels folder beside it, named after the part plus ".rels";
    // the package root's are _rels/.rels.
    EXPECT_EQ(Package::RelsPartName("word/document.xml"), "word/_rels/document.xml.rels");
    EXPECT_EQ(Package::RelsPartName(""), "_rels/.rels");
}

}  // namespace
}  // namespace tessary::docx
