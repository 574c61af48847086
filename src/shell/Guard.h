#pragma once

#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "shell/ErrorReport.h"
#include "shell/Failure.h"
#include "shell/Ports.h"

namespace tessary {

// Location texts of the guarded procedures.
inline std::string FormLocation(const std::string& procedure) {
    return "in Quillfold2021/08/31.Form1." + procedure + " ";
}

// Runs a guarded procedure's numbered statements. A statement that fails is reported with
// the procedure's location, the statement's line and the failure's description; execution
// then resumes with the next statement. A failing test counts as passed.
class Guard {
public:
    Guard(MessageBoxPort& box, std::string location) : box_(box), location_(std::move(location)) {}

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
    const std::string& Location() const { return location_; }

private:
    void Report(const std::string& description, int number) {
        auto special = special_.find(number);
        if (special != special_.end()) {
            special->second();
            ended_ = true;
            return;
        }
        ShowApplicationError(box_, location_, line_, description);
    }

    MessageBoxPort& box_;
    std::string location_;
    std::map<int, std::function<void()>> special_;
    int line_ = 0;
    bool ended_ = false;
};

}  // namespace tessary
