/*
 * Tests the registry settings store on a key of its own under HKEY_CURRENT_USER: defaults for
 * missing names and non-string values, empty values kept, names matched regardless of case, text
 * and raw bytes read back unchanged, and the default branch written by the parameterless
 * constructor.
 */
#include <windows.h>

#include <gtest/gtest.h>
#include <string>

#include "shell/win/RegistrySettingsStore.h"

namespace tessary {
namespace {

const std::string kTestKey = "Software\\Tessary Tests\\Settings";

// A store on a key of its own, removed before and after each test.
class RegistrySettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { RemoveKey(); }
    void TearDown() override { RemoveKey(); }
    // Deletes the parent key, so leftovers of an aborted earlier run are gone before each test.
    static void RemoveKey() { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tessary Tests"); }

    // Built when the fixture is constructed, before SetUp, so the store must work on a key that
    // does not exist yet.
    RegistrySettingsStore store{kTestKey};
};

// The first read happens before the key exists, the second after it exists without the name.
TEST_F(RegistrySettingsStoreTest, MissingBranchOrKeyGivesTheDefault) {
    EXPECT_EQ(store.GetSetting("Extension", "doc"), "doc");
    store.SaveSetting("Option", "Insert at end of last page of Every Word File");
    EXPECT_EQ(store.GetSetting("Extension", "doc"), "doc");
    EXPECT_EQ(store.GetSetting("Option", "x"), "Insert at end of last page of Every Word File");
}

TEST_F(RegistrySettingsStoreTest, EmptyValueIsReturnedNotTheDefault) {
    store.SaveSetting("Filename", "");
    EXPECT_EQ(store.GetSetting("Filename", "default"), "");
}

TEST_F(RegistrySettingsStoreTest, LaterWriteReplacesAndKeysIgnoreCase) {
    store.SaveSetting("Text2", "C:\\Out\\");
    // Registry value names ignore case, so this overwrites the value written as "Text2".
    store.SaveSetting("TEXT2", "D:\\Other\\");
    EXPECT_EQ(store.GetSetting("text2", ""), "D:\\Other\\");

    // Another copy of the program sees the write at its next read.
    RegistrySettingsStore other{kTestKey};
    EXPECT_EQ(other.GetSetting("Text2", ""), "D:\\Other\\");
}

TEST_F(RegistrySettingsStoreTest, TextsOutsideTheCodePageComeBackUnchanged) {
    const std::string folder = "C:\\Users\\J\xc3\xb6rg\\\xe6\x96\x87\xe4\xbb\xb6\\";
    store.SaveSetting("Text2", folder);
    EXPECT_EQ(store.GetSetting("Text2", ""), folder);
}

// The scrambled sample record is bytes, not UTF-8: it must read back as written.
TEST_F(RegistrySettingsStoreTest, BytesThatAreNotUtf8ComeBackUnchanged) {
    const std::string record("\x5f\x63\xd4\x81\xff\xc3\x28\xe6\x96\x87\xed\xa0\x80\x01", 14);
    store.SaveSetting("Snapshot", record);
    EXPECT_EQ(store.GetSetting("Snapshot", ""), record);
}

// Written through the Win32 API directly, because the store itself only writes strings.
TEST_F(RegistrySettingsStoreTest, NonTextValueCountsAsMissing) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kTestKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    DWORD number = 7;
    RegSetValueExA(key, "Option", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
    RegCloseKey(key);
    EXPECT_EQ(store.GetSetting("Option", "fallback"), "fallback");
}

TEST(RegistrySettingsStoreBranch, WritesWhereTheWindowsProgramKeepsItsSettings) {
    const char* branch = "Software\\VB and VBA Program Settings\\Brackwater\\Tessary";
    RegistrySettingsStore store;
    store.SaveSetting("TessaryTestProbe", "probe value");

    char value[64] = {};
    DWORD size = sizeof value;
    LONG status = RegGetValueA(HKEY_CURRENT_USER, branch, "TessaryTestProbe", RRF_RT_REG_SZ,
                               nullptr, value, &size);
    // Deleted before the assertions so a failing ASSERT_EQ still leaves no probe value in the real
    // branch.
    RegDeleteKeyValueA(HKEY_CURRENT_USER, branch, "TessaryTestProbe");
    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_STREQ(value, "probe value");
}

}  // namespace
}  // namespace tessary
