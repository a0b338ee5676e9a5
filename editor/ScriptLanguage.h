#pragma once

#include "service/CheckedScript.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

class CVarnelDoc;
class SlicedTextCopy;

// One version of a script's text as the language service sees it: its bytes, their check, and
// the way between the view's character positions and the service's byte offsets. Never
// changed once made.
class ScriptVersion {
public:
    ScriptVersion(const QString& text, int revision);
    ScriptVersion(const ScriptVersion&) = delete;
    ScriptVersion& operator=(const ScriptVersion&) = delete;

    int Revision() const { return m_revision; }
    const CheckedScript& Checked() const { return *m_checked; }
    // A character position of the text and the byte offset of its character; a character
    // beyond 8 bits (kept as UTF-8) is more than one byte.
    std::size_t ByteOffset(int position) const;
    int Position(std::size_t offset) const;

private:
    // Where the characters beyond 8 bits stand, and how many bytes more than characters the
    // text holds behind each: empty for most scripts.
    struct Widening {
        int position;
        std::size_t offset;
        std::size_t extra;
    };

    int m_revision;
    std::string m_bytes;
    std::vector<Widening> m_widenings;
    std::unique_ptr<CheckedScript> m_checked; // views m_bytes
};

// The language service's view of a document's present text, shared by every window on the
// document. A while after the text stops changing, the new version is copied in slices and
// checked on a worker thread, so that a question asked then (the explanation of the name
// under the mouse) is answered at once; a command asked meanwhile makes it on the spot.
class ScriptLanguage : public QObject {
    Q_OBJECT
public:
    static ScriptLanguage* Of(CVarnelDoc* document);

    // The present text's version: made now when the last one made is older.
    const ScriptVersion& Now();
    std::shared_ptr<const ScriptVersion> NowShared() {
        Now();
        return m_version;
    }
    // The present text's version when it is made already; null while it is being made.
    const ScriptVersion* IfReady() const;
    // Makes the present text's version on the worker thread if nothing is making it yet.
    void MakeSoon();

signals:
    // A version made on the worker thread is the present one.
    void ready();

private:
    explicit ScriptLanguage(CVarnelDoc* document);
    ~ScriptLanguage() override;
    int Revision() const;
    void OnTextChanged(int removed, int added);
    void OnCopied(QString text);
    void OnMade();

    CVarnelDoc* m_document;
    std::shared_ptr<const ScriptVersion> m_version;
    QTimer m_quiet; // how long the text must rest before a version is made for it
    SlicedTextCopy* m_copy;
    std::unique_ptr<QFutureWatcher<std::shared_ptr<const ScriptVersion>>> m_making;
};
