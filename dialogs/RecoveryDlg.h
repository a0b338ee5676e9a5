#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTreeWidget;

// Offers, at a start after a crash, the unsaved text that Varnel kept of each script: one
// row per copy, with the script and when its text was kept. "Recover" opens them, "Discard"
// deletes them, "Later" keeps them for the next start.
class CRecoveryDlg : public QDialog {
    Q_OBJECT
public:
    enum Answer { Later = 0, Recover, Discard };

    struct Entry {
        QString script; // the path, or the title of a script never saved
        QDateTime kept;
        QString note; // what is wrong with a damaged copy; empty when it is whole
    };

    explicit CRecoveryDlg(const QList<Entry>& entries, QWidget* parent = nullptr);

    QTreeWidget* List() const { return m_list; }
    QPushButton* RecoverButton() const { return m_recover; }
    QPushButton* DiscardButton() const { return m_discard; }
    QPushButton* LaterButton() const { return m_later; }

private:
    QTreeWidget* m_list;
    QPushButton* m_recover;
    QPushButton* m_discard;
    QPushButton* m_later;
};
