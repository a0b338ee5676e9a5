/*
 * Offers the copies left by ended editors and carries out the answer. OfferRecovery claims the
 * orphans, shows them in the dialog through ScriptOf and NoteOf, then has RecoverAll open them, or
 * removes them. The claims last from ClaimOrphans to ReleaseClaims, which is called on each way
 * out, even when nothing was found.
 */
#include "shell/RecoveryOffer.h"

#include "dialogs/RecoveryDlg.h"
#include "editor/RecoveryStore.h"
#include "files/RecoveryFolder.h"
#include "shell/DocumentWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStringList>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("RecoveryOffer", text);
}

// A known path comes before the state, so a damaged copy is still named by its script when its
// path is there.
QString ScriptOf(const RecoveryCopy& copy) {
    if (!copy.path.empty())
        return QDir::toNativeSeparators(QFile::decodeName(copy.path.c_str()));
    if (copy.state == RecoveryCopy::State::Unreadable)
        return Tr("(unknown)");
    return Tr("%1 (never saved)").arg(QString::fromStdString(copy.title));
}

QString NoteOf(const RecoveryCopy& copy) {
    switch (copy.state) {
    case RecoveryCopy::State::Whole: return {};
    case RecoveryCopy::State::CutShort: return Tr("Cut short");
    case RecoveryCopy::State::Unreadable: return Tr("Damaged");
    }
    return {};
}

QList<CRecoveryDlg::Entry> EntriesOf(const std::vector<RecoveryFolder::Orphan>& orphans) {
    QList<CRecoveryDlg::Entry> entries;
    for (const auto& orphan : orphans)
        entries.append({ScriptOf(orphan.copy),
                        QDateTime::fromMSecsSinceEpoch(orphan.copy.takenAtMs),
                        NoteOf(orphan.copy)});
    return entries;
}

// Opens every readable copy; the lines of the warning about the others.
QStringList RecoverAll(RecoveryFolder& folder, DocumentWindows& documents,
                       const std::vector<RecoveryFolder::Orphan>& orphans) {
    QStringList problems;
    for (const auto& orphan : orphans) {
        const QString script = ScriptOf(orphan.copy);
        // An unreadable copy is skipped before Adopt, so it keeps its file and name in the folder.
        if (orphan.copy.state == RecoveryCopy::State::Unreadable) {
            problems << Tr("The kept text of %1 cannot be read; it stays in %2.")
                            .arg(script, QDir::toNativeSeparators(QFile::decodeName(
                                             (folder.Folder() + "/" + orphan.name).c_str())));
            continue;
        }
        // The copy is taken over before its document opens, because Recover needs the name that
        // Adopt returns. An empty name means failure, and no document opens.
        const std::string adopted = folder.Adopt(orphan.name);
        if (adopted.empty()) {
            problems << Tr("The kept text of %1 could not be taken over.").arg(script);
            continue;
        }
        documents.Recover(orphan.copy, adopted);
        if (orphan.copy.state == RecoveryCopy::State::CutShort)
            problems << Tr("The kept text of %1 was cut short: its end is missing.").arg(script);
    }
    return problems;
}

} // namespace

void OfferRecovery(RecoveryStore& store, DocumentWindows& documents, QWidget* parent) {
    RecoveryFolder& folder = store.Folder();
    const std::vector<RecoveryFolder::Orphan> orphans = folder.ClaimOrphans();
    if (orphans.empty()) {
        folder.ReleaseClaims();
        return;
    }
    CRecoveryDlg dialog(EntriesOf(orphans), parent);
    const int answer = dialog.exec();
    QStringList problems;
    // Any other answer, such as closing the dialog, neither adopts nor removes a copy.
    if (answer == CRecoveryDlg::Recover) {
        problems = RecoverAll(folder, documents, orphans);
    } else if (answer == CRecoveryDlg::Discard) {
        // Discard removes every copy listed, including those marked as damaged or cut short.
        for (const auto& orphan : orphans)
            folder.Remove(orphan.name);
    }
    // Released before the warning, so that the claims are not held while the message box waits for
    // the user.
    folder.ReleaseClaims();
    if (!problems.isEmpty())
        QMessageBox::warning(parent, Tr("Varnel"), problems.join(u'\n'));
}
