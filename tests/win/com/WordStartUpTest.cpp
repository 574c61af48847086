/*
 * Tests the three start-up checks against the recording server. CheckWordAvailable creates Word,
 * quits it and releases it, and shows the not-available message only when creation fails.
 * IsWordRunning is true only when a running instance's default property is exactly "Microsoft
 * Word", and WarnWordOpen shows a Yes/No warning only then, returning true unless the answer is
 * Yes. The three aliases give separate suite names to the same WordServerTest fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WordServer.h"
#include "engine/AutomationFactory.h"
#include "support/ScriptedPorts.h"

namespace tessary::test {
namespace {

using automation::MakeDefaultFactory;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using CheckWordAvailableTest = WordServerTest;
using IsWordRunningTest = WordServerTest;
using WarnWordOpenTest = WordServerTest;

// Log keeps the property gets, so this shows the check reads no property at all and calls Quit
// without arguments.
TEST_F(CheckWordAvailableTest, CreatesQuitsAndReleasesWord) {
    auto factory = MakeDefaultFactory(nullptr);
    ScriptedMessages messages;

    EXPECT_TRUE(automation::CheckWordAvailable(*factory, messages, "Tessary"));
    EXPECT_THAT(messages.shown, IsEmpty());
    EXPECT_THAT(Log(), ElementsAre("create Word.Application()", "call Quit()",
                                   "release Word.Application()"));
}

// Failing the first creation means nothing is made, so the log stays empty and only the message is
// shown.
TEST_F(CheckWordAvailableTest, WithoutWordShowsTheMessageAndEnds) {
    FailCall("Word.Application", 1, "");
    auto factory = MakeDefaultFactory(nullptr);
    ScriptedMessages messages;

    EXPECT_FALSE(automation::CheckWordAvailable(*factory, messages, "Tessary"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, automation::WordNotAvailableText());
    EXPECT_EQ(messages.shown[0].title, "Tessary");
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::None);
    EXPECT_THAT(Log(), IsEmpty());
}

// A Quit that fails still counts as Word being there, and nothing is shown.
TEST_F(CheckWordAvailableTest, IgnoresAFailingQuit) {
    FailCall("Quit", 1, "Word is busy");
    auto factory = MakeDefaultFactory(nullptr);
    ScriptedMessages messages;

    EXPECT_TRUE(automation::CheckWordAvailable(*factory, messages, "Tessary"));
    EXPECT_THAT(messages.shown, IsEmpty());
}

// No RunningWord is alive, so nothing is registered as the running Word.
TEST_F(IsWordRunningTest, FalseWhenNoInstanceIsRegistered) {
    EXPECT_FALSE(MakeDefaultFactory(nullptr)->IsWordRunning());
}

// Case and a trailing space both matter; only the exact string counts.
TEST_F(IsWordRunningTest, TrueOnlyForAnInstanceNamedExactlyMicrosoftWord) {
    const struct {
        const char* name;
        bool running;
    } cases[] = {{"Microsoft Word", true},
                 {"Microsoft Word ", false},
                 {"microsoft word", false},
                 {"Microsoft Excel", false}};
    // Each RunningWord lives for one iteration, so its entry is revoked before the next case
    // registers a new one.
    for (const auto& c : cases) {
        RunningWord word(c.name);
        EXPECT_EQ(MakeDefaultFactory(nullptr)->IsWordRunning(), c.running) << c.name;
    }
    // Only the name is read: the running instance is otherwise left alone.
    EXPECT_THAT(Log(),
                ::testing::Each(::testing::AnyOf("get _Default()", "release Word.Application()")));
}

// One running instance serves both rounds; the result is false after Yes and true after No.
TEST_F(WarnWordOpenTest, GoesOnOnlyAfterYes) {
    const std::string warning =
        "Word may be open. It is recommended that you close Word first. Use Ctrl+Alt+Del > "
        "Task Manager > WINWORD.EXE if necessary.\r\n\r\nWould you like to proceed anyway?";
    RunningWord word("Microsoft Word");
    for (MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        auto factory = MakeDefaultFactory(nullptr);
        ScriptedMessages messages;
        messages.QueueAnswer(answer);

        EXPECT_EQ(automation::WarnWordOpen(*factory, messages, "Tessary"),
                  answer != MessageAnswer::Yes);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, warning);
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::None);
    }
}

// With nothing registered, no warning is shown and the result is false.
TEST_F(WarnWordOpenTest, SaysNothingWhenWordIsNotRunning) {
    auto factory = MakeDefaultFactory(nullptr);
    ScriptedMessages messages;

    EXPECT_FALSE(automation::WarnWordOpen(*factory, messages, "Tessary"));
    EXPECT_THAT(messages.shown, IsEmpty());
}

}  // namespace
}  // namespace tessary::test
