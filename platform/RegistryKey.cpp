#include "platform/RegistryKey.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

#include <algorithm>

namespace {

struct SettingsLocation {
    QString strOrganization;
    QString strApplication;
    QString strGroup;
};

// "Software\Org\App[\Group...]": the first two names after "Software" pick the file, the
// rest is the group inside it.
bool ParseSubKeyPath(const QString& strPath, SettingsLocation& location) {
    const QStringList names = strPath.split(QLatin1Char('\\'));
    if (names.size() < 3 || names.contains(QString()))
        return false;
    if (names.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0)
        return false;
    location.strOrganization = names.at(1);
    location.strApplication = names.at(2);
    location.strGroup = names.mid(3).join(QLatin1Char('/'));
    return true;
}

// Settings files split unquoted values at commas; a path with a comma comes back in pieces.
QString ValueText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// Listed from the top: inside a group, QSettings overlooks values of deeper sections of the
// file that it has not read yet.
bool GroupHoldsValues(const QSettings& settings, const QString& strGroup) {
    const QStringList keys = settings.allKeys();
    if (strGroup.isEmpty())
        return !keys.isEmpty();
    const QString strPrefix = strGroup + QLatin1Char('/');
    return std::any_of(keys.begin(), keys.end(),
                       [&](const QString& strKey) { return strKey.startsWith(strPrefix); });
}

} // namespace

CRegistryKey::CRegistryKey() = default;

CRegistryKey::~CRegistryKey() {
    Close();
}

bool CRegistryKey::Open(RegistryRoot root, const QString& strSubKeyPath) {
    Close();
    SettingsLocation location;
    if (root != HKEY_CURRENT_USER || !ParseSubKeyPath(strSubKeyPath, location))
        return false;
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                location.strOrganization, location.strApplication);
    // Only the user's own file counts; an organisation-wide or system file is no user key.
    settings->setFallbacksEnabled(false);
    // QSettings reads a missing file as empty; checking first keeps the lookup free of any
    // side effect on the user's configuration folder.
    if (!QFile::exists(settings->fileName()) || !GroupHoldsValues(*settings, location.strGroup))
        return false;
    if (!location.strGroup.isEmpty())
        settings->beginGroup(location.strGroup);
    m_hKey = std::move(settings);
    return true;
}

bool CRegistryKey::QueryString(const QString& strName, QString& strValue) {
    if (!m_hKey || strName.isEmpty() || strName.contains(QLatin1Char('/')) ||
        strName.contains(QLatin1Char('\\')) || !m_hKey->contains(strName))
        return false;
    const QByteArray bytes = ValueText(m_hKey->value(strName)).toUtf8();
    if (bytes.size() + 1 > qsizetype{MaxValueBytes}) // room for the terminating zero byte
        return false;
    // The value is handed over like a C string: a zero byte ends it.
    const qsizetype nEnd = bytes.indexOf('\0');
    strValue = QString::fromUtf8(nEnd < 0 ? bytes : bytes.left(nEnd));
    return true;
}

void CRegistryKey::Close() {
    m_hKey.reset();
}
