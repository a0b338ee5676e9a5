/*
 * Keeps a script's text in one QTextDocument and moves it between that document and the disk. A
 * load decodes the file's bytes and notes their line ends, which a later save uses to encode the
 * text again; both then record a stamp of those bytes and the path. A script with overlong lines
 * takes a side path: the screen gets a cut text, while saving and checking work from the bytes as
 * loaded. The checker's copy of the text is made on demand and dropped when characters change.
 */
#include "editor/VarnelDoc.h"

#include "editor/ScriptFont.h"
#include "files/PosixFileSystem.h"
#include "files/RegularFileReader.h"
#include "files/SafeFileWriter.h"
#include "scripttext/ScriptText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextDocumentLayout>
#include <QTextDocument>
#include <QTextOption>

namespace {

// Why a script could not be opened, in the user's terms.
QString OpenErrorText(RegularFileReader::Outcome outcome, const QString& path,
                      const std::string& reason) {
    using Outcome = RegularFileReader::Outcome;
    const QString name = QDir::toNativeSeparators(path);
    constexpr qint64 kMegabyte = 1024 * 1024;
    switch (outcome) {
    case Outcome::Missing: return CVarnelDoc::tr("%1 was not found.").arg(name);
    case Outcome::NotRegular:
        return CVarnelDoc::tr("%1 is not a regular file, so it cannot be opened as a script.")
            .arg(name);
    case Outcome::TooLarge:
        // The size is rounded up and the limit down, so a file just over the limit does not show
        // the limit's own number: 3145729 bytes, one more than 3 MB, give 4194304 / 1048576 = 4.
        return CVarnelDoc::tr(
                   "%1 is too large to open: it has %2 MB, and this computer can hold scripts of "
                   "up to %3 MB.")
            .arg(name)
            .arg((QFileInfo(path).size() + kMegabyte - 1) / kMegabyte)
            .arg(static_cast<qint64>(RegularFileReader::LargestEditableSize()) / kMegabyte);
    case Outcome::Grew:
        return CVarnelDoc::tr(
                   "%1 kept growing while it was read. Open it again once it has stopped "
                   "changing.")
            .arg(name);
    // Only a failure has a system reason to show. Read is listed to complete the switch; the
    // caller asks for a text only after another outcome.
    case Outcome::Failed:
    case Outcome::Read: break;
    }
    // Both values go into one arg call, so a "%2" within the path is not taken for the reason's
    // place.
    return CVarnelDoc::tr("%1 could not be opened: %2.")
        .arg(name, QString::fromLocal8Bit(reason.data(), static_cast<qsizetype>(reason.size())));
}

} // namespace

CVarnelDoc::CVarnelDoc(QObject* parent)
    : QObject(parent), m_pFiles(&PosixFileSystem::Instance()), m_pText(new QTextDocument(this)) {
    // QPlainTextEdit accepts only a document with this kind of layout, so it must be in place
    // before a view is attached.
    m_pText->setDocumentLayout(new QPlainTextDocumentLayout(m_pText));
    // Set before any text arrives, so that a large script is laid out once, not twice.
    m_pText->setDefaultFont(ScriptFont());
    QTextOption lineOption = m_pText->defaultTextOption();
    lineOption.setTabStopDistance(ScriptTabStopDistance(ScriptFont()));
    m_pText->setDefaultTextOption(lineOption);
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
    std::string bytes;
    std::string reason;
    // Reads into locals first: a failed read returns before any member or the text is touched.
    const auto outcome =
        RegularFileReader(*m_pFiles).Read(QFile::encodeName(path).toStdString(),
                                          RegularFileReader::LargestEditableSize(), bytes, reason);
    if (outcome != RegularFileReader::Outcome::Read) {
        *error = OpenErrorText(outcome, path, reason);
        return false;
    }
    m_diskStamp = FileStamp::Of(*m_pFiles, QFile::encodeName(path).toStdString(), bytes);
    // A view into `bytes`, not a copy: it must not be used once `bytes` is emptied below.
    const QByteArrayView loaded(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QString text = DecodeScriptFile(loaded, &m_lineEnds);
    // Settled before the text is replaced, because that emits change signals and a listener asking
    // for ScriptBytes must find flag and kept bytes in agreement.
    m_bShownCut = HasLineLongerThan(text, kLongestShownLine);
    // The bytes are kept only while the text on screen is not the script.
    m_loadedBytes = m_bShownCut ? loaded.toByteArray() : QByteArray();
    bytes = std::string();
    const QString shown = m_bShownCut ? CutLongLines(text, kLongestShownLine) : text;
    // Loading is no edit to undo; recording it would cost a step for every line.
    m_pText->setUndoRedoEnabled(false);
    m_pText->setPlainText(shown);
    m_pText->setUndoRedoEnabled(true);
    m_pText->setModified(false);
    SetPathName(path);
    return true;
}

bool CVarnelDoc::OnReloadDocument(QString* error) {
    // On failure the notice stays, since the text still differs from the disk as before.
    if (!OnOpenDocument(m_strPathName, error))
        return false;
    SetDiskNotice(DiskNotice::None);
    return true;
}

void CVarnelDoc::SetDiskNotice(DiskNotice notice) {
    if (notice == m_diskNotice)
        return;
    m_diskNotice = notice;
    emit diskNoticeChanged(notice);
}

bool CVarnelDoc::OnSaveDocument(const QString& path, QString* error) {
    if (m_bShownCut && IsModified()) {
        *error = tr("Its long lines are shown cut short, so the text on screen is not the "
                    "script: changes to it cannot be saved.");
        return false;
    }
    // Raw text keeps a no-break space, the character of byte 0xA0; toPlainText would turn it into
    // an ordinary space and so change the file. An uncut script is encoded, a cut one is written
    // exactly as loaded, which also lets Save As copy it.
    const QByteArray bytes =
        m_bShownCut ? m_loadedBytes : EncodeScriptFile(m_pText->toRawText(), m_lineEnds);
    std::string reason;
    SafeFileWriter writer(*m_pFiles);
    const std::string file = QFile::encodeName(path).toStdString();
    const std::string_view written(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Stamp, notice, modified flag and path change only after a successful write.
    if (!writer.Write(file, written, reason)) {
        *error = QString::fromLocal8Bit(reason.data(), static_cast<qsizetype>(reason.size()));
        return false;
    }
    m_diskStamp = FileStamp::Of(*m_pFiles, file, written);
    SetDiskNotice(DiskNotice::None);
    m_pText->setModified(false);
    SetPathName(path);
    return true;
}

void CVarnelDoc::OnRecoverDocument(const QString& path, const QString& title, QByteArrayView bytes,
                                   const FileStamp& disk) {
    const QString text = DecodeScriptFile(bytes, &m_lineEnds);
    m_pText->setUndoRedoEnabled(false);
    m_pText->setPlainText(text);
    m_pText->setUndoRedoEnabled(true);
    // The stamp handed in is kept rather than taken from the file now, which may have changed
    // since the text was loaded.
    m_diskStamp = disk;
    if (path.isEmpty()) {
        m_bNewDocument = true;
        m_strTitle = title;
        emit titleChanged(m_strTitle);
    } else {
        SetPathName(path);
    }
    m_pText->setModified(true);
}

QString CVarnelDoc::FileIdentity(const QString& path) {
    const QFileInfo file(path);
    // Empty when the file does not exist, hence the fallback.
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

void CVarnelDoc::SetPathName(const QString& path) {
    m_strPathName = FileIdentity(path);
    // Named after the path as given, not the resolved one: b.vnl opened as a link to a.vnl is
    // titled b.vnl.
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
    // An optional rather than a test for empty text, so that an empty script counts as converted
    // too.
    if (!m_scriptBytes) {
        if (m_bShownCut) {
            // Decoding reports line ends, but they go to a local: a const query must leave those
            // used for saving alone.
            LineEnds lineEnds = LineEnds::LF;
            m_scriptBytes = ToScriptString(DecodeScriptFile(m_loadedBytes, &lineEnds));
        } else {
            m_scriptBytes = ToScriptString(m_pText->toRawText());
        }
    }
    return *m_scriptBytes;
}
