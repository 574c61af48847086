#pragma once

#include <string>

namespace tessary {

// Where the user's inputs are kept between runs (the registry on Windows, a file elsewhere).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text of key, or defaultValue when the key is absent. An empty stored
    // value is returned as the empty text.
    virtual std::string GetSetting(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SaveSetting(const std::string& key, const std::string& value) = 0;
};

}  // namespace tessary
