/*
 * Implements the program's automation interfaces over Word's object model through DispatchRef.
 * Each wrapper holds one DispatchRef and turns each request into a property get, property put or
 * method call by Word's member names, with named arguments where a name is given. Child objects
 * such as ActiveWindow, Selection, Find, Bookmarks and Content are read from their parent on every
 * request rather than kept. CreateWordApplication starts a new instance, and IsWordRunning only
 * checks for a registered one.
 */
#include <exception>
#include <utility>

#include "engine/com/DispatchRef.h"
#include "engine/com/WordCom.h"

namespace tessary::automation::com {
namespace {

// The class name used both to create Word and to find a running instance.
constexpr const char* kProgId = "Word.Application";

// Takes args by value so that brace lists can be passed; by-reference results go into that copy
// and are lost, which is why GoTo, SaveAs and Open call DispatchRef::Call directly.
void Call(const DispatchRef& object, const std::string& member, std::vector<CallArg> args = {}) {
    object.Call(member, args);
}

class WordFind : public Find {
public:
    explicit WordFind(DispatchRef find) : find_(std::move(find)) {}

    void ClearFormatting() override { Call(find_, "ClearFormatting"); }
    // The empty name is fine for a put: Invoke replaces it with DISPID_PROPERTYPUT.
    void SetText(const std::string& text) override { find_.Put("Text", BStr("", text)); }
    void SetReplacementText(const std::string& text) override {
        // The replacement text lives on Find's Replacement object, fetched afresh for this put.
        find_.Child("Replacement").Put("Text", BStr("", text));
    }
    void SetForward(bool value) override { find_.Put("Forward", Bool("", value)); }
    void SetWrap(std::int32_t value) override { find_.Put("Wrap", I4("", value)); }
    void SetFormat(bool value) override { find_.Put("Format", Bool("", value)); }
    void SetMatchCase(bool value) override { find_.Put("MatchCase", Bool("", value)); }
    void SetMatchWholeWord(bool value) override { find_.Put("MatchWholeWord", Bool("", value)); }
    void SetMatchWildcards(bool value) override { find_.Put("MatchWildcards", Bool("", value)); }
    void SetMatchSoundsLike(bool value) override { find_.Put("MatchSoundsLike", Bool("", value)); }
    void SetMatchAllWordForms(bool value) override {
        find_.Put("MatchAllWordForms", Bool("", value));
    }
    // Runs with the text and options already set on this Find object, and answers whether a match
    // was found.
    bool Execute() override {
        std::vector<CallArg> none;
        return find_.CallForBool("Execute", none);
    }

private:
    DispatchRef find_;
};

class WordSelection : public Selection {
public:
    explicit WordSelection(DispatchRef selection) : selection_(std::move(selection)) {}

    void InsertBreak(std::int32_t type) override {
        Call(selection_, "InsertBreak", {I4("Type", type)});
    }
    void HomeKey(std::int32_t unit) override { Call(selection_, "HomeKey", {I4("Unit", unit)}); }
    void EndKey(std::int32_t unit) override { Call(selection_, "EndKey", {I4("Unit", unit)}); }
    // name is passed by reference as the last argument and read back from args.back() after the
    // call, so the caller's page text holds whatever Word left there.
    void GoTo(std::int32_t what, std::int32_t which, std::string& name) override {
        std::vector<CallArg> args{I4("What", what), I4("Which", which), BStr("name", name, true)};
        selection_.Call("GoTo", args);
        name = args.back().value;
    }
    void MoveUp(std::int32_t unit, std::int16_t count) override { Move("MoveUp", unit, count); }
    void MoveRight(std::int32_t unit, std::int16_t count) override {
        Move("MoveRight", unit, count);
    }
    void MoveLeft(std::int32_t unit, std::int16_t count) override { Move("MoveLeft", unit, count); }
    // Range is an argument of Word's InsertFile; the placement code passes an empty text.
    void InsertFile(const std::string& fileName, const std::string& range, bool confirmConversions,
                    bool link, bool attachment) override {
        Call(selection_, "InsertFile",
             {BStr("fileName", fileName), BStr("Range", range),
              Bool("ConfirmConversions", confirmConversions), Bool("Link", link),
              Bool("Attachment", attachment)});
    }
    // Each call reads Find anew from the selection, so every settings call works on a fresh Find
    // object.
    std::unique_ptr<Find> GetFind() override {
        return std::make_unique<WordFind>(selection_.Child("Find"));
    }
    // Putting Text replaces what the selection covers; DeleteSelection uses an empty text to
    // delete it.
    void SetText(const std::string& text) override { selection_.Put("Text", BStr("", text)); }
    long GetEnd() override { return selection_.GetLong("End"); }
    // Equal start and end make an insertion point, as InsertAtOccurrence uses after each
    // insertion.
    void SetRange(long start, long end) override {
        Call(selection_, "SetRange", {I4("Start", start), I4("End", end)});
    }

private:
    // count goes as I2, a 16-bit integer, while unit goes as I4.
    void Move(const std::string& member, std::int32_t unit, std::int16_t count) {
        Call(selection_, member, {I4("Unit", unit), I2("count", count)});
    }

    DispatchRef selection_;
};

class WordRange : public Range {
public:
    explicit WordRange(DispatchRef range) : range_(std::move(range)) {}

    void InsertFile(const std::string& fileName, const std::string& range, bool confirmConversions,
                    bool link, bool attachment) override {
        Call(range_, "InsertFile",
             {BStr("fileName", fileName), BStr("Range", range),
              Bool("ConfirmConversions", confirmConversions), Bool("Link", link),
              Bool("Attachment", attachment)});
    }
    long GetStart() override { return range_.GetLong("Start"); }
    long GetEnd() override { return range_.GetLong("End"); }

private:
    DispatchRef range_;
};

class WordWindow : public Window {
public:
    explicit WordWindow(DispatchRef window) : window_(std::move(window)) {}
    // The Selection is read from the window on each call, so each wrapper reflects the selection
    // at that moment.
    std::unique_ptr<Selection> GetSelection() override {
        return std::make_unique<WordSelection>(window_.Child("Selection"));
    }

private:
    DispatchRef window_;
};

class WordDocument : public Document {
public:
    explicit WordDocument(DispatchRef document) : document_(std::move(document)) {}
    std::unique_ptr<Window> ActiveWindow() override {
        return std::make_unique<WordWindow>(document_.Child("ActiveWindow"));
    }
    // path goes by reference and afterwards holds what Word left in the argument.
    void SaveAs(std::string& path) override {
        std::vector<CallArg> args{BStr("", path, true)};
        document_.Call("SaveAs", args);
        path = args.front().value;
    }
    // Closes without saving changes.
    void Close() override { Call(document_, "Close", {I4("SaveChanges", wdDoNotSaveChanges)}); }
    // The end of the main story's Content; the placement code takes its growth as the length of
    // what an insertion added.
    long ContentEnd() override { return document_.Child("Content").GetLong("End"); }
    bool BookmarkExists(const std::string& name) override {
        std::vector<CallArg> args{BStr("Name", name)};
        return document_.Child("Bookmarks").CallForBool("Exists", args);
    }
    // Item by name raises Failure for an unknown bookmark, which is why PlaceAtBookmark checks
    // BookmarkExists first.
    std::unique_ptr<Range> BookmarkRange(const std::string& name) override {
        std::vector<CallArg> args{BStr("Index", name)};
        DispatchRef bookmark = document_.Child("Bookmarks").CallForObject("Item", args);
        return std::make_unique<WordRange>(bookmark.Child("Range"));
    }
    // Bookmarks.Add takes a Range object, so one is built from Document.Range(start, end) and
    // passed as the Object argument; the Object CallArg's value text is not used.
    void AddBookmark(const std::string& name, long start, long end) override {
        std::vector<CallArg> positions{I4("Start", start), I4("End", end)};
        DispatchRef range = document_.CallForObject("Range", positions);
        std::vector<CallArg> args{BStr("Name", name), Object("Range", "Range")};
        document_.Child("Bookmarks").CallWithObject("Add", args, range);
    }
    // The selecting call returns every control with that tag or title; a Count of 0 gives null so
    // that the caller can try the other key, and Item 1 is the first of the collection.
    std::unique_ptr<Range> ContentControlRange(const std::string& value, ControlKey key) override {
        const bool byTag = key == ControlKey::Tag;
        std::vector<CallArg> args{BStr(byTag ? "Tag" : "Title", value)};
        DispatchRef controls = document_.CallForObject(
            byTag ? "SelectContentControlsByTag" : "SelectContentControlsByTitle", args);
        if (controls.GetLong("Count") == 0) return nullptr;
        std::vector<CallArg> first{I4("Index", 1)};
        return std::make_unique<WordRange>(controls.CallForObject("Item", first).Child("Range"));
    }

private:
    DispatchRef document_;
};

class WordDocuments : public Documents {
public:
    explicit WordDocuments(DispatchRef documents) : documents_(std::move(documents)) {}
    // path goes by reference and afterwards holds what Word left in the argument.
    std::shared_ptr<Document> Open(std::string& path) override {
        std::vector<CallArg> args{BStr("", path, true)};
        DispatchRef document = documents_.CallForObject("Open", args);
        path = args.front().value;
        return std::make_shared<WordDocument>(std::move(document));
    }

private:
    DispatchRef documents_;
};

class WordApplication : public Application {
public:
    explicit WordApplication(DispatchRef application) : application_(std::move(application)) {}

    std::unique_ptr<Documents> GetDocuments() override {
        return std::make_unique<WordDocuments>(application_.Child("Documents"));
    }
    void Quit() override { Call(application_, "Quit"); }
    // Quits without saving any open document's changes.
    void QuitDiscardingChanges() override {
        Call(application_, "Quit", {I4("SaveChanges", wdDoNotSaveChanges)});
    }
    // Word reads every format it knows; its own InsertFile says when it cannot.
    std::optional<std::string> CheckInsertable(const std::string&) override { return std::nullopt; }

private:
    DispatchRef application_;
};

}  // namespace

// Starts a new Word instance; raises Failure number 429 when the class cannot be created.
std::unique_ptr<Application> CreateWordApplication() {
    return std::make_unique<WordApplication>(DispatchRef::Create(kProgId));
}

// True only when a running object is registered for the class and its default property reads
// exactly "Microsoft Word"; any std::exception raised on the way gives false.
bool IsWordRunning() {
    try {
        return DispatchRef::GetActive(kProgId).GetDefaultText() == "Microsoft Word";
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace tessary::automation::com
