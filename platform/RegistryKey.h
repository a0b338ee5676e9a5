#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class QSettings;

// The settings roots a key can be opened under. Only the current user's settings exist here.
enum RegistryRoot { HKEY_CURRENT_USER };

// Read access to one key of the per-user settings store, addressed the way the level editor
// names it: "Software\Org\App\Group\Sub" is the group "Group/Sub" of the settings file of
// organisation "Org" and application "App" (~/.config/Org/App.conf). The store is only read:
// opening a key never creates or rewrites a file.
class CRegistryKey {
public:
    // Room for a value, its terminating zero byte included.
    static constexpr std::uint32_t MaxValueBytes = 200;

    CRegistryKey();
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // True when the key exists: its settings file exists and its group holds a value.
    bool Open(RegistryRoot root, const QString& strSubKeyPath);
    // True when the open key holds the value and it fits the 200-byte buffer; `strValue` is
    // left alone otherwise.
    bool QueryString(const QString& strName, QString& strValue);
    void Close();

    bool IsOpen() const { return m_hKey != nullptr; }

private:
    std::unique_ptr<QSettings> m_hKey;
};
