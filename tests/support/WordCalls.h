#pragma once

// The lines the recording Word logs for the steps every placement shares, so that tests of the
// Word paths spell out only what is particular to them.

#include <initializer_list>
#include <string>
#include <vector>

namespace tessary::test {

using CallLines = std::vector<std::string>;

CallLines JoinCalls(std::initializer_list<CallLines> parts);

// A call on the active window's selection.
std::string SelectionCall(const std::string& call);

// The search for text: the ten Find settings in order, then Execute. wrap 1 goes on from the
// start at the end of the story; 0 (every occurrence) stops there.
CallLines FindCalls(const std::string& text, int wrap = 1);

// The master inserted on the selection, or on the object at path (a range).
std::string InsertFileCall(const std::string& master,
                           const std::string& path = "ActiveWindow.Selection");

// The insertion point moved to the start of page 1 (a page break first, then home), or to the
// end of the last page (end, then a page break).
CallLines StartOfFirstPageCalls();
CallLines EndOfLastPageCalls();

// Deleting the found text before the master goes in its place.
inline const std::string kDeleteSelectionCall = "put ActiveWindow.Selection.Text(BSTR=)";

}  // namespace tessary::test
