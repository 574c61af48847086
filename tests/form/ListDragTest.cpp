/*
 * Tests ListDrag, which reorders the list while an entry is dragged. MouseDown and EntryClick
 * start a drag on the selected entry, and each MouseMove over another entry trades the two texts
 * and may scroll the list. MouseUp ends the drag and resets the pointer. The fixture fills the
 * list with A to E and drives the drag through PressOn and MoveOver, placing the pointer with the
 * row geometry given by Row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "form/ListDrag.h"
#include "form/PointerRules.h"
#include "support/ScriptedPorts.h"

namespace tessary {
namespace {

using test::ScriptedWindow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Rows are 20 pixels high: entry n lies at y = 20 * (n - 1) + 5.
int Row(int position) { return 20 * (position - 1) + 5; }

class ListDragTest : public ::testing::Test {
protected:
    void SetUp() override { window.list.entries = {"A", "B", "C", "D", "E"}; }
    // Presses on an entry and clicks it, as the list reports a press on an entry.
    void PressOn(int position) {
        // Positions are 1-based, matching the list's selected index.
        window.list.selected = position;
        drag.MouseDown();
        drag.EntryClick();
    }
    void MoveOver(int position, int screenY = 340) { drag.MouseMove(0, Row(position), screenY); }

    ScriptedWindow window;
    FormContext context = window.Context("/prog");
    // Constructed from context, so it must be declared after it.
    ListDrag drag{context};
};

TEST_F(ListDragTest, DraggingEntryByEntryCarriesTheTextAlong) {
    PressOn(3);
    // Each step trades C with the entry reached: A,B,D,C,E after entry 4, then A,B,D,E,C after
    // entry 5. The selection follows C to 5.
    MoveOver(4);
    MoveOver(5);
    drag.MouseUp();
    EXPECT_THAT(window.list.entries, ElementsAre("A", "B", "D", "E", "C"));
    EXPECT_EQ(window.list.selected, 5);
}

TEST_F(ListDragTest, JumpingOverEntriesTradesOnlyWithTheOneReached) {
    PressOn(3);
    MoveOver(5);
    // C swaps directly with E at 5; D, which was jumped over, keeps its place.
    EXPECT_THAT(window.list.entries, ElementsAre("A", "B", "E", "D", "C"));
}

TEST_F(ListDragTest, EqualTextsTheEmptyAreaAndMovesWithoutPressTradeNothing) {
    window.list.entries = {"A", "B", "C", "C"};
    PressOn(3);
    // Entry 4 has the same text as the dragged one, 9 lies past the last row, and the move after
    // MouseUp has no drag. None of these moves scrolls, even at screen height 400.
    MoveOver(4, 400);
    MoveOver(9, 400);
    drag.MouseUp();
    MoveOver(1, 400);
    EXPECT_THAT(window.list.entries, ElementsAre("A", "B", "C", "C"));
    EXPECT_THAT(window.list.madeVisible, IsEmpty());
}

TEST_F(ListDragTest, ARemovedDragEntryCountsAsNone) {
    PressOn(3);
    window.list.RemoveAt(3);
    MoveOver(1);
    EXPECT_THAT(window.list.entries, ElementsAre("A", "B", "D", "E"));
}

TEST_F(ListDragTest, ScrollsAlongAtTheFixedScreenHeights) {
    window.list.entries = {"1", "2", "3", "4", "5", "6", "7", "8"};
    struct Case {
        int from;
        int over;
        int screenY;
        std::vector<int> visible;
    };
    // Each case presses anew, so earlier trades change the texts but not the positions that
    // matter. Moving down shows the next entry at screen height 365 or 400 but not at 330. Moving
    // up shows the entry above at 300 but not at 305. Nothing scrolls past either end.
    for (const Case& c : std::vector<Case>{{8, 7, 300, {6}},
                                           {2, 1, 300, {}},
                                           {7, 8, 400, {}},
                                           {3, 4, 400, {5}},
                                           {3, 4, 365, {5}},
                                           {3, 2, 305, {}},
                                           {3, 4, 330, {}}}) {
        window.list.madeVisible.clear();
        PressOn(c.from);
        MoveOver(c.over, c.screenY);
        drag.MouseUp();
        EXPECT_EQ(window.list.madeVisible, c.visible) << c.over << " at " << c.screenY;
    }
}

TEST_F(ListDragTest, ListPointerShowsTheDragImageUntilReleaseThenTheArrow) {
    PressOn(1);
    EXPECT_EQ(window.list.pointer, kPointerDefault);  // no drag.ico: pointer kept
    window.list.loadablePointers = {"/prog/drag.ico"};
    PressOn(1);
    EXPECT_EQ(window.list.pointer, kPointerCustom);
    EXPECT_EQ(window.list.customPointer, "/prog/drag.ico");
    drag.MouseUp();
    // Release swaps the drag image for the arrow, and ListMouseDown reports false once the drag is
    // over.
    EXPECT_EQ(window.list.pointer, kPointerArrow);
    EXPECT_FALSE(drag.ListMouseDown());
}

TEST_F(ListDragTest, PointerRulesNeverReplaceTheHourglass) {
    HandPointerRule(window.form);
    EXPECT_EQ(window.form.pointer, kPointerCustom);
    DefaultPointerRule(window.form);
    EXPECT_EQ(window.form.pointer, kPointerDefault);
    window.form.pointer = kPointerHourglass;
    HandPointerRule(window.form);
    DefaultPointerRule(window.form);
    MoveOver(2);
    EXPECT_EQ(window.form.pointer, kPointerHourglass);
}

}  // namespace
}  // namespace tessary
