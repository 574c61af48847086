#pragma once

// The part of Word's object model that the insertion run uses, typed. Implementations:
// Word through late-bound COM (com/), the built-in document engine (docx/) and the
// recording fake (tests/support/RecordingAutomation.h). Every member may raise tessary::Failure.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessary::automation {

// Word's published constants as the run passes them.
inline constexpr std::int32_t wdPageBreak = 7;
inline constexpr std::int32_t wdStory = 6;
inline constexpr std::int32_t wdDoNotSaveChanges = 0;
inline constexpr std::int32_t wdGoToPage = 1;
inline constexpr std::int32_t wdGoToNext = 2;
inline constexpr std::int32_t wdLine = 5;
inline constexpr std::int32_t wdCharacter = 1;
inline constexpr std::int32_t wdFindContinue = 1;
inline constexpr std::int32_t wdFindStop = 0;

// How a content control is looked for: SelectContentControlsByTag or ...ByTitle.
enum class ControlKey { Tag, Title };

class Find {
public:
    virtual ~Find() = default;
    virtual void ClearFormatting() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetReplacementText(const std::string& text) = 0;  // Replacement.Text
    virtual void SetForward(bool value) = 0;
    virtual void SetWrap(std::int32_t value) = 0;
    virtual void SetFormat(bool value) = 0;
    virtual void SetMatchCase(bool value) = 0;
    virtual void SetMatchWholeWord(bool value) = 0;
    virtual void SetMatchWildcards(bool value) = 0;
    virtual void SetMatchSoundsLike(bool value) = 0;
    virtual void SetMatchAllWordForms(bool value) = 0;
    // True when the text was found; the selection is then the first match.
    virtual bool Execute() = 0;
};

class Selection {
public:
    virtual ~Selection() = default;
    virtual void InsertBreak(std::int32_t type) = 0;
    virtual void HomeKey(std::int32_t unit) = 0;
    virtual void EndKey(std::int32_t unit) = 0;
    // name is passed by reference, as Word receives it.
    virtual void GoTo(std::int32_t what, std::int32_t which, std::string& name) = 0;
    virtual void MoveUp(std::int32_t unit, std::int16_t count) = 0;
    virtual void MoveRight(std::int32_t unit, std::int16_t count) = 0;
    virtual void MoveLeft(std::int32_t unit, std::int16_t count) = 0;
    virtual void InsertFile(const std::string& fileName, const std::string& range,
                            bool confirmConversions, bool link, bool attachment) = 0;
    virtual std::unique_ptr<Find> GetFind() = 0;
    // Selection.Text := text. Only the empty text is used: it deletes what is selected,
    // leaving an insertion point where it began.
    virtual void SetText(const std::string& text) = 0;
    // Selection.End: the character position after the selection.
    virtual long GetEnd() = 0;
    // Selection.SetRange: selects the characters from start to end (an insertion point when
    // they are equal).
    virtual void SetRange(long start, long end) = 0;
};

// A stretch of a document: what a bookmark or a content control holds (Word's Range).
class Range {
public:
    virtual ~Range() = default;
    // Replaces the range by the file's content, as Selection.InsertFile replaces a selection.
    virtual void InsertFile(const std::string& fileName, const std::string& range,
                            bool confirmConversions, bool link, bool attachment) = 0;
    // Range.Start and Range.End: character positions, as the document counts them.
    virtual long GetStart() = 0;
    virtual long GetEnd() = 0;
};

class Window {
public:
    virtual ~Window() = default;
    virtual std::unique_ptr<Selection> GetSelection() = 0;
};

class Document {
public:
    virtual ~Document() = default;
    virtual std::unique_ptr<Window> ActiveWindow() = 0;
    // path is passed by reference, as Word receives it.
    virtual void SaveAs(std::string& path) = 0;
    // Closes the document without saving it: a result is saved through SaveAs only.
    virtual void Close() = 0;
    // Content.End: the character position after the main story's last character.
    virtual long ContentEnd() = 0;
    // Bookmarks.Exists(name).
    virtual bool BookmarkExists(const std::string& name) = 0;
    // What the bookmark holds (Bookmarks(name).Range); nothing when the document has no
    // bookmark of that name.
    virtual std::unique_ptr<Range> BookmarkRange(const std::string& name) = 0;
    // Bookmarks.Add(name, Range(start, end)): the bookmark holds those characters from now
    // on. Word drops a bookmark whose content InsertFile replaced; the built-in engine keeps
    // it around what came in, so there this changes nothing.
    virtual void AddBookmark(const std::string& name, long start, long end) = 0;
    // What the first content control whose tag (or title) is value holds: Item(1) of
    // SelectContentControlsByTag (ByTitle), when its Count is not 0; else nothing. The
    // built-in engine answers both keys with the first control tagged value, else titled.
    virtual std::unique_ptr<Range> ContentControlRange(const std::string& value,
                                                       ControlKey key) = 0;
};

class Documents {
public:
    virtual ~Documents() = default;
    // path is passed by reference, as Word receives it.
    virtual std::shared_ptr<Document> Open(std::string& path) = 0;
};

class Application {
public:
    virtual ~Application() = default;
    virtual std::unique_ptr<Documents> GetDocuments() = 0;
    virtual void Quit() = 0;
    // Quits without saving whatever is still open: nobody would see Word's question.
    virtual void QuitDiscardingChanges() = 0;
    // Why the master at path cannot be inserted, or nothing when it can. Word reads every
    // format it knows and answers nothing; the built-in engine reads OOXML packages only.
    virtual std::optional<std::string> CheckInsertable(const std::string& path) = 0;

    // From now on a document saved is flushed to disk with others and put in place by
    // CommitSaves, not one by one; false when the engine cannot (Word), which saves each at
    // once.
    virtual bool GroupSaves() { return false; }
    // Flushes the saves made since the last commit together and renames each into place;
    // every one of them with why it failed (empty when it is in place).
    virtual std::vector<std::pair<std::string, std::string>> CommitSaves() { return {}; }
};

}  // namespace tessary::automation
