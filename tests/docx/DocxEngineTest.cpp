// The built-in engine's application object: documents through the automation interface,
// masters read once, insertability checked up front, content released after saving.

#include <fstream>
#include <gtest/gtest.h>

#include "docx/DocxBuilder.h"
#include "docx/PackageFixtures.h"
#include "engine/docx/DocxDocument.h"
#include "engine/docx/DocxEngine.h"
#include "engine/docx/MasterCache.h"
#include "shell/Failure.h"
#include "support/TestSupport.h"

namespace tessary::docx {
namespace {

namespace fs = std::filesystem;
using test::DocxBuilder;
using test::TempDir;
using test::TextParagraph;

// Builds a one-body package under dir and returns its path so tests can open or overwrite it by
// name.
fs::path Write(TempDir& dir, const std::string& name, const std::string& body) {
    fs::path path = dir.path() / name;
    DocxBuilder(body).Write(path);
    return path;
}

// Returns the main part's raw XML text, which the tests search with plain string find.
std::string MainXml(const fs::path& path) {
    auto package = Package::Open(path.string());
    return package->ReadPart(package->MainPartName());
}

// A second path to the same file: a link where links need no privileges.
fs::path AnotherNameFor(const TempDir& dir, const fs::path& file) {
#ifdef _WIN32
    // A "." segment gives a different path string that still names the same file.
    return dir.path() / "." / file.filename();
#else
    // The link is always named link.docx, so a second call in the same directory would find it
    // already there.
    fs::create_symlink(file, dir.path() / "link.docx");
    return dir.path() / "link.docx";
#endif
}

// The cache must tell files apart by identity rather than by path string: the same file reached
// through another name returns the same Package, and Loads counts only actual reads.
TEST(MasterCache, ReadsEachDistinctFileOnceAndAgainWhenItChanges) {
    TempDir dir;
    fs::path master = Write(dir, "master.docx", TextParagraph("one"));
    MasterCache cache;
    const Package* first = &cache.Get(master.string());
    EXPECT_EQ(&cache.Get(master.string()), first);
    EXPECT_EQ(&cache.Get(AnotherNameFor(dir, master).string()), first);
    EXPECT_EQ(cache.Loads(), 1u);

    // A different file is a separate entry, so loading it raises Loads from 1 to 2.
    Write(dir, "other.docx", TextParagraph("two"));
    cache.Get((dir.path() / "other.docx").string());
    EXPECT_EQ(cache.Loads(), 2u);

    // Rewriting the master with other content must count as a change, so the next Get reads it
    // again and Loads reaches 3.
    Write(dir, "master.docx", TextParagraph("one, rewritten"));
    cache.Get(master.string());
    EXPECT_EQ(cache.Loads(), 3u);
}

TEST(DocxEngine, InsertsAMasterReadOnceIntoManyTargets) {
    TempDir dir;
    fs::path master = Write(dir, "master.docx", TextParagraph("MASTER"));
    auto app = CreateDocxApplication();
    // After this check the file is overwritten below, so the inserts that follow can only succeed
    // if the master read here is reused.
    ASSERT_EQ(app->CheckInsertable(master.string()), std::nullopt);
    // Garbage of the same size and time: a second read would fail.
    const auto time = fs::last_write_time(master);
    // Same length and, once restored, the same write time: a cache that judges change by size and
    // time sees nothing new, while a second parse of the bytes would fail.
    std::string garbage(fs::file_size(master), 'x');
    { std::ofstream(master, std::ios::binary) << garbage; }
    fs::last_write_time(master, time);

    // Two targets in turn take the master from the one cached read.
    for (const char* name : {"a.docx", "b.docx"}) {
        std::string path = Write(dir, name, TextParagraph("target")).string();
        auto document = app->GetDocuments()->Open(path);
        document->ActiveWindow()->GetSelection()->InsertFile(master.string(), "", false, false,
                                                             false);
        std::string out = (dir.path() / (std::string("out-") + name)).string();
        document->SaveAs(out);
        // Each saved result must contain the master's text, proving the insert used the content
        // read before the file was spoiled.
        EXPECT_NE(MainXml(out).find("MASTER"), std::string::npos);
    }
}

// The bookmark spans everything, and its end after the table is the body's last element, so the
// document ends with a table and no final paragraph.
TEST(DocxEngine, DocumentEndingWithATableGetsItsFinalParagraphAfterTheTable) {
    // Word adds the paragraph when it opens such a document; the story ends there.
    TempDir dir;
    fs::path master = Write(dir, "master.docx", TextParagraph("MASTER"));
    const std::string table = "<w:tbl><w:tblGrid><w:gridCol/></w:tblGrid><w:tr><w:tc>" +
                              TextParagraph("cell") + "</w:tc></w:tr></w:tbl>";
    std::string path = Write(dir, "target.docx",
                             "<w:bookmarkStart w:id=\"1\" w:name=\"all\"/>" +
                                 TextParagraph("first") + table + "<w:bookmarkEnd w:id=\"1\"/>")
                           .string();
    auto app = CreateDocxApplication();
    auto document = app->GetDocuments()->Open(path);
    auto selection = document->ActiveWindow()->GetSelection();
    // Moves to the end of the story, which has to lie after the table for the master to land
    // there.
    selection->EndKey(automation::wdStory);
    selection->InsertFile(master.string(), "", false, false, false);
    std::string out = (dir.path() / "out.docx").string();
    document->SaveAs(out);
    const std::string xml = MainXml(out);
    // The master's text must come after the table's closing tag, i.e. in a paragraph following the
    // table rather than inside its last cell.
    EXPECT_LT(xml.find("</w:tbl>"), xml.find("MASTER"));
}

// Each unreadable kind of master yields a message instead of nullopt: a legacy compound file names
// Word 97-2003, a missing file gives any non-empty text, and an unclosed main part reports that
// the XML is not well-formed.
TEST(DocxEngine, CheckInsertableSaysWhyAMasterCannotBeRead) {
    TempDir dir;
    auto app = CreateDocxApplication();
    const fs::path legacy = dir.Write("old.doc", test::CompoundFileWithStreams({u"WordDocument"}));
    EXPECT_NE(app->CheckInsertable(legacy.string()).value_or("").find("Word 97-2003"),
              std::string::npos);
    // value_or("") turns a nullopt into an empty string, so the expectation fails if no reason is
    // given.
    EXPECT_NE(app->CheckInsertable((dir.path() / "none.docx").string()).value_or(""), "");
    const fs::path broken = dir.path() / "broken.docx";
    test::WriteZipFile(broken, test::MinimalWordParts(test::kDocumentType, "<w:p>"));
    EXPECT_NE(app->CheckInsertable(broken.string()).value_or("").find("not well-formed"),
              std::string::npos);
}

// Find, cursor moves and a page break run through the automation interface; break types, key units
// and insert ranges the engine does not support must throw Failure instead of being ignored.
TEST(DocxEngine, OperationsForwardToTheStoryAndUnsupportedArgumentsFail) {
    TempDir dir;
    std::string path = Write(dir, "t.docx", TextParagraph("alpha beta")).string();
    auto app = CreateDocxApplication();
    auto document = app->GetDocuments()->Open(path);
    auto selection = document->ActiveWindow()->GetSelection();
    auto find = selection->GetFind();
    find->ClearFormatting();
    find->SetText("BETA");
    // Text set on the first Find object is seen through a fresh GetFind, and BETA matches beta in
    // the text.
    EXPECT_TRUE(selection->GetFind()->Execute());  // settings are the document's, as in Word
    selection->MoveLeft(automation::wdCharacter, 1);
    selection->InsertBreak(automation::wdPageBreak);
    selection->EndKey(automation::wdStory);
    selection->HomeKey(automation::wdStory);
    std::string page = "2";
    selection->GoTo(automation::wdGoToPage, automation::wdGoToNext, page);
    selection->MoveUp(automation::wdLine, 1);
    selection->MoveRight(automation::wdCharacter, 1);
    // Every call here must throw Failure, and none of them may leave a mark in the saved document.
    EXPECT_THROW(selection->InsertBreak(3), Failure);
    EXPECT_THROW(selection->HomeKey(automation::wdLine), Failure);
    EXPECT_THROW(selection->InsertFile(path, "bookmark", false, false, false), Failure);

    std::string out = (dir.path() / "out.docx").string();
    document->SaveAs(out);
    const std::string xml = MainXml(out);
    EXPECT_NE(xml.find("w:type=\"page\""), std::string::npos) << xml;
    // The one page break inserted splits the text, so the result counts two pages.
    EXPECT_EQ(CountPagesOf(out).pages, 2);
}

// After Quit the application must refuse further use with Failure.
TEST(DocxEngine, QuitEndsTheInstance) {
    auto app = CreateDocxApplication();
    app->Quit();
    EXPECT_THROW(app->GetDocuments(), Failure);
}

// SaveAs releases the parsed content; any later use reads it back. The second save matching the
// first shows the reloaded content still holds the page break, which the original file lacks.
TEST(DocxDocument, ReleasesItsContentAfterSavingAndReadsItBackIfUsedAgain) {
    TempDir dir;
    MasterCache masters;
    DocxDocument document(Write(dir, "t.docx", TextParagraph("text")).string(), masters);
    document.EditStory().InsertPageBreak();
    const std::string first = (dir.path() / "first.docx").string();
    document.SaveAs(first);
    EXPECT_FALSE(document.IsLoaded());
    document.GetStory().EndKey();
    EXPECT_TRUE(document.IsLoaded());
    const std::string second = (dir.path() / "second.docx").string();
    document.SaveAs(second);
    EXPECT_EQ(MainXml(second), MainXml(first));
}

}  // namespace
}  // namespace tessary::docx
