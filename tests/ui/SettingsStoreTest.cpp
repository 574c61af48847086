/*
 * Exercises QtSettingsStore on a config file in a fresh temporary folder. Absent keys give the
 * default, and an empty value is kept apart from an absent one. Two stores on one file see each
 * other's writes at once. Values that look like Qt's own escaped forms come back unchanged, and
 * keys sit under a Tessary group. A write that cannot reach its file throws Failure without
 * spoiling the next write.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include <QFile>

#include "shell/Failure.h"
#include "support/TestSupport.h"
#include "ui/QtSettingsStore.h"

namespace tessary::ui {
namespace {

// Each test's file lives in its own TempDir, so no test sees another's keys.
QString StoreFile(const test::TempDir& dir) {
    return QString::fromStdString((dir.path() / "Tessary.conf").string());
}

TEST(QtSettingsStore, AbsentKeyGivesTheDefaultAndEmptyValueStaysEmpty) {
    test::TempDir dir;
    QtSettingsStore store(StoreFile(dir));
    EXPECT_EQ(store.GetSetting("Option", "fallback"), "fallback");
    store.SaveSetting("Filename", "");
    // An empty value is stored and read back as empty, not replaced by the default.
    EXPECT_EQ(store.GetSetting("Filename", "fallback"), "");
}

// Values go to the file at once and are read from it afresh: a second copy of the program
// sees every change without restarting.
TEST(QtSettingsStore, WritesAreSeenByAnotherStoreOnTheSameFile) {
    test::TempDir dir;
    QtSettingsStore first(StoreFile(dir));
    QtSettingsStore second(StoreFile(dir));
    EXPECT_EQ(second.GetSetting("Text2", "none"), "none");
    first.SaveSetting("Text2", "/home/user/Out/");
    EXPECT_EQ(second.GetSetting("Text2", "none"), "/home/user/Out/");
    second.SaveSetting("Text2", "/srv/results/");
    EXPECT_EQ(first.GetSetting("Text2", "none"), "/srv/results/");
}

TEST(QtSettingsStore, ValuesComeBackCharacterForCharacter) {
    std::string everyCode;  // the scrambled sample record uses codes 1 to 255
    // Each code from 1 to 255 is added in its UTF-8 form, so the codes above 127 add two bytes
    // each; code 0 is left out.
    for (char32_t code = 1; code <= 255; ++code) {
        everyCode += QString::fromUcs4(&code, 1).toStdString();
    }
    // These values look like forms the settings file treats specially: commas that could split a
    // list, "@" prefixes, backslashes, quotes, brackets and blanks at the ends.
    const std::string values[] = {everyCode,
                                  "a, b, c",
                                  "@Invalid()",
                                  "@Variant(\\0\\0\\0\\x7f)",
                                  "C:\\Data\\Letters\\",
                                  "\"quoted\" = value; [section]",
                                  " leading and trailing blanks ",
                                  "\u00c9cole/\u00dcbersicht \u4e2d\u6587"};
    test::TempDir dir;
    for (const std::string& value : values) {
        // A new writer and reader for each value means the reader has nothing cached and sees only
        // what the file holds.
        QtSettingsStore writer(StoreFile(dir));
        writer.SaveSetting("Snapshot", value);
        QtSettingsStore reader(StoreFile(dir));
        EXPECT_EQ(reader.GetSetting("Snapshot", ""), value);
    }
}

TEST(QtSettingsStore, KeysLiveInTheTessaryGroup) {
    test::TempDir dir;
    QtSettingsStore(StoreFile(dir)).SaveSetting("Extension", "docx");
    const std::string content = [&] {
        QFile file(StoreFile(dir));
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }();
    // Searching for the newline as well proves the key directly follows the group header.
    EXPECT_NE(content.find("[Tessary]\nExtension=docx"), std::string::npos) << content;
}

// Each write reports its own outcome: once the cause of a failed write is gone, the next
// write succeeds instead of repeating the old failure.
TEST(QtSettingsStore, AWriteThatCannotReachTheFileFailsAndTheNextOneRecovers) {
    test::TempDir dir;
    // A plain file stands where the store's folder should be, so the store cannot create its file.
    const auto blocker = dir.Write("not-a-folder");
    const auto file = QString::fromStdString((blocker / "Tessary.conf").string());
    QtSettingsStore store(file);
    EXPECT_THROW(store.SaveSetting("Option", "x"), Failure);

    // Replacing the file with a folder removes the cause; a fresh store then reads the new value
    // from disk.
    std::filesystem::remove(blocker);
    std::filesystem::create_directory(blocker);
    EXPECT_NO_THROW(store.SaveSetting("Option", "y"));
    EXPECT_EQ(QtSettingsStore(file).GetSetting("Option", ""), "y");
}

}  // namespace
}  // namespace tessary::ui
