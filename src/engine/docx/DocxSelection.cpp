/*
 * Implements the built-in engine's automation Window, Selection and Find as thin adapters over one
 * shared DocxDocument: a window hands out selections, a selection hands out finds, and each
 * forwards to the document's story. Calls that take a unit or kind argument accept exactly one
 * value and raise Failure with kFailureAutomation for any other. Navigation, Find and reading the
 * selection go through GetStory, while page breaks and deleting the selection go through
 * EditStory. Each object holds its own shared_ptr to the document, so a selection or find keeps
 * the document alive after the window that made it is gone.
 */
#include "engine/docx/DocxSelection.h"

#include "shell/Failure.h"

namespace tessary::docx {
namespace {

using automation::wdCharacter;
using automation::wdGoToPage;
using automation::wdLine;
using automation::wdPageBreak;
using automation::wdStory;

// Puts the refused call and its argument in the message so the caller sees exactly what was not
// handled.
[[noreturn]] void RaiseUnsupported(const std::string& what) {
    throw Failure(what + " is not supported by the built-in engine.", kFailureAutomation);
}

// Each movement call accepts one unit constant only; for example HomeKey with wdLine raises
// "HomeKey with unit <n> is not supported by the built-in engine."
void RequireUnit(std::int32_t unit, std::int32_t expected, const char* call) {
    if (unit != expected)
        RaiseUnsupported(std::string(call) + " with unit " + std::to_string(unit));
}

// Find's settings live in the document, so every Selection.Find sees the same ones, as in Word.
class DocxFind : public automation::Find {
public:
    explicit DocxFind(std::shared_ptr<DocxDocument> document) : document_(std::move(document)) {}

    // Only the format flag is turned off; text and match options set earlier stay in the
    // document's settings for the next Find.
    void ClearFormatting() override { Settings().format = false; }
    void SetText(const std::string& text) override { Settings().text = text; }
    void SetReplacementText(const std::string&) override {}  // no replacement is ever run
    void SetForward(bool value) override { Settings().forward = value; }
    void SetWrap(std::int32_t value) override { Settings().wrap = value; }
    void SetFormat(bool value) override { Settings().format = value; }
    void SetMatchCase(bool value) override { Settings().matchCase = value; }
    void SetMatchWholeWord(bool value) override { Settings().matchWholeWord = value; }
    void SetMatchWildcards(bool value) override { Settings().matchWildcards = value; }
    void SetMatchSoundsLike(bool value) override { Settings().matchSoundsLike = value; }
    void SetMatchAllWordForms(bool value) override { Settings().matchAllWordForms = value; }
    // Searches with the settings as they stand in the document, so a Find from another selection
    // sees whatever was set last; the result is the story's own.
    bool Execute() override { return document_->GetStory().Execute(Settings()); }

private:
    // Returns a reference into the document rather than a copy, so each setter changes the shared
    // settings in place.
    FindSettings& Settings() { return document_->Find(); }
    std::shared_ptr<DocxDocument> document_;
};

// Holds no position of its own: the selection lives in the document's story, so every Selection
// made from any window moves the same one.
class DocxSelection : public automation::Selection {
public:
    explicit DocxSelection(std::shared_ptr<DocxDocument> document)
        : document_(std::move(document)) {}

    // Only page breaks are accepted, and the type is checked before EditStory is reached, so a
    // refused type never touches the story.
    void InsertBreak(std::int32_t type) override {
        if (type != wdPageBreak) RaiseUnsupported("InsertBreak of type " + std::to_string(type));
        document_->EditStory().InsertPageBreak();
    }
    void HomeKey(std::int32_t unit) override {
        RequireUnit(unit, wdStory, "HomeKey");
        document_->GetStory().HomeKey();
    }
    void EndKey(std::int32_t unit) override {
        RequireUnit(unit, wdStory, "EndKey");
        document_->GetStory().EndKey();
    }
    // The middle argument is ignored; name carries the page to go to and is passed on as it
    // stands.
    void GoTo(std::int32_t what, std::int32_t, std::string& name) override {
        if (what != wdGoToPage) RaiseUnsupported("GoTo of kind " + std::to_string(what));
        document_->GetStory().GoToPage(name);
    }
    // count becomes that many single-line steps, so a zero or negative count moves nothing.
    void MoveUp(std::int32_t unit, std::int16_t count) override {
        RequireUnit(unit, wdLine, "MoveUp");
        for (int i = 0; i < count; ++i) document_->GetStory().MoveUpLine();
    }
    void MoveRight(std::int32_t unit, std::int16_t count) override {
        RequireUnit(unit, wdCharacter, "MoveRight");
        for (int i = 0; i < count; ++i) document_->GetStory().MoveRight();
    }
    void MoveLeft(std::int32_t unit, std::int16_t count) override {
        RequireUnit(unit, wdCharacter, "MoveLeft");
        for (int i = 0; i < count; ++i) document_->GetStory().MoveLeft();
    }
    // Only a whole file inserted as content is handled; the unnamed flag is ignored, and a range,
    // link or attachment raises Failure before anything is inserted.
    void InsertFile(const std::string& fileName, const std::string& range, bool, bool link,
                    bool attachment) override {
        if (!range.empty() || link || attachment) RaiseUnsupported("InsertFile of a range or link");
        document_->InsertFile(fileName);
    }
    std::unique_ptr<automation::Find> GetFind() override {
        return std::make_unique<DocxFind>(document_);
    }
    // Only the empty string is accepted, and it deletes the selected text; any other text raises
    // Failure.
    void SetText(const std::string& text) override {
        if (!text.empty()) RaiseUnsupported("Setting the selection's text");
        document_->EditStory().DeleteSelection();
    }
    // Both the end read here and the offsets given to SetRange are the story's own character
    // positions, passed straight through.
    long GetEnd() override { return document_->GetStory().SelectionEnd(); }
    void SetRange(long start, long end) override { document_->GetStory().Select(start, end); }

private:
    std::shared_ptr<DocxDocument> document_;
};

// The window is only a source of selections; each GetSelection builds a new object over the same
// document.
class DocxWindow : public automation::Window {
public:
    explicit DocxWindow(std::shared_ptr<DocxDocument> document) : document_(std::move(document)) {}
    std::unique_ptr<automation::Selection> GetSelection() override {
        return std::make_unique<DocxSelection>(document_);
    }

private:
    std::shared_ptr<DocxDocument> document_;
};

}  // namespace

std::unique_ptr<automation::Window> MakeDocxWindow(std::shared_ptr<DocxDocument> document) {
    return std::make_unique<DocxWindow>(std::move(document));
}

}  // namespace tessary::docx
