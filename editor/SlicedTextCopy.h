#pragma once

#include <QObject>
#include <QString>

class QTextDocument;

// Copies a document's text on the UI thread a few milliseconds at a time, between other
// events, so that taking the text of a 10 MB script delays no key. An edit during the copy
// ends it: what was copied no longer matches any text the document held.
class SlicedTextCopy : public QObject {
    Q_OBJECT
public:
    explicit SlicedTextCopy(QTextDocument* document, QObject* parent = nullptr);

    // Starts a copy of the present text; one already under way is dropped. The first slice
    // is copied at once, so a short text is `copied` before this returns.
    void Start();
    // Drops the copy under way without a signal.
    void Cancel();
    bool IsCopying() const { return m_copying; }

signals:
    // The whole text, as it stands.
    void copied(QString text);
    // An edit ended the copy.
    void interrupted();

private:
    void OnContentsChange(int position, int removed, int added);
    void CopySlice();

    QTextDocument* m_document;
    QString m_copy;
    int m_copied = 0;
    quint64 m_run = 0; // tells a pending slice of a dropped copy from the present one
    bool m_copying = false;
};
