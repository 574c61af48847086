#include "engine/Placement.h"

#include <memory>
#include <vector>

#include "shell/Failure.h"

namespace tessary {

using namespace automation;

namespace {

constexpr int kObjectNotSet = 91;

template <class T>
T& Require(const std::unique_ptr<T>& object) {
    if (!object) throw Failure("Object variable or With block variable not set", kObjectNotSet);
    return *object;
}

// The selection is fetched afresh for every call, as the run does with Word.
void WithSelection(Document& document, const std::function<void(Selection&)>& call) {
    auto window = document.ActiveWindow();
    auto selection = Require(window).GetSelection();
    call(Require(selection));
}

void InsertMaster(Document& document, const std::string& masterPath) {
    WithSelection(document,
                  [&](Selection& sel) { sel.InsertFile(masterPath, "", false, false, false); });
}

void InsertPageBreak(Document& document) {
    WithSelection(document, [](Selection& sel) { sel.InsertBreak(wdPageBreak); });
}

void PlaceAtStart(Document& document, const std::string& master, const PlacementStep& step) {
    step(136, [&] { InsertPageBreak(document); });
    step(138, [&] { WithSelection(document, [](Selection& sel) { sel.HomeKey(wdStory); }); });
    step(140, [&] { InsertMaster(document, master); });
}

void PlaceAtEnd(Document& document, const std::string& master, const PlacementStep& step) {
    step(144, [&] { WithSelection(document, [](Selection& sel) { sel.EndKey(wdStory); }); });
    step(146, [&] { InsertPageBreak(document); });
    step(148, [&] { InsertMaster(document, master); });
}

void PlaceAtPage(Document& document, std::string& page, const std::string& master,
                 const PlacementStep& step) {
    step(156, [&] {
        WithSelection(document, [&](Selection& sel) { sel.GoTo(wdGoToPage, wdGoToNext, page); });
    });
    step(158, [&] { InsertPageBreak(document); });
    step(160, [&] { WithSelection(document, [](Selection& sel) { sel.MoveUp(wdLine, 1); }); });
    step(162, [&] { InsertMaster(document, master); });
}

// The search settings in the order the run sets them: a plain, forward, case-blind search.
std::vector<std::function<void(Find&)>> SearchSettings(const std::string& text, std::int32_t wrap) {
    return {
        [text](Find& f) { f.SetText(text); },
        [](Find& f) { f.SetReplacementText(""); },
        [](Find& f) { f.SetForward(true); },
        [wrap](Find& f) { f.SetWrap(wrap); },
        [](Find& f) { f.SetFormat(false); },
        [](Find& f) { f.SetMatchCase(false); },
        [](Find& f) { f.SetMatchWholeWord(false); },
        [](Find& f) { f.SetMatchWildcards(false); },
        [](Find& f) { f.SetMatchSoundsLike(false); },
        [](Find& f) { f.SetMatchAllWordForms(false); },
    };
}

// The search settings, one report line each.
void ApplySearchSettings(const std::unique_ptr<Find>& find, const std::string& text, int firstLine,
                         const PlacementStep& step) {
    int line = firstLine;
    for (const auto& setting : SearchSettings(text, wdFindContinue)) {
        step(line, [&] { setting(Require(find)); });
        line += 2;
    }
}

// Steps firstLine (clear formatting) to firstLine + 24 (execute). Returns Execute's answer.
bool FindText(Document& document, const std::string& text, int firstLine,
              const PlacementStep& step) {
    step(firstLine, [&] {
        WithSelection(document, [](Selection& sel) { Require(sel.GetFind()).ClearFormatting(); });
    });
    std::unique_ptr<Find> find;
    step(firstLine + 2,
         [&] { WithSelection(document, [&](Selection& sel) { find = sel.GetFind(); }); });
    ApplySearchSettings(find, text, firstLine + 4, step);
    bool found = false;
    step(firstLine + 24, [&] {
        WithSelection(document, [&](Selection& sel) { found = Require(sel.GetFind()).Execute(); });
    });
    return found;
}

// Find y from firstLine on, then the one-character move and the insertion (firstLine + 26
// and + 28): MoveRight after y, MoveLeft before it.
bool PlaceAtText(Document& document, const std::string& text, const std::string& master,
                 int firstLine, bool after, const PlacementStep& step) {
    bool found = FindText(document, text, firstLine, step);
    if (!found) return false;  // nothing moves and nothing is inserted
    step(firstLine + 26, [&] {
        WithSelection(document, [after](Selection& sel) {
            after ? sel.MoveRight(wdCharacter, 1) : sel.MoveLeft(wdCharacter, 1);
        });
    });
    step(firstLine + 28, [&] { InsertMaster(document, master); });
    return found;
}

void DeleteSelection(Document& document) {
    WithSelection(document, [](Selection& sel) { sel.SetText(""); });
}

// Find y, delete it and insert the master where it was.
bool ReplaceText(Document& document, const std::string& text, const std::string& master,
                 const PlacementStep& step) {
    constexpr int kFirstLine = 242;  // no window line: the command line alone replaces
    if (!FindText(document, text, kFirstLine, step)) return false;
    step(kFirstLine + 26, [&] { DeleteSelection(document); });
    step(kFirstLine + 28, [&] { InsertMaster(document, master); });
    return true;
}

// The master in place of what the bookmark holds. Word drops a bookmark whose content is
// replaced, so it is added again over what came in: from where the range began to where its
// end went, which moved by as much as the story grew.
bool PlaceAtBookmark(Document& document, const std::string& name, const std::string& master) {
    if (!document.BookmarkExists(name)) return false;
    auto range = document.BookmarkRange(name);
    const long start = Require(range).GetStart();
    const long end = range->GetEnd();
    const long before = document.ContentEnd();
    range->InsertFile(master, "", false, false, false);
    document.AddBookmark(name, start, end + document.ContentEnd() - before);
    return true;
}

// The master in place of what the first control tagged T holds, else the first titled T.
bool FillControl(Document& document, const std::string& tag, const std::string& master) {
    auto range = document.ContentControlRange(tag, ControlKey::Tag);
    if (!range) range = document.ContentControlRange(tag, ControlKey::Title);
    if (!range) return false;
    range->InsertFile(master, "", false, false, false);
    return true;
}

// The next occurrence of text from the selection, which is an insertion point, to the end
// of the story: Word's Find searches only within a selection that is not collapsed, and a
// search that wrapped would come back to occurrences already handled.
bool FindNext(Document& document, const std::string& text) {
    bool found = false;
    WithSelection(document, [&](Selection& sel) {
        auto find = sel.GetFind();
        Require(find).ClearFormatting();
        for (const auto& setting : SearchSettings(text, wdFindStop)) setting(*find);
        found = find->Execute();
    });
    return found;
}

long SelectionEnd(Document& document) {
    long end = 0;
    WithSelection(document, [&](Selection& sel) { end = sel.GetEnd(); });
    return end;
}

// Places the master at the occurrence just found, then puts the insertion point after the
// occurrence and what came in: where the occurrence ended, moved by as much as the story
// grew. Nothing the master brought lies after that point.
void InsertAtOccurrence(Document& document, InsertionMode mode, const std::string& master) {
    const long end = SelectionEnd(document);
    const long before = document.ContentEnd();
    if (mode == InsertionMode::AfterTextY)
        WithSelection(document, [](Selection& sel) { sel.MoveRight(wdCharacter, 1); });
    if (mode == InsertionMode::BeforeTextY)
        WithSelection(document, [](Selection& sel) { sel.MoveLeft(wdCharacter, 1); });
    if (mode == InsertionMode::ReplaceTextY) DeleteSelection(document);
    InsertMaster(document, master);
    const long next = end + document.ContentEnd() - before;
    WithSelection(document, [next](Selection& sel) { sel.SetRange(next, next); });
}

}  // namespace

std::optional<InsertionMode> ModeAtPosition(int position) {
    if (position < 0 || position > 4) return std::nullopt;
    return static_cast<InsertionMode>(position);
}

std::string NotFoundText(InsertionMode mode, const std::string& answer) {
    switch (mode) {
        case InsertionMode::AtBookmark:
            return "bookmark " + answer + " not found";
        case InsertionMode::IntoContentControl:
            return "content control " + answer + " not found";
        default:
            return "the text \"" + answer + "\" was not found";
    }
}

void RunStepDirectly(int /*line*/, const std::function<void()>& call) { call(); }

bool PlaceAndInsert(Document& document, InsertionMode mode, std::string& answer,
                    const std::string& masterPath, const PlacementStep& step) {
    switch (mode) {
        case InsertionMode::StartOfFirstPage:
            PlaceAtStart(document, masterPath, step);
            return true;
        case InsertionMode::EndOfLastPage:
            PlaceAtEnd(document, masterPath, step);
            return true;
        case InsertionMode::StartOfPageX:
            PlaceAtPage(document, answer, masterPath, step);
            return true;
        case InsertionMode::AfterTextY:
            return PlaceAtText(document, answer, masterPath, 170, true, step);
        case InsertionMode::BeforeTextY:
            return PlaceAtText(document, answer, masterPath, 206, false, step);
        case InsertionMode::ReplaceTextY:
            return ReplaceText(document, answer, masterPath, step);
        case InsertionMode::AtBookmark:
            return PlaceAtBookmark(document, answer, masterPath);
        case InsertionMode::IntoContentControl:
            return FillControl(document, answer, masterPath);
    }
    return true;
}

int PlaceAndInsertAll(Document& document, InsertionMode mode, const std::string& text,
                      const std::string& masterPath) {
    WithSelection(document, [](Selection& sel) { sel.HomeKey(wdStory); });
    int count = 0;
    while (FindNext(document, text)) {
        ++count;
        InsertAtOccurrence(document, mode, masterPath);
    }
    return count;
}

}  // namespace tessary
