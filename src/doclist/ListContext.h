#pragma once

// What the document list's commands work with: the window's ports, the folder questions
// of the walk, the application title and the program folder.

#include <functional>
#include <string>

#include "shell/ErrorReport.h"
#include "shell/Failure.h"
#include "shell/Guard.h"
#include "shell/Paths.h"
#include "shell/Ports.h"

namespace tessary {

struct ListContext {
    ListPort& list;
    FormPort& form;
    MessageBoxPort& messages;
    InputBoxPort& input;
    FileDialogPort& files;
    FolderPickerPort& folders;
    DesktopPort& desktop;
    EventPump& pump;
    SettingsStore& settings;
    FolderLookup& lookup;
    std::string title;
    std::string programFolder;  // no closing separator
};

// Shows a plain message: OK only, no icon, the application title.
inline void ShowPlain(const ListContext& context, const std::string& text) {
    context.messages.ShowMessage(text, context.title, MessageButtons::Ok, MessageIcon::None);
}

// Runs a handler that has no guard of its own: a failure is reported with the handler's
// name as location and line 0, and never leaves the handler.
template <class Handler>
void RunAtBoundary(MessageBoxPort& box, const std::string& handler, Handler&& body) {
    try {
        std::forward<Handler>(body)();
    } catch (const std::exception& failure) {
        ShowApplicationError(box, FormLocation(handler), 0, failure.what());
    }
}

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
