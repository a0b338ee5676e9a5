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
    // Result codes of the last call, kept in m_lResult.
    static constexpr std::int32_t ResultSuccess = 0;
    static constexpr std::int32_t ResultNotFound = 2;
    static constexpr std::int32_t ResultInvalidHandle = 6;
    static constexpr std::int32_t ResultMoreData = 234;

    // Value types reported in m_dwType.
    static constexpr std::uint32_t TypeNone = 0;
    static constexpr std::uint32_t TypeString = 1;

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

    std::int32_t m_lResult = ResultSuccess;
    std::uint32_t m_dwType = TypeNone;
    std::uint32_t m_dwSize = 0;
    std::unique_ptr<QSettings> m_hKey;
    QString m_strKeyPath;
};
