/*
 * Puts the built-in engine behind the automation interfaces. The application holds one shared
 * Instance with the master cache, the optional grouped saves and the quit flag; the documents
 * object passes these to each DocxDocument it opens. Document and range objects share that
 * DocxDocument through shared_ptr, and a range inserts through a callback that names its bookmark
 * or control. The free functions read a file with an empty master cache and describe where an
 * insertion would go.
 */
#include "engine/docx/DocxEngine.h"

#include <functional>

#include "engine/docx/DocxDocument.h"
#include "engine/docx/DocxSelection.h"
#include "engine/docx/MasterCache.h"
#include "engine/docx/package/PackageFileSystem.h"
#include "shell/Failure.h"

namespace tessary::docx {
namespace {

// A bookmark's or a content control's range: inserting a file puts it in place of what the
// range holds.
class RangeObject : public automation::Range {
public:
    using Insert = std::function<void(DocxDocument&, const std::string& master)>;
    // document_ is declared before start_ and end_, so it is already set when they read the
    // selection. The callers select the bookmark or control just before building this, so the two
    // numbers are its bounds at that moment.
    RangeObject(std::shared_ptr<DocxDocument> document, Insert insert)
        : document_(std::move(document)),
          insert_(std::move(insert)),
          start_(document_->GetStory().SelectionStart()),
          end_(document_->GetStory().SelectionEnd()) {}
    // Only a whole file inserted as content is handled. A named range, a link or an attachment
    // throws an automation failure, and the unnamed bool is ignored.
    void InsertFile(const std::string& fileName, const std::string& range, bool, bool link,
                    bool attachment) override {
        if (!range.empty() || link || attachment) {
            throw Failure("InsertFile of a range or link is not supported by the built-in engine.",
                          kFailureAutomation);
        }
        insert_(*document_, fileName);
    }
    long GetStart() override { return start_; }
    long GetEnd() override { return end_; }

private:
    std::shared_ptr<DocxDocument> document_;
    Insert insert_;
    long start_;  // where the range stood when it was taken
    long end_;
};

// Holds the document's content through its own object, which lets go of it after SaveAs.
class DocumentObject : public automation::Document {
public:
    explicit DocumentObject(std::shared_ptr<DocxDocument> document)
        : document_(std::move(document)) {}
    std::unique_ptr<automation::Window> ActiveWindow() override {
        return MakeDocxWindow(document_);
    }
    // After this the content is released; the next call that needs the story reads the saved file.
    void SaveAs(std::string& path) override { document_->SaveAs(path); }
    void Close() override {}  // the content goes with this object; nothing is written
    long ContentEnd() override { return document_->GetStory().ContentEnd(); }
    // Answers by selecting the bookmark, so the story's selection moves as a side effect.
    bool BookmarkExists(const std::string& name) override {
        return document_->GetStory().SelectBookmark(name);
    }
    // The lambda keeps its own copy of name, so the range still works after the caller's string is
    // gone.
    std::unique_ptr<automation::Range> BookmarkRange(const std::string& name) override {
        if (!document_->GetStory().SelectBookmark(name)) return nullptr;
        return std::make_unique<RangeObject>(document_,
                                             [name](DocxDocument& doc, const std::string& master) {
                                                 doc.InsertFileAtBookmark(name, master);
                                             });
    }
    // InsertFileAtBookmark keeps the bookmark around what came in.
    void AddBookmark(const std::string&, long, long) override {}
    // Both keys: the first control tagged value, else the first titled value.
    std::unique_ptr<automation::Range> ContentControlRange(const std::string& tag,
                                                           automation::ControlKey) override {
        // Only the tag string is used: the ControlKey argument is ignored, and SelectControl alone
        // decides which control matches.
        if (!document_->GetStory().SelectControl(tag)) return nullptr;
        return std::make_unique<RangeObject>(document_,
                                             [tag](DocxDocument& doc, const std::string& master) {
                                                 doc.InsertFileIntoControl(tag, master);
                                             });
    }

private:
    std::shared_ptr<DocxDocument> document_;
};

// What the application's objects share; Quit ends it.
struct Instance {
    // Shared by every document opened from this application, so a master is read once per instance
    // however many targets insert it.
    MasterCache masters;
    std::unique_ptr<DurableSaves> saves;  // set once saves are grouped
    bool quit = false;

    // Each application and documents entry point calls this, so use after Quit fails with an
    // automation failure instead of touching cleared state.
    void RequireRunning() const {
        if (quit) throw Failure("The document engine has been closed.", kFailureAutomation);
    }
};

class DocumentsObject : public automation::Documents {
public:
    explicit DocumentsObject(std::shared_ptr<Instance> instance) : instance_(std::move(instance)) {}
    // Each call opens a separate DocxDocument. saves is handed over as it stands now, so a
    // document opened before GroupSaves saves straight to disk.
    std::shared_ptr<automation::Document> Open(std::string& path) override {
        instance_->RequireRunning();
        auto document =
            std::make_shared<DocxDocument>(path, instance_->masters, instance_->saves.get());
        return std::make_shared<DocumentObject>(std::move(document));
    }

private:
    std::shared_ptr<Instance> instance_;
};

class DocxApplication : public automation::Application {
public:
    std::unique_ptr<automation::Documents> GetDocuments() override {
        instance_->RequireRunning();
        return std::make_unique<DocumentsObject>(instance_);
    }
    // Clears the cache and drops uncommitted saves before setting quit; later calls through
    // GetDocuments, Open or CheckInsertable then throw.
    void Quit() override {
        instance_->masters.Clear();
        instance_->saves.reset();  // what was never committed is not put in place
        instance_->quit = true;
    }
    void QuitDiscardingChanges() override { Quit(); }
    // Calling it again keeps the existing group; it always reports true.
    bool GroupSaves() override {
        if (!instance_->saves) instance_->saves = std::make_unique<DurableSaves>(RealFileSystem());
        return true;
    }
    // Without grouping there is nothing pending, so the list is empty.
    std::vector<std::pair<std::string, std::string>> CommitSaves() override {
        if (!instance_->saves) return {};
        return instance_->saves->Commit();
    }
    // Reads the master into the cache and discards it, so a later insert finds it loaded.
    // RequireRunning sits inside the try, so a quit engine also comes back as a message rather
    // than a throw.
    std::optional<std::string> CheckInsertable(const std::string& path) override {
        try {
            instance_->RequireRunning();
            instance_->masters.With(path, [](const Package&) {});
            return std::nullopt;
        } catch (const Failure& failure) {
            return failure.description();
        }
    }

private:
    std::shared_ptr<Instance> instance_ = std::make_shared<Instance>();
};

}  // namespace

std::unique_ptr<automation::Application> CreateDocxApplication() {
    return std::make_unique<DocxApplication>();
}

// No master is ever inserted here, so an empty cache is enough.
PageCount CountPagesOf(const std::string& path) {
    MasterCache none;
    return DocxDocument(path, none).GetStory().CountPages();
}

namespace {

// The place of the found text as the mode uses it: its end, its start or the text itself.
StoryPlace DescribeFound(Story& story, InsertionMode mode, long context) {
    // The found bounds are kept first, because moving for the mode changes the selection. After
    // describing, the occurrence is selected again and MoveRight leaves the selection past it.
    const long start = story.SelectionStart();
    const long end = story.SelectionEnd();
    if (mode == InsertionMode::AfterTextY) story.MoveRight();
    if (mode == InsertionMode::BeforeTextY) story.MoveLeft();
    StoryPlace place = story.DescribeSelection(context);
    story.Select(start, end);
    story.MoveRight();  // the next search starts after this occurrence
    return place;
}

std::vector<StoryPlace> DescribeTextPlaces(Story& story, InsertionMode mode,
                                           const std::string& text, bool all, long context) {
    FindSettings settings;
    settings.text = text;
    settings.wrap = all ? 0 : 1;
    std::vector<StoryPlace> places;
    // With all set, the loop runs until Execute finds nothing more. Otherwise it stops after the
    // first place, and finding none at all throws the mode's not-found text.
    while (story.Execute(settings)) {
        places.push_back(DescribeFound(story, mode, context));
        if (!all) break;
    }
    if (places.empty()) throw Failure(NotFoundText(mode, text));
    return places;
}

}  // namespace

// Opens its own copy of the file, so the story it moves through is never saved. The five
// positional modes each describe one place; every other mode searches for answer as text, and a
// missing bookmark or control throws.
std::vector<StoryPlace> DescribePlacementIn(const std::string& path, InsertionMode mode,
                                            const std::string& answer, bool all, long context) {
    MasterCache none;
    DocxDocument document(path, none);
    Story& story = document.GetStory();
    switch (mode) {
        case InsertionMode::StartOfFirstPage:
            story.HomeKey();
            break;
        case InsertionMode::EndOfLastPage:
            story.EndKey();
            break;
        case InsertionMode::StartOfPageX:
            story.GoToPage(answer);
            break;
        case InsertionMode::AtBookmark:
            if (!story.SelectBookmark(answer)) throw Failure(NotFoundText(mode, answer));
            break;
        case InsertionMode::IntoContentControl:
            if (!story.SelectControl(answer)) throw Failure(NotFoundText(mode, answer));
            break;
        default:
            return DescribeTextPlaces(story, mode, answer, all, context);
    }
    return {story.DescribeSelection(context)};
}

}  // namespace tessary::docx
