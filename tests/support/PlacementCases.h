#pragma once

// The five placements with the paragraphs a reader sees in the result, for the fixture
// target of three pages ("Page one", "Page two with Anchor", "Page three") and the master of
// two paragraphs ("Master one", "Master two"). Shared by every engine path that must give
// the same result.

#include "engine/Placement.h"

namespace tessary::test {

struct PlacementCase {
    const char* name;
    InsertionMode mode;
    const char* answer;      // what the user typed for the page or the text
    const char* paragraphs;  // the result's paragraphs, one a line
};

inline constexpr PlacementCase kFivePlacements[] = {
    {"StartOfFirstPage", InsertionMode::StartOfFirstPage, "",
     "Master one\nMaster two\nPage one\nPage two with Anchor\nPage three\n"},
    {"EndOfLastPage", InsertionMode::EndOfLastPage, "",
     "Page one\nPage two with Anchor\nPage three\nMaster one\nMaster two\n"},
    {"StartOfPageX", InsertionMode::StartOfPageX, " 2 ",
     "Page one\nMaster one\nMaster two\nPage two with Anchor\nPage three\n"},
    {"AfterTextY", InsertionMode::AfterTextY, "anchor",
     "Page one\nPage two with AnchorMaster one\nMaster two\nPage three\n"},
    {"BeforeTextY", InsertionMode::BeforeTextY, "anchor",
     "Page one\nPage two with Master one\nMaster twoAnchor\nPage three\n"},
};

inline constexpr const PlacementCase& kEndOfLastPage = kFivePlacements[1];

}  // namespace tessary::test
