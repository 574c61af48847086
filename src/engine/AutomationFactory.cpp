/*
 * Chooses where automation application objects come from. The built-in factory always uses the
 * built-in engine maker. The Word-first factory tries Word until one creation fails, and from then
 * on it stays with the built-in engine. The two start-up checks work on top of a factory:
 * CheckWordAvailable creates and quits one application and shows the five-paragraph message when
 * none comes up, and WarnWordOpen asks before a run while a Word instance is running.
 */
#include "engine/AutomationFactory.h"

#include <exception>
#include <utility>

#include "shell/Failure.h"

#ifdef _WIN32
#include "engine/com/WordCom.h"
#endif

namespace tessary::automation {
namespace {

std::unique_ptr<Application> CreateBuiltin(const BuiltinEngineMaker& builtin) {
    // An empty maker is reported as a Failure rather than called.
    if (!builtin) throw Failure("no document engine available", kFailureAutomation);
    return builtin();
}

class BuiltinFactory : public AutomationFactory {
public:
    explicit BuiltinFactory(BuiltinEngineMaker builtin) : builtin_(std::move(builtin)) {}
    std::unique_ptr<Application> CreateApplication() override { return CreateBuiltin(builtin_); }
    bool UsesWord() override { return false; }
    bool IsWordRunning() override { return false; }

private:
    BuiltinEngineMaker builtin_;
};

class WordFirstFactory : public AutomationFactory {
public:
    WordFirstFactory(WordBackend word, BuiltinEngineMaker builtin)
        : word_(std::move(word)), builtin_(std::move(builtin)) {}

    std::unique_ptr<Application> CreateApplication() override {
        if (wordCreatable_) {
            try {
                return word_.create();
            } catch (const Failure&) {
                // With no built-in engine to fall back on, Word's own Failure propagates and Word
                // is tried again on the next call. Exceptions other than Failure pass through
                // untouched.
                if (!builtin_) throw;
                // The latch is never reset, so later calls, UsesWord and IsWordRunning all treat
                // this factory as built-in from here on.
                wordCreatable_ = false;
            }
        }
        return CreateBuiltin(builtin_);
    }
    // True before any creation has been tried.
    bool UsesWord() override { return wordCreatable_; }
    bool IsWordRunning() override { return wordCreatable_ && word_.isRunning(); }

private:
    WordBackend word_;
    BuiltinEngineMaker builtin_;
    bool wordCreatable_ = true;
};

void QuitIgnoringFailure(Application& application) {
    try {
        application.Quit();
    } catch (const Failure&) {
        // The check only needs the instance to come up.
    }
}

}  // namespace

std::unique_ptr<AutomationFactory> MakeWordFirstFactory(WordBackend word,
                                                        BuiltinEngineMaker builtin) {
    return std::make_unique<WordFirstFactory>(std::move(word), std::move(builtin));
}

std::unique_ptr<AutomationFactory> MakeDefaultFactory(BuiltinEngineMaker builtin) {
#ifdef _WIN32
    // Windows builds try Word through COM first. Elsewhere only the built-in engine exists.
    return MakeWordFirstFactory({com::CreateWordApplication, com::IsWordRunning},
                                std::move(builtin));
#else
    return MakeBuiltinFactory(std::move(builtin));
#endif
}

std::unique_ptr<AutomationFactory> MakeBuiltinFactory(BuiltinEngineMaker builtin) {
    return std::make_unique<BuiltinFactory>(std::move(builtin));
}

std::string WordNotAvailableText() {
    return "Error 842001. A normal instance of Word could not be created.\r\n\r\n"
           "1. Please make sure Word is installed on this computer.\r\n\r\n"
           "2. Please open Word normally and make sure a blank document opens immediately "
           "without any interrupting window (such as an Word file recovery window).\r\n\r\n"
           "3. Please make sure that when you double-click on a DOC or DOCX file that Word "
           "opens normally without any interrupting messages.\r\n\r\n"
           "4. All versions of Word are supported by this software except for the rare Word "
           "Starter and Student editions.";
}

bool CheckWordAvailable(AutomationFactory& factory, MessageBoxPort& box, const std::string& title) {
    std::unique_ptr<Application> application;
    try {
        application = factory.CreateApplication();
    } catch (const std::exception&) {
        // Every failure of the check means the same: no engine at all, reported below.
    }
    // The application is null here when creation threw or a maker returned nothing.
    if (!application) {
        box.ShowMessage(WordNotAvailableText(), title, MessageButtons::Ok, MessageIcon::None);
        return false;
    }
    // The instance only has to prove that an engine comes up, so it is quit at once. A Failure
    // while quitting does not change the answer.
    QuitIgnoringFailure(*application);
    return true;
}

bool WarnWordOpen(AutomationFactory& factory, MessageBoxPort& box, const std::string& title) {
    // Without Word, or with no instance running, nothing is asked and the run may start.
    if (!factory.UsesWord() || !factory.IsWordRunning()) return false;
    const std::string text =
        "Word may be open. It is recommended that you close Word first. Use Ctrl+Alt+Del > "
        "Task Manager > WINWORD.EXE if necessary.\r\n\r\nWould you like to proceed anyway?";
    // Any answer but Yes blocks the run.
    return box.ShowMessage(text, title, MessageButtons::YesNo, MessageIcon::None) !=
           MessageAnswer::Yes;
}

}  // namespace tessary::automation
