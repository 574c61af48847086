/*
 * Builds the log lines the recording Word writes for the steps that placements share, in its
 * "call" and "put" form with typed arguments, so tests can join these with their own lines.
 */
#include "support/WordCalls.h"

namespace tessary::test {

// Appends the parts in the order given and keeps duplicates, so a repeated step appears once for
// each time it is listed.
CallLines JoinCalls(std::initializer_list<CallLines> parts) {
    CallLines all;
    for (const CallLines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::string SelectionCall(const std::string& call) { return "call ActiveWindow.Selection." + call; }

CallLines FindCalls(const std::string& text, int wrap) {
    const std::string put = "put ActiveWindow.Selection.Find.";
    // Tests compare whole sequences, so these lines must stay in the order the placement code sets
    // the Find options.
    return {SelectionCall("Find.ClearFormatting()"),
            put + "Text(BSTR=" + text + ")",
            put + "Replacement.Text(BSTR=)",
            put + "Forward(BOOL=true)",
            put + "Wrap(I4=" + std::to_string(wrap) + ")",
            put + "Format(BOOL=false)",
            put + "MatchCase(BOOL=false)",
            put + "MatchWholeWord(BOOL=false)",
            put + "MatchWildcards(BOOL=false)",
            put + "MatchSoundsLike(BOOL=false)",
            put + "MatchAllWordForms(BOOL=false)",
            SelectionCall("Find.Execute()")};
}

CallLines StartOfFirstPageCalls() {
    return {SelectionCall("InsertBreak(Type:I4=7)"), SelectionCall("HomeKey(Unit:I4=6)")};
}

CallLines EndOfLastPageCalls() {
    return {SelectionCall("EndKey(Unit:I4=6)"), SelectionCall("InsertBreak(Type:I4=7)")};
}

std::string InsertFileCall(const std::string& master, const std::string& path) {
    // Range is always logged as an empty string and the three flags as false; only the master and
    // the target object vary.
    return "call " + path + ".InsertFile(fileName:BSTR=" + master +
           ", Range:BSTR=, ConfirmConversions:BOOL=false, Link:BOOL=false, "
           "Attachment:BOOL=false)";
}

}  // namespace tessary::test
