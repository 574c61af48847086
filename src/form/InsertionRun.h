#pragma once

// "Start Inserting" without the window: validates the inputs, starts one engine, inserts the
// master into every listed target by the chosen mode and saves each result into the output
// folder under the target's own file name.

#include <memory>
#include <string>

#include "engine/AutomationFactory.h"
#include "form/FormContext.h"

namespace tessary {

class InsertionRun {
public:
    InsertionRun(const FormContext& context, automation::AutomationFactory& engines);
    ~InsertionRun() = default;
    InsertionRun(const InsertionRun&) = delete;
    InsertionRun& operator=(const InsertionRun&) = delete;

    // "Start Inserting". Does nothing while a run is in progress.
    void Start();
    bool RunInProgress() const { return inProgress_; }
    // The window is closing during a run: quits the run's engine at once; the run then ends
    // at its next pass over the event queue without touching the window again.
    void Abort();

private:
    struct Run;

    bool Validate(Run& run);
    void ProcessTargets(Run& run);
    void ProcessTarget(Run& run, int index);
    // False when the target must not be saved (a failed placement, text not found, Cancel).
    bool PlaceMaster(Run& run, automation::Document& document, const std::string& target);
    // Saves unless the result would replace the master, another target of the run or a
    // result the run has already saved.
    void SaveResult(Run& run, automation::Document& document, const std::string& target);
    void ShowPlain(const std::string& text);
    void Finish(Run& run);

    const FormContext& context_;
    automation::AutomationFactory& engines_;
    bool inProgress_ = false;
    Run* current_ = nullptr;
};

// True when text is a number as the user's input would give it: blanks around it allowed,
// an optional sign, digits with thousands separators, a decimal part and an exponent.
bool IsNumericAnswer(const std::string& text);

}  // namespace tessary
