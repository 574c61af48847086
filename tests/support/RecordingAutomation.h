#pragma once

// A stand-in for Word that records every call in the canonical form of CallLog.h, for tests
// that compare the run's call sequences with the expected ones. It can be told to fail a
// chosen call, to fail opening chosen paths and what its reads (Find.Execute, positions,
// Bookmarks.Exists, counts) answer. Reads of values are answered without being recorded,
// as the object fetches are.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Automation.h"
#include "engine/AutomationFactory.h"
#include "support/CallLog.h"

namespace tessary::automation {

// The log and the script that every fake of one factory shares.
class CallRecorder {
public:
    // Appends call to the log, then raises the failure scripted for it, if any.
    void Record(const CallRecord& call);

    const std::vector<CallRecord>& Calls() const { return calls_; }
    std::vector<std::string> Lines() const { return ToStrings(calls_); }
    void Clear() { calls_.clear(); }

    // The occurrence-th call (counting from 1) of member raises Failure(description).
    void FailCall(const std::string& member, int occurrence, const std::string& description);
    // Documents.Open of path raises Failure(description), every time.
    void FailOpen(const std::string& path, const std::string& description);
    void SetExecuteResult(bool found) { executeResult_ = found; }
    // Whether the bookmarks and content controls asked for are there (they are by default).
    void SetPlacesExist(bool exist) { placesExist_ = exist; }
    bool PlacesExist() const { return placesExist_; }
    bool ExecuteResult() const { return executeResult_; }
    // What the reads of member answer, one value each, in turn ("ActiveWindow.Selection.End",
    // "Content.End", "Bookmarks.Exists", "SelectContentControlsByTag.Count",
    // "ActiveWindow.Selection.Find.Execute"...). Once they are used up, a position reads 0, a
    // Count and Bookmarks.Exists as SetPlacesExist says, and Find.Execute as SetExecuteResult.
    void QueueAnswers(const std::string& member, std::vector<long> values);
    // The next queued answer of member, if any.
    std::optional<long> NextAnswer(const std::string& member);
    // What Application::CheckInsertable answers (nothing by default, as Word does).
    void SetInsertableAnswer(std::optional<std::string> answer) { insertable_ = std::move(answer); }
    std::optional<std::string> InsertableAnswer() const { return insertable_; }

private:
    struct ScriptedFailure {
        int occurrence = 0;
        std::string description;
    };

    void RaiseScriptedFailure(const CallRecord& call);

    std::vector<CallRecord> calls_;
    std::map<std::string, int> seen_;
    std::multimap<std::string, ScriptedFailure> failures_;
    std::map<std::string, std::string> failingOpens_;
    std::map<std::string, std::vector<long>> answers_;
    bool executeResult_ = true;
    bool placesExist_ = true;
    std::optional<std::string> insertable_;
};

// The application object of the fake. Records "release Word.Application()" when it goes.
class RecordingApplication : public Application {
public:
    explicit RecordingApplication(std::shared_ptr<CallRecorder> recorder);
    ~RecordingApplication() override;
    RecordingApplication(const RecordingApplication&) = delete;
    RecordingApplication& operator=(const RecordingApplication&) = delete;

    std::unique_ptr<Documents> GetDocuments() override;
    void Quit() override;
    void QuitDiscardingChanges() override;
    std::optional<std::string> CheckInsertable(const std::string& path) override;

private:
    std::shared_ptr<CallRecorder> recorder_;
};

// Hands out recording applications that share one recorder.
class RecordingFactory : public AutomationFactory {
public:
    explicit RecordingFactory(
        std::shared_ptr<CallRecorder> recorder = std::make_shared<CallRecorder>());

    CallRecorder& Recorder() { return *recorder_; }
    std::shared_ptr<CallRecorder> SharedRecorder() { return recorder_; }

    void SetWordRunning(bool running) { wordRunning_ = running; }
    // While set, CreateApplication raises Failure(description) and records nothing.
    void SetCreationFails(bool fails,
                          const std::string& description = "ActiveX component can't create object");
    void SetUsesWord(bool usesWord) { usesWord_ = usesWord; }
    int CreateAttempts() const { return createAttempts_; }
    int RunningQueries() const { return runningQueries_; }

    std::unique_ptr<Application> CreateApplication() override;
    bool UsesWord() override { return usesWord_; }
    bool IsWordRunning() override;

private:
    std::shared_ptr<CallRecorder> recorder_;
    bool wordRunning_ = false;
    bool creationFails_ = false;
    std::string creationFailure_;
    bool usesWord_ = true;
    int createAttempts_ = 0;
    int runningQueries_ = 0;
};

}  // namespace tessary::automation
