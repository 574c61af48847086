/*
 * Stands in for the Word automation object model without driving Word. Every fake object holds the
 * same CallRecorder through a shared pointer, and each call is logged as a CallRecord whose member
 * path is built from the application or from the document. Values the code reads back (End, Start,
 * Execute, Bookmarks.Exists, counts) come from per-member queues filled by QueueAnswers, or from
 * recorder defaults once a queue is empty. Failures scripted by FailCall for the nth occurrence of
 * a member, or by FailOpen for a path, are thrown from Record after the call is logged. The
 * factory counts creation attempts and can refuse with 429.
 */
#include "support/RecordingAutomation.h"

#include <utility>

#include "shell/Failure.h"

namespace tessary::automation {
namespace {

// Visual Basic's number for an object that cannot be created.
constexpr int kCannotCreateObject = 429;

// These prefixes make selection and find members read as paths from the document, such as
// "ActiveWindow.Selection.Find.Text".
constexpr const char* kSelection = "ActiveWindow.Selection.";
constexpr const char* kFind = "ActiveWindow.Selection.Find.";

using Recorder = std::shared_ptr<CallRecorder>;

// Reading a number records no call, just as the server's gets are left out. With nothing queued
// for the member, the answer is 0.
long Number(CallRecorder& recorder, const std::string& member) {
    return recorder.NextAnswer(member).value_or(0);
}

const std::string kInsertFile = "InsertFile";

// Selection and range inserts share these argument names and this order, so their log lines differ
// only in the member path.
std::vector<CallArg> InsertFileArgs(const std::string& fileName, const std::string& range,
                                    bool confirmConversions, bool link, bool attachment) {
    return {BStr("fileName", fileName), BStr("Range", range),
            Bool("ConfirmConversions", confirmConversions), Bool("Link", link),
            Bool("Attachment", attachment)};
}

void Call(CallRecorder& recorder, const std::string& member, std::vector<CallArg> args = {}) {
    recorder.Record({CallKind::Method, member, std::move(args)});
}

void Put(CallRecorder& recorder, const std::string& member, CallArg value) {
    recorder.Record({CallKind::PropertyPut, member, {std::move(value)}});
}

class RecordingFind : public Find {
public:
    explicit RecordingFind(Recorder recorder) : recorder_(std::move(recorder)) {}

    void ClearFormatting() override { Call(*recorder_, Member("ClearFormatting")); }
    void SetText(const std::string& text) override { PutText("Text", text); }
    void SetReplacementText(const std::string& text) override { PutText("Replacement.Text", text); }
    void SetForward(bool value) override { PutBool("Forward", value); }
    void SetWrap(std::int32_t value) override { Put(*recorder_, Member("Wrap"), I4("", value)); }
    void SetFormat(bool value) override { PutBool("Format", value); }
    void SetMatchCase(bool value) override { PutBool("MatchCase", value); }
    void SetMatchWholeWord(bool value) override { PutBool("MatchWholeWord", value); }
    void SetMatchWildcards(bool value) override { PutBool("MatchWildcards", value); }
    void SetMatchSoundsLike(bool value) override { PutBool("MatchSoundsLike", value); }
    void SetMatchAllWordForms(bool value) override { PutBool("MatchAllWordForms", value); }
    // The call is logged first and then the next queued answer is taken, with nonzero meaning
    // found. With QueueAnswers for the Execute member set to {1, 0}, the first call returns true
    // and the second false. Later calls fall back to ExecuteResult.
    bool Execute() override {
        Call(*recorder_, Member("Execute"));
        auto answer = recorder_->NextAnswer(Member("Execute"));
        return answer ? *answer != 0 : recorder_->ExecuteResult();
    }

private:
    // "Replacement.Text" becomes "ActiveWindow.Selection.Find.Replacement.Text".
    static std::string Member(const std::string& name) { return kFind + name; }
    void PutText(const std::string& name, const std::string& text) {
        Put(*recorder_, Member(name), BStr("", text));
    }
    void PutBool(const std::string& name, bool value) {
        Put(*recorder_, Member(name), Bool("", value));
    }

    Recorder recorder_;
};

class RecordingSelection : public Selection {
public:
    explicit RecordingSelection(Recorder recorder) : recorder_(std::move(recorder)) {}

    void InsertBreak(std::int32_t type) override { Do("InsertBreak", {I4("Type", type)}); }
    void HomeKey(std::int32_t unit) override { Do("HomeKey", {I4("Unit", unit)}); }
    void EndKey(std::int32_t unit) override { Do("EndKey", {I4("Unit", unit)}); }
    // The bookmark name goes by reference, so it is logged with "&".
    void GoTo(std::int32_t what, std::int32_t which, std::string& name) override {
        Do("GoTo", {I4("What", what), I4("Which", which), BStr("name", name, true)});
    }
    void MoveUp(std::int32_t unit, std::int16_t count) override { Move("MoveUp", unit, count); }
    void MoveRight(std::int32_t unit, std::int16_t count) override {
        Move("MoveRight", unit, count);
    }
    void MoveLeft(std::int32_t unit, std::int16_t count) override { Move("MoveLeft", unit, count); }
    void InsertFile(const std::string& fileName, const std::string& range, bool confirmConversions,
                    bool link, bool attachment) override {
        Do(kInsertFile, InsertFileArgs(fileName, range, confirmConversions, link, attachment));
    }
    std::unique_ptr<Find> GetFind() override { return std::make_unique<RecordingFind>(recorder_); }
    void SetText(const std::string& text) override {
        Put(*recorder_, std::string(kSelection) + "Text", BStr("", text));
    }
    long GetEnd() override { return Number(*recorder_, std::string(kSelection) + "End"); }
    void SetRange(long start, long end) override {
        Do("SetRange", {I4("Start", start), I4("End", end)});
    }

private:
    void Do(const std::string& name, std::vector<CallArg> args) {
        Call(*recorder_, kSelection + name, std::move(args));
    }
    void Move(const std::string& name, std::int32_t unit, std::int16_t count) {
        Do(name, {I4("Unit", unit), I2("count", count)});
    }

    Recorder recorder_;
};

// A range named by the path it was reached by ("Bookmarks.Item.Range").
class RecordingRange : public Range {
public:
    // path_ is the route by which the range was reached. Its Start, End and InsertFile members are
    // logged under it.
    RecordingRange(Recorder recorder, std::string path)
        : recorder_(std::move(recorder)), path_(std::move(path)) {}

    void InsertFile(const std::string& fileName, const std::string& range, bool confirmConversions,
                    bool link, bool attachment) override {
        Call(*recorder_, path_ + "." + kInsertFile,
             InsertFileArgs(fileName, range, confirmConversions, link, attachment));
    }
    long GetStart() override { return Number(*recorder_, path_ + ".Start"); }
    long GetEnd() override { return Number(*recorder_, path_ + ".End"); }

private:
    Recorder recorder_;
    std::string path_;
};

class RecordingWindow : public Window {
public:
    explicit RecordingWindow(Recorder recorder) : recorder_(std::move(recorder)) {}
    std::unique_ptr<Selection> GetSelection() override {
        return std::make_unique<RecordingSelection>(recorder_);
    }

private:
    Recorder recorder_;
};

class RecordingDocument : public Document {
public:
    explicit RecordingDocument(Recorder recorder) : recorder_(std::move(recorder)) {}
    std::unique_ptr<Window> ActiveWindow() override {
        return std::make_unique<RecordingWindow>(recorder_);
    }
    // The path goes by reference and is logged with "&", like Documents.Open.
    void SaveAs(std::string& path) override { Call(*recorder_, "SaveAs", {BStr("", path, true)}); }
    // Closing always logs the do-not-save option.
    void Close() override { Call(*recorder_, "Close", {I4("SaveChanges", wdDoNotSaveChanges)}); }
    long ContentEnd() override { return Number(*recorder_, "Content.End"); }
    bool BookmarkExists(const std::string& name) override {
        Call(*recorder_, "Bookmarks.Exists", {BStr("Name", name)});
        // With no queued answer, PlacesExist decides, and any nonzero value means the bookmark
        // exists.
        return recorder_->NextAnswer("Bookmarks.Exists").value_or(recorder_->PlacesExist()) != 0;
    }
    std::unique_ptr<Range> BookmarkRange(const std::string& name) override {
        Call(*recorder_, "Bookmarks.Item", {BStr("Index", name)});
        return std::make_unique<RecordingRange>(recorder_, "Bookmarks.Item.Range");
    }
    // The range is logged before Bookmarks.Add, which names it as an object argument.
    void AddBookmark(const std::string& name, long start, long end) override {
        Call(*recorder_, "Range", {I4("Start", start), I4("End", end)});
        Call(*recorder_, "Bookmarks.Add", {BStr("Name", name), Object("Range", "Range")});
    }
    // The control is looked up by tag or by title. A count of 0, queued or taken from PlacesExist,
    // returns null without logging an Item call. Otherwise the first item's range is returned.
    std::unique_ptr<Range> ContentControlRange(const std::string& value, ControlKey key) override {
        const bool byTag = key == ControlKey::Tag;
        const std::string controls =
            byTag ? "SelectContentControlsByTag" : "SelectContentControlsByTitle";
        Call(*recorder_, controls, {BStr(byTag ? "Tag" : "Title", value)});
        const long count =
            recorder_->NextAnswer(controls + ".Count").value_or(recorder_->PlacesExist());
        if (count == 0) return nullptr;
        Call(*recorder_, controls + ".Item", {I4("Index", 1)});
        return std::make_unique<RecordingRange>(recorder_, controls + ".Item.Range");
    }

private:
    Recorder recorder_;
};

class RecordingDocuments : public Documents {
public:
    explicit RecordingDocuments(Recorder recorder) : recorder_(std::move(recorder)) {}
    std::shared_ptr<Document> Open(std::string& path) override {
        Call(*recorder_, "Documents.Open", {BStr("", path, true)});
        return std::make_shared<RecordingDocument>(recorder_);
    }

private:
    Recorder recorder_;
};

}  // namespace

// The call is stored before any scripted failure is raised, so the log also shows the call that
// failed.
void CallRecorder::Record(const CallRecord& call) {
    calls_.push_back(call);
    RaiseScriptedFailure(call);
}

// Every recorded call of a member advances its count, including calls that throw.
// FailCall("SaveAs", 2, ...) lets the first SaveAs pass and fails the second. Several occurrences
// of one member can be scripted because failures_ allows repeated keys.
void CallRecorder::RaiseScriptedFailure(const CallRecord& call) {
    const int occurrence = ++seen_[call.member];
    auto [first, last] = failures_.equal_range(call.member);
    for (auto it = first; it != last; ++it) {
        if (it->second.occurrence == occurrence) {
            throw Failure(it->second.description, kFailureAutomation);
        }
    }
    // An open fails when its first argument's text equals a path given to FailOpen.
    if (call.member == "Documents.Open" && !call.args.empty()) {
        auto failing = failingOpens_.find(call.args.front().value);
        if (failing != failingOpens_.end()) throw Failure(failing->second, kFailureAutomation);
    }
}

void CallRecorder::FailCall(const std::string& member, int occurrence,
                            const std::string& description) {
    failures_.insert({member, {occurrence, description}});
}

// Values are appended, so several calls for one member extend the same queue in order.
void CallRecorder::QueueAnswers(const std::string& member, std::vector<long> values) {
    auto& queue = answers_[member];
    queue.insert(queue.end(), values.begin(), values.end());
}

// Answers are taken first in, first out. Once the queue is empty the result is nullopt, and
// callers fall back to their defaults.
std::optional<long> CallRecorder::NextAnswer(const std::string& member) {
    auto queue = answers_.find(member);
    if (queue == answers_.end() || queue->second.empty()) return std::nullopt;
    const long answer = queue->second.front();
    queue->second.erase(queue->second.begin());
    return answer;
}

// A second FailOpen for the same path replaces the description.
void CallRecorder::FailOpen(const std::string& path, const std::string& description) {
    failingOpens_[path] = description;
}

RecordingApplication::RecordingApplication(std::shared_ptr<CallRecorder> recorder)
    : recorder_(std::move(recorder)) {}

RecordingApplication::~RecordingApplication() {
    // A destructor is noexcept by default, so an exception escaping it would end the program. That
    // is why the scripted failure is caught here.
    try {
        recorder_->Record({CallKind::Release, "Word.Application", {}});
    } catch (const Failure&) {
        // A release cannot fail; a failure scripted for it is only logged.
    }
}

std::unique_ptr<Documents> RecordingApplication::GetDocuments() {
    return std::make_unique<RecordingDocuments>(recorder_);
}

void RecordingApplication::Quit() { Call(*recorder_, "Quit"); }

void RecordingApplication::QuitDiscardingChanges() {
    // This differs from Quit only in passing the do-not-save option.
    Call(*recorder_, "Quit", {I4("SaveChanges", wdDoNotSaveChanges)});
}

std::optional<std::string> RecordingApplication::CheckInsertable(const std::string&) {
    // The path is ignored and the scripted answer is returned.
    return recorder_->InsertableAnswer();
}

RecordingFactory::RecordingFactory(std::shared_ptr<CallRecorder> recorder)
    : recorder_(std::move(recorder)) {}

void RecordingFactory::SetCreationFails(bool fails, const std::string& description) {
    creationFails_ = fails;
    creationFailure_ = description;
}

std::unique_ptr<Application> RecordingFactory::CreateApplication() {
    // Attempts are counted before the failure check, so refused creations count as well. A refused
    // creation logs no create line.
    ++createAttempts_;
    if (creationFails_) throw Failure(creationFailure_, kCannotCreateObject);
    recorder_->Record({CallKind::Create, "Word.Application", {}});
    return std::make_unique<RecordingApplication>(recorder_);
}

bool RecordingFactory::IsWordRunning() {
    // Each query is counted and answered from the stored flag.
    ++runningQueries_;
    return wordRunning_;
}

}  // namespace tessary::automation
