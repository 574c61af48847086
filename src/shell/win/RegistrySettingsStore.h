#pragma once

#include <string>

#include "shell/SettingsStore.h"

namespace tessary {

// The settings in the current user's registry, one string value per key, where the
// Windows program has always kept them.
class RegistrySettingsStore : public SettingsStore {
public:
    static constexpr const char* kDefaultKey =
        "Software\\VB and VBA Program Settings\\Brackwater\\Tessary";

    // subKey is below HKEY_CURRENT_USER; tests pass a key of their own.
    explicit RegistrySettingsStore(std::string subKey = kDefaultKey);

    // The stored text, or defaultValue when the key, the branch or the value is missing or
    // holds no text.
    std::string GetSetting(const std::string& key, const std::string& defaultValue) override;
    // Creates the branch on the first write. Raises Failure when the registry refuses.
    void SaveSetting(const std::string& key, const std::string& value) override;

private:
    std::string subKey_;
};

}  // namespace tessary
