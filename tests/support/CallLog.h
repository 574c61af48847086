#pragma once

// One automation call as both the recording fake and the Windows test server log it, so
// call sequences can be compared with the expected tables in one canonical text form:
//   "create Word.Application()"
//   "call Documents.Open(BSTR&=C:\in\a.docx)"
//   "call ActiveWindow.Selection.MoveUp(Unit:I4=5, count:I2=1)"
//   "put ActiveWindow.Selection.Find.Text(BSTR=needle)"
//   "call SaveAs(BSTR&=C:\out\a.docx)"
//   "call Quit()"
//   "release Word.Application()"
//
// Member paths: an application member is named from the application object
// ("Documents.Open", "Quit"); a document member is named from the document that Open
// returned ("ActiveWindow.Selection.InsertBreak", "SaveAs"). The object fetches on the way
// (Documents, ActiveWindow, Selection, Find, Replacement) are property gets that the fake
// does not record; the server records them as "get" lines, which comparisons of call
// sequences leave out. Named arguments appear in the order the caller wrote them; a
// property put has one unnamed argument. "release" is the last reference to the
// application object going away.

#include <string>
#include <vector>

#include "engine/CallArg.h"

namespace tessary::automation {

enum class CallKind { Create, Method, PropertyGet, PropertyPut, Release };

struct CallRecord {
    CallKind kind = CallKind::Method;
    std::string member;  // path from the application object, e.g. "Documents.Open"
    std::vector<CallArg> args;

    std::string ToString() const;
};

std::vector<std::string> ToStrings(const std::vector<CallRecord>& calls);

// The lines of a recorded log without its property gets (object fetches).
std::vector<std::string> WithoutGets(const std::vector<std::string>& lines);

}  // namespace tessary::automation
