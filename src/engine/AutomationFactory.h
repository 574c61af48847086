#pragma once

#include <functional>
#include <memory>

#include "engine/Automation.h"
#include "shell/MessageBox.h"

namespace tessary::automation {

// Creates the built-in document engine's application object.
using BuiltinEngineMaker = std::function<std::unique_ptr<Application>()>;

// Where the run's engine comes from: Word when Word.Application can be created, the
// built-in engine otherwise.
class AutomationFactory {
public:
    virtual ~AutomationFactory() = default;
    // A new application object. Raises Failure when no engine can be had.
    virtual std::unique_ptr<Application> CreateApplication() = 0;
    // True when the application objects come from Word.
    virtual bool UsesWord() = 0;
    // True when a Word instance is already running (false for the built-in engine).
    virtual bool IsWordRunning() = 0;
};

// Word's half of the Word-first factory: creating an instance (raises Failure when Word
// cannot be created) and the running-instance test (false on any failure).
struct WordBackend {
    std::function<std::unique_ptr<Application>()> create;
    std::function<bool()> isRunning;
};

// Word while it can be created, else builtin. Once a creation of Word has failed, the
// factory stays with the built-in engine.
std::unique_ptr<AutomationFactory> MakeWordFirstFactory(WordBackend word,
                                                        BuiltinEngineMaker builtin);

// Word where it can be created, else builtin (which may be empty: then creating fails with
// "no document engine available").
std::unique_ptr<AutomationFactory> MakeDefaultFactory(BuiltinEngineMaker builtin);
// Only the built-in engine, never Word.
std::unique_ptr<AutomationFactory> MakeBuiltinFactory(BuiltinEngineMaker builtin);

// Start-up check: false when no engine can be had; the five-paragraph message was then
// shown and the program must end.
bool CheckWordAvailable(AutomationFactory& factory, MessageBoxPort& box, const std::string& title);

// The text of the start-up check's message.
std::string WordNotAvailableText();

// True when the run must not start: Word is running and the user did not answer Yes.
bool WarnWordOpen(AutomationFactory& factory, MessageBoxPort& box, const std::string& title);

}  // namespace tessary::automation
