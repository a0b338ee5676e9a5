#pragma once

#include <QString>

#include <memory>

class QSettings;

// One group of another program's per-user settings (~/.config/ORGANIZATION/APPLICATION.conf),
// opened to read values from it. Nothing is ever written: opening a group that does not
// exist creates no file.
class CRegistryKey {
public:
    // The most bytes a value may take, its terminating zero byte included.
    static constexpr qsizetype MaxValueBytes = 200;

    CRegistryKey();
    ~CRegistryKey();

    // True when the settings file exists and holds a value in `group` (or below it); an empty
    // `group` is the whole file.
    bool Open(const QString& organization, const QString& application, const QString& group);
    // True when the open group holds the value `name` and it fits MaxValueBytes; `value` gets
    // the value up to its first zero byte, and is left alone otherwise.
    bool QueryString(const QString& name, QString& value) const;
    void Close();

    bool IsOpen() const { return m_settings != nullptr; }

private:
    std::unique_ptr<QSettings> m_settings;
};
