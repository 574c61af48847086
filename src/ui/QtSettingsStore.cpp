#include "ui/QtSettingsStore.h"

#include <QSettings>
#include <QVariant>

#include "shell/Failure.h"

namespace tessary::ui {
namespace {

const QString kOrganisation = QStringLiteral("Brackwater");
const QString kApplication = QStringLiteral("Tessary");
const QString kGroup = QStringLiteral("Tessary");

}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            kOrganisation, kApplication)) {}

QtSettingsStore::QtSettingsStore(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::KeyPath(const std::string& key) const {
    return kGroup + u'/' + QString::fromStdString(key);
}

std::string QtSettingsStore::GetSetting(const std::string& key, const std::string& defaultValue) {
    settings_->sync();
    const QVariant value = settings_->value(KeyPath(key));
    if (!value.isValid()) return defaultValue;
    return value.toString().toStdString();
}

void QtSettingsStore::SaveSetting(const std::string& key, const std::string& value) {
    // QSettings keeps its first error for good: after a failed write, a fresh object on the
    // same file lets this write report its own outcome.
    if (settings_->status() != QSettings::NoError) Reopen();
    settings_->setValue(KeyPath(key), QString::fromStdString(value));
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        throw Failure("The setting " + key + " could not be saved.", kFailurePermissionDenied);
    }
}

// The old object goes first: one that outlives the new one would pass its error on.
void QtSettingsStore::Reopen() {
    const QString file = settings_->fileName();
    settings_.reset();
    settings_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

}  // namespace tessary::ui
