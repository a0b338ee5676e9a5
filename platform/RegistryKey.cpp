#include "platform/RegistryKey.h"

#include <QFile>
#include <QSettings>

#include <algorithm>

namespace {

// Settings files split unquoted values at commas; a path with a comma comes back in pieces.
QString ValueText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// Listed from the top of the file: inside a group, QSettings overlooks the sections of its
// subgroups until something has made it read them.
bool HoldsValues(const QSettings& settings, const QString& group) {
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    const QStringList keys = settings.allKeys();
    return std::any_of(keys.begin(), keys.end(),
                       [&](const QString& key) { return key.startsWith(prefix); });
}

} // namespace

CRegistryKey::CRegistryKey() = default;

CRegistryKey::~CRegistryKey() = default;

// Only the user's own file counts: an organisation-wide or system file is not its key.
bool CRegistryKey::Open(const QString& organization, const QString& application,
                        const QString& group) {
    Close();
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                organization, application);
    settings->setFallbacksEnabled(false);
    if (!QFile::exists(settings->fileName()) || !HoldsValues(*settings, group))
        return false;
    settings->beginGroup(group);
    m_settings = std::move(settings);
    return true;
}

bool CRegistryKey::QueryString(const QString& name, QString& value) const {
    if (!m_settings || !m_settings->contains(name))
        return false;
    const QByteArray bytes = ValueText(m_settings->value(name)).toUtf8();
    if (bytes.size() >= MaxValueBytes) // no room for the terminating zero byte
        return false;
    const qsizetype end = bytes.indexOf('\0');
    value = QString::fromUtf8(end < 0 ? bytes : bytes.first(end));
    return true;
}

void CRegistryKey::Close() {
    m_settings.reset();
}
