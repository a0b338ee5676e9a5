#pragma once

#include "files/FileStamp.h"
#include "scripttext/ScriptFileText.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <utility>

class FileSystem;
class QTextDocument;

// One open script: its text, its file and whether it was made by File New.
//
// Scripts are 8-bit text with no header. Each byte is held as the character of the same
// value, so every byte value survives a load and a save unchanged. Line ends are shown as
// plain line breaks; a file whose lines all end in CR LF is written back with CR LF, and a
// CR that does not end a line is kept as a placeholder character. All views of the
// document edit the same QTextDocument and so stay in step.
class CVarnelDoc : public QObject {
    Q_OBJECT
public:
    using LineEnds = ::LineEnds;
    // What the windows say about the file on disk.
    enum class DiskNotice {
        None,
        Changed, // another program changed it while the document had unsaved edits
        Gone     // it was deleted or moved away
    };

    explicit CVarnelDoc(QObject* parent = nullptr);

    // File New: an empty script titled `title` ("Varne1", "Varne2", ...).
    bool OnNewDocument(const QString& title);
    // File Open. On failure `error` says why in the user's terms and nothing changes.
    bool OnOpenDocument(const QString& path, QString* error);
    // Save and Save As: written to a temporary file that then replaces `path`, so a failed
    // save leaves the old file whole and the document modified; `error` is the system's
    // reason.
    bool OnSaveDocument(const QString& path, QString* error);
    // Reads the document's file again, as File Open does; on failure `error` says why and
    // nothing changes.
    bool OnReloadDocument(QString* error);
    // A document recovered from a copy of its unsaved text: `bytes` as Save would write
    // them, for the file `path` (empty: a script never saved, titled `title`), whose file
    // held `disk` when the text was loaded or last saved. The document is modified.
    void OnRecoverDocument(const QString& path, const QString& title, QByteArrayView bytes,
                           const FileStamp& disk);
    // The files are read and written through `files` (the real ones unless a test says).
    void UseFileSystem(FileSystem& files) { m_pFiles = &files; }

    bool IsNewDocument() const { return m_bNewDocument; }
    // True only the first time it is asked: the set-up of the document's first window, which
    // starts it unmodified. A later window must leave unsaved changes marked.
    bool TakeFirstShow() { return !std::exchange(m_bShown, true); }
    QTextDocument* TextDocument() const { return m_pText; }
    QString GetPathName() const { return m_strPathName; }
    QString GetTitle() const { return m_strTitle; }
    bool IsModified() const;
    void SetModifiedFlag(bool modified);
    LineEnds GetLineEnds() const { return m_lineEnds; }
    // What the file held when it was last read or written here; nothing for a new script.
    const FileStamp& DiskStamp() const { return m_diskStamp; }
    void SetDiskStamp(const FileStamp& stamp) { m_diskStamp = stamp; }
    FileSystem& Files() const { return *m_pFiles; }
    DiskNotice GetDiskNotice() const { return m_diskNotice; }
    void SetDiskNotice(DiskNotice notice);

    // The name that tells whether two paths are one file: the canonical path (every link
    // and ".." resolved), or the absolute path of a file that does not exist yet.
    static QString FileIdentity(const QString& path);

    // The text as the checker reads it: bytes, one LF per line. Kept while the text stays
    // as it is, so that checking an unchanged script converts nothing: the reference is
    // valid until the text next changes.
    const std::string& ScriptBytes() const;

    // Lines longer than this are cut short on screen: laying out a line of megabytes (a
    // minified or binary file) would stall the editor for minutes.
    static constexpr qsizetype kLongestShownLine = 10000;
    // True when the file had longer lines: the text shows them cut, the views must not
    // edit it, and saving writes the bytes as loaded.
    bool IsShownCut() const { return m_bShownCut; }

signals:
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);
    void diskNoticeChanged(CVarnelDoc::DiskNotice notice);

private:
    void SetPathName(const QString& path);

    FileSystem* m_pFiles;
    QTextDocument* m_pText;
    QString m_strPathName;
    QString m_strTitle;
    LineEnds m_lineEnds = LineEnds::LF;
    FileStamp m_diskStamp;
    DiskNotice m_diskNotice = DiskNotice::None;
    bool m_bNewDocument = false;
    bool m_bShownCut = false;
    bool m_bShown = false;
    QByteArray m_loadedBytes; // the file as read, kept while the text shows it cut
    // ScriptBytes of the current text; empty from the first change until it is asked for.
    mutable std::optional<std::string> m_scriptBytes;
};
