/*
 * Keeps settings as REG_SZ values under one branch of HKEY_CURRENT_USER. Reads open the branch for
 * query only and fall back to the caller's default on any failure; writes create the branch when
 * needed and raise Failure. Each call opens its own key through a KeyHandle, which closes it on
 * every return or throw.
 */
#include "shell/win/RegistrySettingsStore.h"

#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "shell/Failure.h"
#include "shell/win/Utf16.h"

namespace tessary {
namespace {

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using KeyHandle = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

// An empty handle when the branch is missing or cannot be opened, so GetSetting falls back to its
// default instead of raising.
KeyHandle OpenForReading(const std::string& subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, win::Utf16(subKey).c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return KeyHandle();
    }
    return KeyHandle(key);
}

// The text of a string value without its terminating NULs, or nothing.
bool ReadString(HKEY key, const std::string& name, std::string& text) {
    const std::wstring wideName = win::Utf16(name);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return false;
    }
    // The first query gives the size in bytes, and the stored data may lack a closing NUL; the
    // extra zeroed unit ensures Utf8 reads a terminated string that stops at the first NUL.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, wideName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
        return false;
    }
    text = win::Utf8(data.data());
    return true;
}

}  // namespace

RegistrySettingsStore::RegistrySettingsStore(std::string subKey) : subKey_(std::move(subKey)) {}

std::string RegistrySettingsStore::GetSetting(const std::string& key,
                                              const std::string& defaultValue) {
    KeyHandle handle = OpenForReading(subKey_);
    std::string text;
    if (handle && ReadString(handle.get(), key, text)) return text;
    return defaultValue;
}

void RegistrySettingsStore::SaveSetting(const std::string& key, const std::string& value) {
    HKEY raw = nullptr;
    LONG status = RegCreateKeyExW(HKEY_CURRENT_USER, win::Utf16(subKey_).c_str(), 0, nullptr, 0,
                                  KEY_SET_VALUE, nullptr, &raw, nullptr);
    if (status != ERROR_SUCCESS) throw Failure("Cannot save the setting " + key);
    // Ownership is taken only after the status check, so the closer never gets a null key, and the
    // throw below still closes the key.
    KeyHandle handle(raw);
    const std::wstring wide = win::Utf16(value);
    // The size counts the closing NUL, so "ab" is written as 3 units, 6 bytes.
    status = RegSetValueExW(raw, win::Utf16(key).c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(wide.c_str()),
                            static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) throw Failure("Cannot save the setting " + key);
}

}  // namespace tessary
