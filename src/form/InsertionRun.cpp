#include "form/InsertionRun.h"

#include <cctype>
#include <optional>
#include <vector>

#include "engine/OutputRules.h"
#include "engine/Placement.h"
#include "form/EventNames.h"
#include "shell/Guard.h"
#include "shell/Paths.h"

namespace tessary {

using automation::Application;
using automation::Document;

namespace {

constexpr int kObjectNotSet = 91;
constexpr int kDivisionByZero = 11;

std::string TrimBlanks(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

template <class T>
T& Require(T* object) {
    if (object == nullptr) {
        throw Failure("Object variable or With block variable not set", kObjectNotSet);
    }
    return *object;
}

std::string NotSavedText(const std::string& name, const std::string& output) {
    return "\"" + name + "\" was not saved: \"" + output +
           "\" is the master document, another target of this run, or a result this run has "
           "already saved.";
}

std::string NotFoundText(const std::string& text, const std::string& name) {
    return "The text \"" + text + "\" was not found in \"" + name +
           "\". Nothing was saved for this file.";
}

void QuitQuietly(std::unique_ptr<Application>& engine) {
    try {
        if (engine) engine->QuitDiscardingChanges();
    } catch (const std::exception&) {
        // Nothing was done with this instance; it only goes.
    }
    engine.reset();
}

}  // namespace

namespace {

// Reads a run of digits (with thousands separators when allowed); true when one was read.
bool ReadDigits(const std::string& text, size_t& at, bool separators) {
    size_t start = at;
    while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) ||
                                (separators && at > start && text[at] == ','))) {
        ++at;
    }
    return at > start;
}

bool ReadSign(const std::string& text, size_t& at) {
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    return true;
}

bool ReadExponent(const std::string& text, size_t& at) {
    if (at >= text.size() || std::string("eEdD").find(text[at]) == std::string::npos) return true;
    ++at;
    ReadSign(text, at);
    return ReadDigits(text, at, false);
}

}  // namespace

bool IsNumericAnswer(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    std::string number = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    size_t at = 0;
    ReadSign(number, at);
    bool whole = ReadDigits(number, at, true);
    bool fraction = false;
    if (at < number.size() && number[at] == '.') {
        ++at;
        fraction = ReadDigits(number, at, false);
    }
    if (!whole && !fraction) return false;
    return ReadExponent(number, at) && at == number.size();
}

// The state of one run, from the start button to its end.
struct InsertionRun::Run {
    explicit Run(MessageBoxPort& box) : guard(box, EventLocation(WindowEvent::StartInserting)) {}

    Guard guard;
    std::unique_ptr<Application> engine;
    std::vector<std::string> targets;  // taken once when the loop starts
    OutputClaims claims;               // what this run must not overwrite
    bool engineTried = false;          // the built-in engine's instance was made early
    bool stopped = false;              // Cancel on a prompt
    bool aborted = false;              // the window is closing
};

InsertionRun::InsertionRun(const FormContext& context, automation::AutomationFactory& engines)
    : context_(context), engines_(engines) {}

void InsertionRun::Abort() {
    if (current_ == nullptr) return;
    current_->aborted = true;
    QuitQuietly(current_->engine);  // the program is ending; nothing is left to report to
}

void InsertionRun::Start() {
    if (inProgress_) return;  // [100]
    inProgress_ = true;       // [102]
    Run run(context_.messages);
    current_ = &run;
    if (Validate(run)) {
        ProcessTargets(run);
        if (!run.aborted) Finish(run);
    }
    current_ = nullptr;
    inProgress_ = false;  // [260]
}

bool InsertionRun::Validate(Run& run) {
    Guard& guard = run.guard;
    auto refuse = [&](int line, const std::string& text) {
        guard.Step(line, [&] {
            context_.messages.ShowMessage(text, context_.title, MessageButtons::Ok,
                                          MessageIcon::None);
        });
        return false;
    };
    if (guard.Test(106, [&] { return context_.list.Count() == 0; })) {
        return refuse(258, "No files added.");
    }
    if (guard.Test(108, [&] { return !IsFolder(context_.form.Text2()); })) {
        return refuse(256, "Folder does not exist. Please select another folder.");
    }
    if (guard.Test(110, [&] { return !FileExists(context_.form.Text1()); })) {
        return refuse(254, "Please specify a valid MS Word file.");
    }
    // The built-in engine reads fewer formats than Word: its instance for this run is
    // created here, so a master it cannot insert is refused before anything is written.
    std::optional<std::string> refusal;
    guard.Step(110, [&] {
        if (engines_.UsesWord()) return;
        run.engineTried = true;
        run.engine = engines_.CreateApplication();
        refusal = run.engine->CheckInsertable(context_.form.Text1());
    });
    if (refusal) {
        QuitQuietly(run.engine);
        return refuse(254, "Please specify a valid MS Word file.\n" + *refusal);
    }
    bool mustNotStart = false;
    guard.Step(112, [&] {
        mustNotStart = automation::WarnWordOpen(engines_, context_.messages, context_.title);
    });
    return !mustNotStart;
}

void InsertionRun::ProcessTargets(Run& run) {
    Guard& guard = run.guard;
    guard.Step(114, [&] { context_.form.SetPointer(kPointerHourglass); });
    guard.Step(116, [&] {
        if (!run.engineTried) run.engine = engines_.CreateApplication();
    });
    guard.Step(118, [&] {
        int count = context_.list.Count();
        for (int position = 1; position <= count; ++position) {
            run.targets.push_back(context_.list.EntryAt(position));
        }
    });
    run.claims = OutputClaims(run.targets);
    for (size_t index = 0; index < run.targets.size(); ++index) {
        ProcessTarget(run, static_cast<int>(index));
        if (run.stopped || run.aborted) return;
    }
}

namespace {

// The page prompt: asked again until the answer is numeric. Nothing on Cancel.
std::optional<std::string> AskPage(InputBoxPort& input, Guard& guard) {
    while (true) {
        std::optional<std::string> answer;
        if (!guard.Step(152, [&] { answer = input.AskInput("Enter Page:", "Input Page", ""); })) {
            return std::nullopt;
        }
        if (!answer) return std::nullopt;
        if (!guard.Test(154, [&] { return !IsNumericAnswer(*answer); })) return answer;
    }
}

// The text prompt: asked again while the answer is blank. Nothing on Cancel.
std::optional<std::string> AskText(InputBoxPort& input, Guard& guard, int line) {
    while (true) {
        std::optional<std::string> answer;
        if (!guard.Step(line, [&] { answer = input.AskInput("Enter Text:", "Input Text", ""); })) {
            return std::nullopt;
        }
        if (!answer) return std::nullopt;
        if (!guard.Test(line + 2, [&] { return TrimBlanks(*answer).empty(); })) return answer;
    }
}

// The prompt of a mode, asked for every target; nothing when the user cancelled.
std::optional<std::string> AskAnswer(InsertionMode mode, InputBoxPort& input, Guard& guard) {
    switch (mode) {
        case InsertionMode::StartOfPageX:
            return AskPage(input, guard);
        case InsertionMode::AfterTextY:
            return AskText(input, guard, 166);
        case InsertionMode::BeforeTextY:
            return AskText(input, guard, 202);
        default:
            return std::string();
    }
}

}  // namespace

void InsertionRun::ProcessTarget(Run& run, int index) {
    Guard& guard = run.guard;
    std::string target;
    guard.Step(120, [&] { target = run.targets[static_cast<size_t>(index)]; });
    guard.Step(122, [&] {
        int count = context_.list.Count();
        if (count == 0) throw Failure("Division by zero", kDivisionByZero);
        context_.form.SetProgressValue(static_cast<double>(index + 1) / count * 100);
    });
    guard.Step(124, [&] { context_.form.SetProgressText("Processing: " + GetFileName(target)); });
    guard.Step(126, [&] { context_.pump.Yield(); });
    if (run.aborted) return;
    guard.Step(128, [&] { context_.form.SetPointer(kPointerHourglass); });
    std::shared_ptr<Document> document;
    bool opened = guard.Step(130, [&] {
        std::string path = target;
        document = Require(Require(run.engine.get()).GetDocuments().get()).Open(path);
    });
    if (!opened || !document) return;  // a target that fails to open is skipped
    guard.Step(132, [&] { context_.form.SetPointer(kPointerHourglass); });
    if (PlaceMaster(run, *document, target)) SaveResult(run, *document, target);
    if (run.aborted) return;  // the engine is gone with the window
    // Saved or not, the document goes at once: an engine holding every target of a long
    // run runs out of memory, and one left modified would make Word ask at the end.
    guard.Step(242, [&] { document->Close(); });
}

bool InsertionRun::PlaceMaster(Run& run, Document& document, const std::string& target) {
    Guard& guard = run.guard;
    std::optional<InsertionMode> mode;
    guard.Step(134, [&] { mode = ModeAtPosition(context_.form.ComboPosition()); });
    if (!mode) return true;  // no mode chosen: the target is saved unchanged
    std::optional<std::string> answer = AskAnswer(*mode, context_.input, guard);
    if (!answer) {
        run.stopped = true;
        return false;
    }
    bool failed = false;
    int lastLine = 0;
    auto step = [&](int line, const std::function<void()>& call) {
        lastLine = line;
        if (!guard.Step(line, call)) failed = true;
    };
    std::string master = context_.form.Text1();
    bool found = PlaceAndInsert(document, *mode, *answer, master, step);
    if (failed) return false;  // a half-placed target is not saved
    if (!found) {
        guard.Step(lastLine, [&] { ShowPlain(NotFoundText(*answer, GetFileName(target))); });
        return false;
    }
    return true;
}

void InsertionRun::SaveResult(Run& run, Document& document, const std::string& target) {
    Guard& guard = run.guard;
    std::string output;
    guard.Step(236, [&] { output = OutputPathFor(context_.form.Text2(), target); });
    guard.Step(238, [] {});
    guard.Step(240, [&] {
        if (run.claims.Clash(context_.form.Text1(), target, output)) {
            ShowPlain(NotSavedText(GetFileName(target), output));
            return;
        }
        std::string path = output;
        document.SaveAs(path);
        run.claims.Written(output);
    });
}

void InsertionRun::ShowPlain(const std::string& text) {
    context_.messages.ShowMessage(text, context_.title, MessageButtons::Ok, MessageIcon::None);
}

void InsertionRun::Finish(Run& run) {
    Guard& guard = run.guard;
    guard.Step(244, [&] { Require(run.engine.get()).QuitDiscardingChanges(); });
    guard.Step(246, [&] { context_.form.SetPointer(kPointerDefault); });
    guard.Step(248, [&] { context_.form.SetProgressValue(0); });
    guard.Step(250, [&] { context_.form.SetProgressText("Progress Bar"); });
    guard.Step(252, [&] {
        context_.messages.ShowMessage(run.stopped ? "Stopped." : "Done.", context_.title,
                                      MessageButtons::Ok, MessageIcon::None);
    });
    run.engine.reset();
}

}  // namespace tessary
