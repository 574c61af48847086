/*
 * Checks BuildFileDialogResult, which turns the chosen paths into one string bounded by a buffer
 * size, and ConvertFileFilter, which turns a bar-separated filter text into Qt name filters. One
 * path comes back whole. Several come back as their shared folder, then a NUL before each name in
 * the order chosen. An empty list gives the empty text. FailureNumber turns the thrown Failure
 * into its number so the bound tests can compare outcomes as plain integers.
 */
#include <gtest/gtest.h>
#include <string>

#include "shell/Failure.h"
#include "ui/FileDialogResult.h"

namespace tessary::ui {
namespace {

using namespace std::string_literals;

TEST(FileDialogResult, HasTheWindowsDialogsForm) {
    struct Case {
        QStringList paths;
        std::string expected;
    };
    // The expected texts use the s suffix because a plain literal would end at its first embedded
    // NUL; the "/a.doc" case shows the root folder stays "/" rather than becoming empty.
    const Case cases[] = {
        {{}, ""},
        {{QStringLiteral("/data/letters/a b.docx")}, "/data/letters/a b.docx"},
        {{QStringLiteral("/data/c.doc"), QStringLiteral("/data/a.doc"),
          QStringLiteral("/data/b.doc")},
         "/data\0c.doc\0a.doc\0b.doc"s},
        {{QStringLiteral("/a.doc"), QStringLiteral("/b.doc")}, "/\0a.doc\0b.doc"s},
        {{QStringLiteral("/d/\u00dcbersicht.docx"), QStringLiteral("/d/x.docx")},
         "/d\0\u00dcbersicht.docx\0x.docx"s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildFileDialogResult(c.paths, 30000), c.expected)
            << c.paths.join(u',').toStdString();
    }
}

// Gives 0 when nothing is thrown; exceptions other than Failure pass through to the test.
int FailureNumber(const QStringList& paths, int bufferSize) {
    try {
        BuildFileDialogResult(paths, bufferSize);
    } catch (const Failure& failure) {
        return failure.number();
    }
    return 0;
}

// The buffer holds the text and its closing NUL, two NULs after several names.
TEST(FileDialogResult, BufferBoundCountsTheClosingNuls) {
    const QString name = QString(u'n').repeated(94) + QStringLiteral(".doc");  // 98 chars
    const QStringList several{QStringLiteral("/f/") + name, QStringLiteral("/f/") + name};
    // 2 + 2 * 99 = 200 characters, so 202 fits the text plus both closing NULs and 201 is one
    // short.
    const int severalLength = 2 + 2 * (1 + 98);  // "/f", then NUL and a name twice
    EXPECT_EQ(FailureNumber(several, severalLength + 2), 0);
    EXPECT_EQ(FailureNumber(several, severalLength + 1), kFailureBufferTooSmall);

    const QStringList one{QStringLiteral("/f/") + name};
    // One path is "/f/" plus 98 characters, 101 in all, plus its single NUL: 102 fits, 101 fails.
    EXPECT_EQ(FailureNumber(one, 101 + 1), 0);
    EXPECT_EQ(FailureNumber(one, 101), kFailureBufferTooSmall);
}

TEST(FileDialogResult, ThousandsOfNamesPassTheDefaultBufferOnlyWhileTheyFit) {
    QStringList paths;
    for (int i = 0; i < 3000; ++i)
        paths << QStringLiteral("/docs/%1.docx").arg(i, 4, 10, QChar(u'0'));
    // "/docs" + 3000 x (NUL + 9 characters) + 2 = 30007 characters
    EXPECT_EQ(FailureNumber(paths, 30000), kFailureBufferTooSmall);
    // Without the last name the text is 5 + 2999 * 10 + 2 = 29997 characters, under the 30000
    // bound.
    paths.removeLast();
    EXPECT_EQ(FailureNumber(paths, 30000), 0);
}

TEST(FileDialogResult, FilterBecomesQtNameFilters) {
    // Each description keeps its text and gains its pattern in parentheses; "*.*" becomes "*", and
    // semicolons between patterns become spaces.
    EXPECT_EQ(ConvertFileFilter("Word Documents (*.do*)|*.do*|All Files (*.*)|*.*"),
              (QStringList{QStringLiteral("Word Documents (*.do*) (*.do*)"),
                           QStringLiteral("All Files (*.*) (*)")}));
    EXPECT_EQ(ConvertFileFilter("Documents|*.doc;*.docx"),
              QStringList{QStringLiteral("Documents (*.doc *.docx)")});
    EXPECT_TRUE(ConvertFileFilter("").isEmpty());
    EXPECT_TRUE(ConvertFileFilter("Dangling description").isEmpty());
}

}  // namespace
}  // namespace tessary::ui
