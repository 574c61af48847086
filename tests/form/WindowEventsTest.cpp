#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "form/FormFixture.h"
#include "shell/Failure.h"

namespace tessary {
namespace {

using ::testing::StartsWith;

// A window whose pointer cannot be read, so every pointer rule fails.
struct BrokenPointerForm : test::FakeForm {
    int Pointer() const override { throw Failure("Invalid property value", 380); }
};

TEST(WindowEventsTest, AFailingPointerMoveIsReportedUnderItsControlsHandler) {
    struct Case {
        void (*move)(WindowCommands&);
        const char* handler;
    };
    // Each move is paired with the handler name its report must carry; buttons and frames are
    // named by their number.
    const Case cases[] = {
        {[](WindowCommands& c) { c.PointerOverBackground(); }, "Form_MouseMove"},
        {[](WindowCommands& c) { c.PointerOverFrame(2); }, "Frame2_MouseMove"},
        {[](WindowCommands& c) { c.PointerOverMasterBox(); }, "Text1_MouseMove"},
        {[](WindowCommands& c) { c.PointerOverButton(1); }, "PushButton1_MouseMove"},
        {[](WindowCommands& c) { c.PointerOverButton(7); }, "PushButton7_MouseMove"},
        {[](WindowCommands& c) { c.ListMouseMove(0, 0, 340); }, "ListView1_MouseMove"},
    };
    for (const Case& c : cases) {
        // A fresh window, form and commands per case, so each case expects exactly one report.
        test::ScriptedWindow w;
        BrokenPointerForm form;
        automation::RecordingFactory engines;
        WindowPorts ports{form,      w.list,    w.messages, w.input,   w.files,
                          w.folders, w.desktop, w.pump,     w.settings};
        WindowCommands commands(ports, engines, "");
        EXPECT_NO_THROW(c.move(commands));
        // The handler name is streamed so that a failing case shows which move it was.
        ASSERT_EQ(w.messages.Reports().size(), 1u) << c.handler;
        EXPECT_THAT(w.messages.Reports()[0].text,
                    StartsWith("Invalid property value\r\nin Quillfold2021/08/31.Form1." +
                               std::string(c.handler) + " at line 0\r\r"));
    }
}

TEST(WindowEventsTest, AFailingDropIsReportedPerPathAndTheNextPathGoesOn) {
    struct FailingOnB : test::FakeList {
        void Append(const std::string& path) override {
            if (path == "/gone/b.doc") throw Failure("Out of memory", 7);
            FakeList::Append(path);
        }
    } list;
    test::ScriptedWindow w;
    automation::RecordingFactory engines;
    WindowPorts ports{w.form,    list,      w.messages, w.input,   w.files,
                      w.folders, w.desktop, w.pump,     w.settings};
    WindowCommands commands(ports, engines, "");
    commands.Drop({"/gone/a.doc", "/gone/b.doc", "/gone/c.doc"});
    // Only b.doc fails; the drop still appends c.doc after reporting it.
    EXPECT_THAT(list.entries, ::testing::ElementsAre("/gone/a.doc", "/gone/c.doc"));
    ASSERT_EQ(w.messages.Reports().size(), 1u);
    EXPECT_THAT(w.messages.Reports()[0].text,
                StartsWith("Out of memory\r\nin Quillfold2021/08/31.Form1.ListView1_OLEDragDrop "
                           "at line 0\r\r"));
}

}  // namespace
}  // namespace tessary
