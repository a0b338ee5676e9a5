#include "editor/VarnelDoc.h"

#include "editor/ScriptFont.h"
#include "editor/texts/ScriptText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextDocumentLayout>
#include <QSaveFile>
#include <QTextDocument>

namespace {

// Lines end in CR LF when every LF has a CR before it.
bool EveryLineEndsInCrLf(const QByteArray& bytes) {
    bool sawLineFeed = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n')
            continue;
        if (i == 0 || bytes[i - 1] != '\r')
            return false;
        sawLineFeed = true;
    }
    return sawLineFeed;
}

} // namespace

CVarnelDoc::CVarnelDoc(QObject* parent) : QObject(parent), m_pText(new QTextDocument(this)) {
    m_pText->setDocumentLayout(new QPlainTextDocumentLayout(m_pText));
    // Set before any text arrives, so that a large script is laid out once, not twice.
    m_pText->setDefaultFont(ScriptFont());
    connect(m_pText, &QTextDocument::modificationChanged, this, &CVarnelDoc::modifiedChanged);
    // Any change of characters makes the kept bytes stale; formats do not.
    connect(m_pText, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed != 0 || added != 0)
            m_scriptBytes.reset();
    });
}

bool CVarnelDoc::OnNewDocument(const QString& title) {
    m_pText->clear();
    m_pText->setModified(false);
    m_bNewDocument = true;
    m_strTitle = title;
    emit titleChanged(m_strTitle);
    return true;
}

bool CVarnelDoc::OnOpenDocument(const QString& path, QString* error) {
    QFile file(path);
    if (!file.exists()) {
        *error = tr("%1 was not found.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        *error = tr("Failed to open document.");
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = tr("Failed to open document.");
        return false;
    }
    // Loading is no edit to undo; recording it would cost a step for every line.
    m_pText->setUndoRedoEnabled(false);
    m_pText->setPlainText(DecodeBytes(bytes, &m_lineEnds));
    m_pText->setUndoRedoEnabled(true);
    m_pText->setModified(false);
    SetPathName(path);
    return true;
}

bool CVarnelDoc::OnSaveDocument(const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = EncodeText(m_pText->toRawText(), m_lineEnds);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    m_pText->setModified(false);
    SetPathName(path);
    return true;
}

void CVarnelDoc::SetPathName(const QString& path) {
    m_strPathName = QFileInfo(path).absoluteFilePath();
    m_strTitle = QFileInfo(path).fileName();
    emit titleChanged(m_strTitle);
}

bool CVarnelDoc::IsModified() const {
    return m_pText->isModified();
}

void CVarnelDoc::SetModifiedFlag(bool modified) {
    m_pText->setModified(modified);
}

const std::string& CVarnelDoc::ScriptBytes() const {
    if (!m_scriptBytes)
        m_scriptBytes = ToScriptString(m_pText->toRawText());
    return *m_scriptBytes;
}

QString CVarnelDoc::DecodeBytes(const QByteArray& bytes, LineEnds* lineEnds) {
    *lineEnds = EveryLineEndsInCrLf(bytes) ? LineEnds::CRLF : LineEnds::LF;
    if (!bytes.contains('\r'))
        return QString::fromLatin1(bytes); // the common case, converted in one pass
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte != '\r')
            text += QChar(byte);
        else if (*lineEnds == LineEnds::CRLF && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue; // the LF that follows stands for the whole line end
        else
            text += QChar(kLoneCarriageReturn);
    }
    return text;
}

QByteArray CVarnelDoc::EncodeText(const QString& text, LineEnds lineEnds) {
    QByteArray bytes = ToScriptBytes(text);
    if (lineEnds == LineEnds::CRLF)
        bytes.replace('\n', "\r\n");
    return bytes;
}
