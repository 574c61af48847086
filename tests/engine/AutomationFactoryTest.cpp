/*
 * Tests the factories that create the automation application, either a Word instance or a built-in
 * engine, and the startup checks run through them. MessageLog stands in for message boxes: it
 * records each request and returns a scripted answer. SilentEngine is a built-in engine with its
 * own recorder, so it adds nothing to the Word fake's log. WordFrom turns a RecordingFactory into
 * the backend of the Word-first factory. Creation counts on both sides show which engine a factory
 * chose and whether it tried Word again.
 */
#include <deque>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/AutomationFactory.h"
#include "shell/Failure.h"
#include "support/RecordingAutomation.h"

namespace tessary::automation {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Everything passed to one ShowMessage call, kept for comparison.
struct ShownMessage {
    std::string text;
    std::string title;
    MessageButtons buttons;
    MessageIcon icon;
};

class MessageLog : public MessageBoxPort {
public:
    MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                              MessageButtons buttons, MessageIcon icon) override {
        shown.push_back({text, title, buttons, icon});
        // Every call returns the same answer, Ok unless a test sets another.
        return answer;
    }
    std::vector<ShownMessage> shown;
    MessageAnswer answer = MessageAnswer::Ok;
};

// The exact text WarnWordOpen must show, separators included.
const std::string kWarning =
    "Word may be open. It is recommended that you close Word first. Use Ctrl+Alt+Del > Task "
    "Manager > WINWORD.EXE if necessary.\r\n\r\nWould you like to proceed anyway?";

// A built-in engine that is told apart from Word by the log: it records nothing.
class SilentEngine : public RecordingApplication {
public:
    // A fresh recorder not shared with any RecordingFactory, so the Word log stays unchanged when
    // this engine is made.
    SilentEngine() : RecordingApplication(std::make_shared<CallRecorder>()) {}
};

// Counts the engines built; made is captured by reference and must outlive the factory holding the
// maker.
BuiltinEngineMaker SilentBuiltin(int& made) {
    return [&made] {
        ++made;
        return std::make_unique<SilentEngine>();
    };
}

// Word as the recording factory plays it, seen through the Word-first factory.
WordBackend WordFrom(RecordingFactory& word) {
    // Both lambdas capture word by reference, so the factory given this backend must not outlive
    // it.
    return {[&word] { return word.CreateApplication(); }, [&word] { return word.IsWordRunning(); }};
}

TEST(WordNotAvailableText, IsFiveParagraphsWithTheErrorNumberFirst) {
    const std::string text = WordNotAvailableText();
    std::vector<std::string> paragraphs;
    // Splits on blank lines; when find returns npos, substr takes the rest, so "a\r\n\r\nb" gives
    // "a" then "b".
    for (size_t start = 0;;) {
        size_t end = text.find("\r\n\r\n", start);
        paragraphs.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 4;
    }
    ASSERT_EQ(paragraphs.size(), 5u);
    EXPECT_EQ(paragraphs[0], "Error 842001. A normal instance of Word could not be created.");
    EXPECT_EQ(paragraphs[1], "1. Please make sure Word is installed on this computer.");
    EXPECT_TRUE(paragraphs[4].starts_with("4. All versions of Word are supported"));
    EXPECT_TRUE(paragraphs[4].ends_with("Word Starter and Student editions."));
    for (const std::string& paragraph : paragraphs) {
        // A stray CR or LF inside a paragraph would mean a separator other than exactly one blank
        // line.
        EXPECT_EQ(paragraph.find_first_of("\r\n"), std::string::npos) << paragraph;
    }
}

TEST(CheckWordAvailable, CreatesQuitsAndReleasesWordWithoutAMessage) {
    RecordingFactory word;
    MessageLog box;

    EXPECT_TRUE(CheckWordAvailable(word, box, "Tessary"));
    EXPECT_THAT(box.shown, IsEmpty());
    // The check creates a real instance, quits it and releases it, recorded in that order.
    EXPECT_THAT(word.Recorder().Lines(), ElementsAre("create Word.Application()", "call Quit()",
                                                     "release Word.Application()"));
}

TEST(CheckWordAvailable, IgnoresAFailingQuit) {
    RecordingFactory word;
    // Only the first Quit throws; the check still reports Word available and shows nothing.
    word.Recorder().FailCall("Quit", 1, "Quit refused");
    MessageLog box;

    EXPECT_TRUE(CheckWordAvailable(word, box, "Tessary"));
    EXPECT_THAT(box.shown, IsEmpty());
}

TEST(CheckWordAvailable, WithoutAnyEngineShowsTheMessageAndAsksToEnd) {
    RecordingFactory word;
    word.SetCreationFails(true);
    // A null built-in maker leaves no fallback once Word creation fails.
    auto factory = MakeWordFirstFactory(WordFrom(word), nullptr);
    MessageLog box;

    EXPECT_FALSE(CheckWordAvailable(*factory, box, "Tessary"));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, WordNotAvailableText());
    EXPECT_EQ(box.shown[0].title, "Tessary");
    EXPECT_EQ(box.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(box.shown[0].icon, MessageIcon::None);
}

TEST(BuiltinFactory, IsAlwaysAvailableAndNeverRunning) {
    int made = 0;
    // made must be 1 after the check, which shows that CheckWordAvailable creates exactly one
    // engine.
    auto factory = MakeBuiltinFactory(SilentBuiltin(made));
    MessageLog box;

    EXPECT_TRUE(CheckWordAvailable(*factory, box, "Tessary"));
    EXPECT_FALSE(WarnWordOpen(*factory, box, "Tessary"));
    EXPECT_THAT(box.shown, IsEmpty());
    EXPECT_FALSE(factory->UsesWord());
    EXPECT_FALSE(factory->IsWordRunning());
    EXPECT_EQ(made, 1);
}

TEST(BuiltinFactory, WithoutAnEngineFailsClearly) {
    // Without a maker, creation throws a Failure with a fixed description and the check shows one
    // message.
    auto factory = MakeBuiltinFactory(nullptr);
    try {
        factory->CreateApplication();
        FAIL() << "creating should fail";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.description(), "no document engine available");
    }
    MessageLog box;
    EXPECT_FALSE(CheckWordAvailable(*factory, box, "Tessary"));
    EXPECT_EQ(box.shown.size(), 1u);
}

TEST(WordFirstFactory, UsesWordWhileItCanBeCreated) {
    RecordingFactory word;
    int made = 0;
    auto factory = MakeWordFirstFactory(WordFrom(word), SilentBuiltin(made));

    // While Word can be created, the built-in maker is never called.
    factory->CreateApplication();
    EXPECT_TRUE(factory->UsesWord());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(word.CreateAttempts(), 1);
}

TEST(WordFirstFactory, FallsBackToTheBuiltinEngineAndStaysThere) {
    RecordingFactory word;
    word.SetCreationFails(true);
    word.SetWordRunning(true);
    int made = 0;
    auto factory = MakeWordFirstFactory(WordFrom(word), SilentBuiltin(made));
    MessageLog box;

    EXPECT_TRUE(CheckWordAvailable(*factory, box, "Tessary"));
    factory->CreateApplication();
    // Two engines were made, one by the check and one by CreateApplication, yet Word was tried
    // only once: after its first failure the factory no longer tries it.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(word.CreateAttempts(), 1);
    EXPECT_FALSE(factory->UsesWord());
    // A running Word does not matter to the built-in engine.
    EXPECT_FALSE(WarnWordOpen(*factory, box, "Tessary"));
    EXPECT_THAT(box.shown, IsEmpty());
}

TEST(WarnWordOpen, AsksOnlyWhenWordIsRunningAndGoesOnOnlyAfterYes) {
    struct Case {
        bool running;
        MessageAnswer answer;
        bool mustNotStart;
        size_t messages;
    };
    // Fields are running, answer, mustNotStart and messages; when Word is not running, no message
    // is shown and the answer is never read.
    const Case cases[] = {{false, MessageAnswer::No, false, 0},
                          {true, MessageAnswer::Yes, false, 1},
                          {true, MessageAnswer::No, true, 1},
                          {true, MessageAnswer::Cancel, true, 1}};
    for (const Case& c : cases) {
        RecordingFactory word;
        word.SetWordRunning(c.running);
        MessageLog box;
        box.answer = c.answer;

        // mustNotStart is true when the caller should stop, which is after No or Cancel.
        EXPECT_EQ(WarnWordOpen(word, box, "Tessary"), c.mustNotStart) << c.running;
        ASSERT_EQ(box.shown.size(), c.messages);
        if (c.messages == 0) continue;
        EXPECT_EQ(box.shown[0].text, kWarning);
        EXPECT_EQ(box.shown[0].title, "Tessary");
        EXPECT_EQ(box.shown[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(box.shown[0].icon, MessageIcon::None);
    }
}

}  // namespace
}  // namespace tessary::automation
