#pragma once

// What the recording server is told through the environment of the process it runs in:
//   TESSARY_COM_LOG        the file every call is appended to, one canonical line each
//   TESSARY_COM_FAIL       "member#n": the n-th call of member fails (n = 1 when left out);
//                          "Word.Application" makes the creation fail
//   TESSARY_COM_FAIL_TEXT  the failure's description
//   TESSARY_COM_NAME       the default property (the application's name), "Microsoft Word"
//                          when unset
//   TESSARY_COM_FIND       "nothing": every Find.Execute answers that the text is not there;
//                          a number n: the first n answer that it is, the others not
//   TESSARY_COM_PLACES     "none": Bookmarks.Exists answers false and every collection of
//                          content controls is empty (Count 0); else a bookmark exists and a
//                          collection holds one control

#include <string>

namespace tessary::comserver {

std::string Setting(const char* name);
// Appends one line to the log.
void LogLine(const std::string& line);
// True when this call of member is the one that must fail. Counts the calls of member
// already in the log, so it is called before the line is appended.
bool ShouldFail(const std::string& member);
std::string FailureText(const std::string& member);
std::string ApplicationName();
// What this call of member (a Find.Execute already in the log) answers.
bool Finds(const std::string& member);
// Whether the bookmarks and content controls asked for are there.
bool PlacesExist();

}  // namespace tessary::comserver
