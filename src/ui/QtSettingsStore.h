#pragma once

// The per-user settings of organisation "Brackwater", application "Tessary", group "Tessary",
// in QSettings' user file. Every write is flushed at once and every read looks at the file
// afresh, so two copies of the program see each other's changes.

#include <memory>
#include <string>

#include <QString>

#include "shell/SettingsStore.h"

class QSettings;

namespace tessary::ui {

class QtSettingsStore : public SettingsStore {
public:
    // The user's own settings file.
    QtSettingsStore();
    // A settings file at filePath (INI format).
    explicit QtSettingsStore(const QString& filePath);
    ~QtSettingsStore() override;

    std::string GetSetting(const std::string& key, const std::string& defaultValue) override;
    // Raises Failure when the value cannot be written.
    void SaveSetting(const std::string& key, const std::string& value) override;

private:
    QString KeyPath(const std::string& key) const;
    void Reopen();

    std::unique_ptr<QSettings> settings_;
};

}  // namespace tessary::ui
