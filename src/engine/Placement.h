#pragma once

// The calls that place the insertion point by mode and insert the master, in the order the
// run makes them. Shared by the window's run and the batch command, so both drive an engine
// the same way.

#include <functional>
#include <optional>
#include <string>

#include "engine/Automation.h"

namespace tessary {

// The five placements, at their positions in the window's mode box.
enum class InsertionMode {
    StartOfFirstPage = 0,
    EndOfLastPage = 1,
    StartOfPageX = 2,
    AfterTextY = 3,
    BeforeTextY = 4,
    // Only on the command line: the window's mode box has the five above.
    ReplaceTextY = 5,
    AtBookmark = 6,          // the answer is the bookmark's name
    IntoContentControl = 7,  // the answer is the control's tag or title
};

// The mode at a position of the mode box; nothing for any other position (the document is
// then saved unchanged).
std::optional<InsertionMode> ModeAtPosition(int position);

// Why a mode that looks for something in the target (a text, a bookmark, a content control)
// could not place the master there: it is not in the target.
std::string NotFoundText(InsertionMode mode, const std::string& answer);

// Runs one call of the placement. line is the report line the window's run shows when the
// call fails. The window's runner reports a failure and goes on; the batch command lets it
// propagate.
using PlacementStep = std::function<void(int line, const std::function<void()>& call)>;

// A runner that simply makes the call.
void RunStepDirectly(int line, const std::function<void()>& call);

// Places the insertion point of the document's selection by mode and inserts the master
// there. answer is the page x (handed to GoTo by reference, as typed), the text y, the
// bookmark's name or the content control's tag. Returns false when a text mode's search did
// not find y, or the bookmark or control is not there; nothing is inserted then. Replacing y
// deletes the found text and inserts the master where it was. A bookmark's range is replaced
// by the master and the bookmark added again over it (Word drops it); a content control's
// range (the first tagged, else titled, answer) is replaced by the master.
bool PlaceAndInsert(automation::Document& document, InsertionMode mode, std::string& answer,
                    const std::string& masterPath, const PlacementStep& step);

// Places the master at every occurrence of the text y (mode after, before or replace) in the
// main story, in document order. Each search runs from an insertion point to the end of the
// story without wrapping; after each insertion the insertion point goes past the occurrence
// and the master (found by how much the story grew), so nothing the master brings is
// matched. Returns how many occurrences took the master.
int PlaceAndInsertAll(automation::Document& document, InsertionMode mode, const std::string& text,
                      const std::string& masterPath);

}  // namespace tessary
