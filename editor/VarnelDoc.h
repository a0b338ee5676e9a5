#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <string>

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
    enum class LineEnds { LF, CRLF };

    explicit CVarnelDoc(QObject* parent = nullptr);

    // File New: an empty script titled `title` ("Varne1", "Varne2", ...).
    bool OnNewDocument(const QString& title);
    // File Open. On failure `error` says why in the user's terms and nothing changes.
    bool OnOpenDocument(const QString& path, QString* error);
    // Save and Save As: written to a temporary file that then replaces `path`, so a failed
    // save leaves the old file whole and the document modified.
    bool OnSaveDocument(const QString& path, QString* error);

    bool IsNewDocument() const { return m_bNewDocument; }
    QTextDocument* TextDocument() const { return m_pText; }
    QString GetPathName() const { return m_strPathName; }
    QString GetTitle() const { return m_strTitle; }
    bool IsModified() const;
    void SetModifiedFlag(bool modified);
    LineEnds GetLineEnds() const { return m_lineEnds; }

    // The text as the checker reads it: bytes, one LF per line. Kept while the text stays
    // as it is, so that checking an unchanged script converts nothing: the reference is
    // valid until the text next changes.
    const std::string& ScriptBytes() const;

    // The conversions between file bytes and the text shown, for tests and the console.
    static QString DecodeBytes(const QByteArray& bytes, LineEnds* lineEnds);
    static QByteArray EncodeText(const QString& text, LineEnds lineEnds);

signals:
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);

private:
    void SetPathName(const QString& path);

    QTextDocument* m_pText;
    QString m_strPathName;
    QString m_strTitle;
    LineEnds m_lineEnds = LineEnds::LF;
    bool m_bNewDocument = false;
    // ScriptBytes of the current text; empty from the first change until it is asked for.
    mutable std::optional<std::string> m_scriptBytes;
};
