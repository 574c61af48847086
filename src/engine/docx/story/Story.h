#pragma once

// The main story of a document with Word's character positions and the selection: the
// selection operations of the run carried out on the body's XML.

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace tessary::docx {

struct FindSettings {
    std::string text;
    bool forward = true;
    int wrap = 1;
    bool format = false;
    bool matchCase = false;
    bool matchWholeWord = false;
    bool matchWildcards = false;
    bool matchSoundsLike = false;
    bool matchAllWordForms = false;
};

struct StoryPlace;

enum class PageSource { Breaks, Rendered };

struct PageCount {
    int pages = 1;
    PageSource source = PageSource::Breaks;
};

class Story {
public:
    // body is the w:body element of the main part; styles the w:styles element of the styles
    // part (may be empty). The page model is taken now, before any change.
    Story(pugi::xml_node body, pugi::xml_node styles);
    ~Story();
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    void InsertPageBreak();
    void HomeKey();
    void EndKey();
    // Goes to the start of a page named as Word's Go To box reads it. Raises Failure for a
    // name that is not a page number.
    void GoToPage(const std::string& name);
    void MoveUpLine();
    // Raises Failure for an invalid search text (unknown ^ code, over 255 characters).
    bool Execute(const FindSettings& settings);
    void MoveRight();
    void MoveLeft();
    // Deletes what the selection holds, leaving the insertion point where it began.
    void DeleteSelection();
    // The position after the story's last character (Word's Content.End).
    long ContentEnd();
    // Joins the blocks (w:p, w:tbl, w:sdt... children of fragment) at the insertion point as
    // InsertFile does; the insertion point ends just after them.
    void InsertBlocks(pugi::xml_node fragment);

    // Selects what the bookmark holds (an IP when it is empty); false when the story has no
    // bookmark of that name. Raises Failure for one outside the main story or one whose
    // content cannot be replaced.
    bool SelectBookmark(const std::string& name);
    // Puts the blocks of fragment in place of what the bookmark holds, as InsertBlocks does;
    // the bookmark then holds them. Raises Failure when there is no such bookmark.
    void ReplaceBookmark(const std::string& name, pugi::xml_node fragment);
    // Selects the content of the content control whose tag (else title) is tag; false when
    // there is none. Raises Failure for one that holds no content (a date, a check box...).
    bool SelectControl(const std::string& tag);
    // Puts the blocks of fragment in place of the content control's content. Raises Failure
    // when there is none or it cannot take them.
    void FillControl(const std::string& tag, pugi::xml_node fragment);

    PageCount CountPages() const;
    // Where the selection stands, with up to context characters of text on each side.
    StoryPlace DescribeSelection(long context) const;
    // Selection as character positions (for tests).
    long SelectionStart() const;
    long SelectionEnd() const;
    void Select(long start, long end);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tessary::docx
