// Footnotes, endnotes and comments the master's content refers to.

#include <gtest/gtest.h>

#include "docx/ImportTestSupport.h"

namespace tessary::test {
namespace {

const char* kMain = "word/document.xml";

// The image's relationship belongs to the footnotes part, not the main part, so it must be
// followed from the notes when copying. The target has no footnotes part, so one is created with
// the two separator notes first.
TEST(ImportNotes, FootnoteWithAnImageGetsAFreshIdAndANotesPartWithSeparators) {
    std::string note =
        R"(<w:footnote w:id="1"><w:p><w:r><w:t>See</w:t></w:r><w:r><w:drawing><wp:inline>)"
        R"(<wp:extent cx="9525" cy="9525"/><wp:docPr id="1" name="p"/><a:graphic><a:graphicData uri="x">)"
        R"(<a:blip r:embed="rIdPic"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p></w:footnote>)";
    DocxBuilder master =
        DocxBuilder(
            R"(<w:p><w:r><w:t>Text</w:t></w:r><w:r><w:footnoteReference w:id="1"/></w:r></w:p>)")
            .Footnotes(NoteSeparators("footnote") + note)
            .Part("word/media/pic.png", "image/png", RedPng())
            .Rel("word/footnotes.xml", "rIdPic", "image", "media/pic.png");
    ImportRun run(master, DocxBuilder());

    std::string notes = "word/footnotes.xml";
    ASSERT_TRUE(run.target().HasPart(notes));
    EXPECT_EQ(run.Select(notes, "//w:footnote[@w:type='separator' and @w:id='-1']").size(), 1u);
    EXPECT_EQ(
        run.Select(notes, "//w:footnote[@w:type='continuationSeparator' and @w:id='0']").size(),
        1u);
    // With no footnotes in the target, the master's footnote keeps id 1.
    EXPECT_EQ(run.Value(kMain, "string(//w:footnoteReference/@w:id)"), "1");
    // The embed id is resolved through the notes part's own relationships, and the part it names
    // must hold the master's image bytes unchanged.
    std::string image = run.RelTarget(notes, run.Value(notes, "string(//a:blip/@r:embed)"));
    EXPECT_EQ(run.target().ReadPart(image), RedPng());
}

// The target already uses footnote ids 1 and 2, so the master's footnote takes 3; the target has
// no endnotes, so the master's endnote keeps 1.
TEST(ImportNotes, NotesFollowTheTargetsOwnIds) {
    auto refs =
        R"(<w:p><w:r><w:footnoteReference w:id="1"/></w:r><w:r><w:endnoteReference w:id="1"/></w:r></w:p>)";
    // Builds a footnote whose only text is text, so a note's string value identifies it.
    auto footnote = [](int id, const char* text) {
        return R"(<w:footnote w:id=")" + std::to_string(id) + R"("><w:p><w:r><w:t>)" + text +
               "</w:t></w:r></w:p></w:footnote>";
    };
    std::string endnote = R"(<w:endnote w:id="1"><w:p><w:r><w:t>end</w:t></w:r></w:p></w:endnote>)";
    DocxBuilder master = DocxBuilder(refs)
                             .Footnotes(NoteSeparators("footnote") + footnote(1, "master"))
                             .Endnotes(NoteSeparators("endnote") + endnote);
    DocxBuilder target =
        DocxBuilder(
            R"(<w:p><w:r><w:footnoteReference w:id="1"/></w:r><w:r><w:footnoteReference w:id="2"/></w:r></w:p>)")
            .Footnotes(NoteSeparators("footnote") + footnote(1, "a") + footnote(2, "b"));
    ImportRun run(master, target);

    // The master's footnote reference is the third in document order, after the target's two.
    EXPECT_EQ(run.Value(kMain, "string((//w:footnoteReference)[3]/@w:id)"), "3");
    EXPECT_EQ(run.Value("word/footnotes.xml", "string(//w:footnote[@w:id='3'])"), "master");
    EXPECT_EQ(run.Value("word/footnotes.xml", "string(//w:footnote[@w:id='1'])"), "a");
    EXPECT_EQ(run.Value("word/endnotes.xml", "string(//w:endnote[@w:id='1'])"), "end");
    EXPECT_EQ(run.SaveAndValidate(), "");
}

// One comment with one paragraph; paraId is the id commentsExtended uses to link replies.
std::string Comment(int id, const char* paraId, const char* text) {
    return R"(<w:comment w:id=")" + std::to_string(id) +
           R"(" w:author="Ann" w:initials="A"><w:p w14:paraId=")" + paraId +
           R"(" w14:textId="77777777"><w:r><w:t>)" + text + "</w:t></w:r></w:p></w:comment>";
}

// A paragraph whose text said sits inside comment range id, followed by the reference run with the
// same id.
std::string CommentedParagraph(int id) {
    std::string n = std::to_string(id);
    return R"(<w:p><w:commentRangeStart w:id=")" + n +
           R"("/><w:r><w:t>said</w:t></w:r><w:commentRangeEnd w:id=")" + n +
           R"("/><w:r><w:commentReference w:id=")" + n + R"("/></w:r></w:p>)";
}

// The master's second comment replies to the first through paraIdParent. The target already uses
// comment id 0 and paragraph id 00000011, so the master's comments become 1 and 2, the question's
// paragraph gets a new id and the reply must point to that new id.
TEST(ImportNotes, CommentWithAReplyKeepsTheThreadUnderFreshIds) {
    const char* extended =
        "http://schemas.microsoft.com/office/2011/relationships/commentsExtended";
    const char* extendedType =
        "application/vnd.openxmlformats-officedocument.wordprocessingml.commentsExtended+xml";
    std::string ex =
        std::string(
            R"(<w15:commentsEx xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml">)") +
        R"(<w15:commentEx w15:paraId="00000011" w15:done="0"/>)"
        R"(<w15:commentEx w15:paraId="00000012" w15:paraIdParent="00000011" w15:done="0"/></w15:commentsEx>)";
    // The target's own comment paragraph uses the master's first paragraph id.
    DocxBuilder master =
        DocxBuilder(CommentedParagraph(0) + CommentedParagraph(1))
            .Comments(Comment(0, "00000011", "question") + Comment(1, "00000012", "answer"))
            .Part("word/commentsExtended.xml", extendedType, ex)
            .MainRel("rIdEx", extended, "commentsExtended.xml");
    DocxBuilder target =
        DocxBuilder(CommentedParagraph(0)).Comments(Comment(0, "00000011", "mine"));
    ImportRun run(master, target);

    const std::string comments = "word/comments.xml";
    EXPECT_EQ(run.Value(comments, "string(//w:comment[@w:id='1'])"), "question");
    EXPECT_EQ(run.Value(comments, "string(//w:comment[@w:id='2'])"), "answer");
    // The answer's range start now carries id 2 and the question's reference id 1.
    EXPECT_EQ(run.Select(kMain, "//w:commentRangeStart[@w:id='2']").size(), 1u);
    EXPECT_EQ(run.Select(kMain, "//w:commentReference[@w:id='1']").size(), 1u);

    std::string question = run.Value(comments, "string(//w:comment[@w:id='1']/w:p/@w14:paraId)");
    EXPECT_NE(question, "00000011");
    ASSERT_TRUE(run.target().HasPart("word/commentsExtended.xml"));
    // The reply's own paragraph id 00000012 clashed with nothing and is looked up as written; its
    // parent must be the question's renewed id.
    EXPECT_EQ(run.Value("word/commentsExtended.xml",
                        "string(//w15:commentEx[@w15:paraId='00000012']/@w15:paraIdParent)"),
              question);
    EXPECT_EQ(run.SaveAndValidate(), "");
}

// Using one document as both master and target makes every comment, paragraph and durable id
// clash.
TEST(ImportNotes, CommentInsertedAgainKeepsItsThreadEntriesUnderFreshIds) {
    // The master inserted into a result that already holds it: the same paragraph and durable
    // ids meet again.
    const char* wordType = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    std::string ex =
        R"(<w15:commentsEx xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml">)"
        R"(<w15:commentEx w15:paraId="00000011" w15:done="1"/></w15:commentsEx>)";
    std::string ids =
        R"(<w16cid:commentsIds xmlns:w16cid="http://schemas.microsoft.com/office/word/2016/wordml/cid">)"
        R"(<w16cid:commentId w16cid:paraId="00000011" w16cid:durableId="1A2B3C4D"/></w16cid:commentsIds>)";
    DocxBuilder document =
        DocxBuilder(CommentedParagraph(0))
            .Comments(Comment(0, "00000011", "question"))
            .Part("word/commentsExtended.xml", std::string(wordType) + "commentsExtended+xml", ex)
            .Part("word/commentsIds.xml", std::string(wordType) + "commentsIds+xml", ids)
            .MainRel("rIdEx",
                     "http://schemas.microsoft.com/office/2011/relationships/commentsExtended",
                     "commentsExtended.xml")
            .MainRel("rIdIds",
                     "http://schemas.microsoft.com/office/2016/09/relationships/commentsIds",
                     "commentsIds.xml");
    ImportRun run(document, document);

    // The target keeps comment id 0, so id 1 is the imported copy.
    std::string copy =
        run.Value("word/comments.xml", "string(//w:comment[@w:id='1']/w:p/@w14:paraId)");
    EXPECT_NE(copy, "00000011");
    // The copied thread entry is found under the copy's new paragraph id and keeps its done value
    // 1.
    EXPECT_EQ(run.Value("word/commentsExtended.xml",
                        "string(//w15:commentEx[@w15:paraId='" + copy + "']/@w15:done)"),
              "1");
    // Both durable ids, the target's and the copy's, must be present and differ.
    auto durable = run.Select("word/commentsIds.xml", "//w16cid:commentId/@w16cid:durableId");
    ASSERT_EQ(durable.size(), 2u);
    EXPECT_STRNE(durable[0].attribute().value(), durable[1].attribute().value());
    EXPECT_EQ(run.SaveAndValidate(), "");
}

}  // namespace
}  // namespace tessary::test
