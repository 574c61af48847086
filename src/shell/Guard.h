#pragma once

#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "shell/ErrorReport.h"
#include "shell/Failure.h"
#include "shell/MessageBox.h"

namespace tessary {

// Where a guard sends a failed statement: its line and the failure's description.
using FailureReport = std::function<void(int line, const std::string& description)>;

// Runs a guarded procedure's numbered statements. A statement that fails is reported with
// the procedure's location, the statement's line and the failure's description; execution
// then resumes with the next statement. A failing test counts as passed.
class Guard {
public:
    // Reports through the "Application Error" box.
    Guard(MessageBoxPort& box, std::string location)
        : report_([&box, location = std::move(location)](int line, const std::string& text) {
              ShowApplicationError(box, location, line, text);
          }) {}
    // Reports through a callback, for procedures that know no window.
    explicit Guard(FailureReport report) : report_(std::move(report)) {}

    // Runs one statement. Returns true when it completed; false when it failed or the
    // procedure has already ended.
    template <class Statement>
    bool Step(int line, Statement&& statement) {
        if (ended_) return false;
        line_ = line;
        try {
            std::forward<Statement>(statement)();
            return true;
        } catch (const Failure& failure) {
            Report(failure.description(), failure.number());
        } catch (const std::exception& failure) {
            Report(failure.what(), kFailureGeneric);
        }
        return false;
    }

    // Evaluates a test. A failing test answers true, so the guarded statements run next.
    template <class Condition>
    bool Test(int line, Condition&& condition) {
        bool result = true;
        if (!Step(line, [&] { result = std::forward<Condition>(condition)(); })) {
            return !ended_;
        }
        return result;
    }

    // A failure with this number runs handler instead of the report, and the procedure ends.
    void OnFailureNumber(int number, std::function<void()> handler) {
        special_[number] = std::move(handler);
    }

    // Ends the procedure: later statements do nothing.
    void End() { ended_ = true; }
    bool Ended() const { return ended_; }
    int CurrentLine() const { return line_; }

private:
    void Report(const std::string& description, int number) {
        auto special = special_.find(number);
        if (special != special_.end()) {
            special->second();
            ended_ = true;
            return;
        }
        report_(line_, description);
    }

    FailureReport report_;
    std::map<int, std::function<void()>> special_;
    int line_ = 0;
    bool ended_ = false;
};

// Runs one numbered statement: under a guard, or plainly where the caller has none.
using StepRunner = std::function<bool(int line, const std::function<void()>& statement)>;

inline StepRunner GuardedSteps(Guard& guard) {
    return [&guard](int line, const std::function<void()>& statement) {
        return guard.Step(line, statement);
    };
}

inline StepRunner PlainSteps() {
    return [](int, const std::function<void()>& statement) {
        statement();
        return true;
    };
}

}  // namespace tessary
