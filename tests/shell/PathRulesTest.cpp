/*
 * Checks the path helpers against the Windows rules and the POSIX rules side by side, whichever
 * platform runs the tests, and then checks that the unqualified functions follow the separator of
 * the platform they were built for. Each test is a table of inputs with the result the function
 * must give, and each failing row is reported with its input.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "shell/Paths.h"

namespace tessary {
namespace {

// One input and the exact string the function under test must return for it.
struct Case {
    std::string input;
    std::string expected;
};

// The table expects a doubled backslash to become one and a run of three or four to become two. A
// name that starts with a backslash must come out starting with exactly two, so "\x\\y" gives
// "\\x\y".
TEST(WindowsRules, CollapseBackslashes) {
    const std::vector<Case> cases = {
        {R"(C:\out\\a.doc)", R"(C:\out\a.doc)"},
        {R"(\\server\share\\x.doc)", R"(\\server\share\x.doc)"},
        {R"(\\\\server\x)", R"(\\server\x)"},
        {R"(\x\\y)", R"(\\x\y)"},
        {R"(C:\a\\\b)", R"(C:\a\\b)"},
        {R"(C:\a\\\\b)", R"(C:\a\\b)"},
        {R"(\)", R"(\\)"},
        {"", ""},
        {R"(C:\in\a.doc)", R"(C:\in\a.doc)"},
        {R"(C:\out\\\\)", R"(C:\out\\)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(winrules::CollapseBackslashes(c.input), c.expected) << c.input;
    }
}

// The file name is what follows the last backslash, so a trailing backslash gives an empty name.
TEST(WindowsRules, GetFileName) {
    const std::vector<Case> cases = {
        {R"(C:\in\a.doc)", "a.doc"},    {"a.doc", "a.doc"}, {R"(C:\in\)", ""}, {"", ""},
        {"C:/in/a.doc", "C:/in/a.doc"},  // "/" is no separator on Windows
    };
    for (const Case& c : cases) EXPECT_EQ(winrules::GetFileName(c.input), c.expected) << c.input;
}

// Unlike the Windows rules, a doubled slash at the start is collapsed too, so "//home/a" gives
// "/home/a". Runs of three or four slashes still come out as two.
TEST(PosixRules, CollapseBackslashesKeepsLeadingSlashSingle) {
    const std::vector<Case> cases = {
        {"/home/a//x.docx", "/home/a/x.docx"},
        {"/home/a/x.docx", "/home/a/x.docx"},
        {"//home/a", "/home/a"},
        {"/a///b", "/a//b"},
        {"/a////b", "/a//b"},
        {"/", "/"},
        {"", ""},
        {R"(a\\b)", R"(a\\b)"},  // backslashes are ordinary characters here
    };
    for (const Case& c : cases) {
        EXPECT_EQ(posixrules::CollapseBackslashes(c.input), c.expected) << c.input;
    }
}

// Building the inputs from kPathSeparator lets the same assertions hold on both platforms.
TEST(PlatformRules, JoinedPathsUseThePlatformSeparator) {
    std::string sep(1, kPathSeparator);
    std::string joined = "out" + sep + sep + "a.doc";
    EXPECT_EQ(CollapseBackslashes(joined), "out" + sep + "a.doc");
    EXPECT_EQ(GetFileName("in" + sep + "a.doc"), "a.doc");
    EXPECT_EQ(GetFileName("in" + sep), "");
}

// Matching ignores case. A three-character extension in the pattern also matches longer extensions
// that begin with those characters, so "*.doc" takes "a.docx" but "*.docx" rejects "a.docxx".
// "*.*" matches names without a dot, "?" needs exactly one character, and an empty pattern matches
// nothing.
TEST(WildcardMatch, FollowsWindowsRules) {
    struct Match {
        std::string pattern;
        std::string name;
        bool matches;
    };
    const std::vector<Match> cases = {
        {"*.doc", "a.doc", true},      {"*.doc", "A.DOC", true},     {"*.DOC", "report.doc", true},
        {"*.doc", "a.docx", true},  // short name A~1.DOC
        {"*.doc", "a.docm", true},     {"*.doc", "a.dot", false},    {"*.doc", "doc", false},
        {"*.doc", "a.doc.txt", false}, {"*.doc", "a.txt.doc", true}, {"*.docx", "a.doc", false},
        {"*.docx", "a.docxx", false},  // only three-character extensions stretch
        {"*.d?c", "a.dic", true},      {"*.d?c", "a.dicx", true},    {"*.*", "README", true},
        {"*.*", "a.b.c", true},        {"*.*", ".hidden", true},     {"*", "anything.at.all", true},
        {"a?.txt", "ab.txt", true},    {"a?.txt", "a.txt", false},   {"x*y", "xay", true},
        {"x*y", "xa", false},          {"*.txt", "a.TXT", true},     {"", "a", false},
    };
    for (const Match& c : cases) {
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
    }
}

#ifndef _WIN32
TEST(NameHasBadChars, TestsUnicodeCodePoints) {
    struct Name {
        std::string name;
        bool bad;
    };
    // The name is bad if it holds "?", an ASCII or C1 control, or bytes that are not well-formed
    // UTF-8. The NUL case uses the pointer-and-length constructor so the zero byte and the "x"
    // after it stay in the string.
    const std::vector<Name> cases = {
        {"", false},
        {"Reports 2021", false},
        {"a?b", true},
        {"tab\there", true},
        {std::string("nul\0x", 5), true},
        {"del\x7f", true},
        {"caf\xc3\xa9", false},               // é, U+00E9
        {"\xc2\x80", true},                   // U+0080, a C1 control
        {"\xc2\x9f", true},                   // U+009F
        {"\xc2\xa0", false},                  // U+00A0
        {"\xe6\x97\xa5\xe6\x9c\xac", false},  // CJK
        {"\xf0\x9f\x93\x84", false},          // U+1F4C4
        {"\xe9t\xe9", true},                  // Latin-1 bytes, not UTF-8
        {"\xc0\xbf", true},                   // overlong "?"
        {"\xed\xa0\x80", true},               // surrogate
        {"\xe6\x97", true},                   // truncated sequence
    };
    for (const Name& c : cases) EXPECT_EQ(NameHasBadChars(c.name), c.bad) << c.name;
}
#endif

}  // namespace
}  // namespace tessary
