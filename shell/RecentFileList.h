#pragma once

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;

// The four most recent scripts, most recent first, kept in the settings group
// "Recent File List" as File1 to File4 and shown in the File menus.
class CRecentFileList : public QObject {
    Q_OBJECT
public:
    static constexpr int kSize = 4;
    static constexpr int kMaxDisplayLength = 30;

    explicit CRecentFileList(QObject* parent = nullptr);

    void Add(const QString& path);
    void Remove(const QString& path);
    QStringList Files() const { return m_files; }
    // Inserts the list's entries into `menu` before `before`.
    void InsertInto(QMenu* menu, QAction* before);

    // `path` shortened to at most `maxLength` characters, keeping the file name.
    static QString DisplayName(const QString& path, int maxLength = kMaxDisplayLength);

signals:
    void openRequested(const QString& path);

private:
    void Load();
    void Store() const;
    void UpdateActions();

    QStringList m_files;
    QList<QAction*> m_actions;
    QAction* m_placeholder;
};
