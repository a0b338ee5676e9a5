/*
 * Prints, previews and sets up pages through one QPrinter, made on first use and shared by the
 * three dialogs, so that they work on the same settings. Print and Preview each clone the view's
 * script into a CScriptPrinter, which lays it out and draws it.
 */
#include "shell/PrintCommands.h"

#include "editor/VarnelView.h"
#include "shell/ScriptPrinter.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSettings>

namespace {
const QString kPreviewPagesKey = QStringLiteral("Settings/PreviewPages");
}

PrintCommands::PrintCommands(QWidget* dialogParent)
    : QObject(dialogParent), m_dialogParent(dialogParent) {}

PrintCommands::~PrintCommands() {
    // QPrinter is no QObject, so no parent deletes it; the pointer is null when nothing asked for
    // a printer.
    delete m_printer;
}

QPrinter* PrintCommands::Printer() {
    if (m_printer == nullptr) {
        m_printer = new QPrinter(QPrinter::HighResolution);
        CScriptPrinter::ApplyMargins(m_printer);
    }
    return m_printer;
}

void PrintCommands::Print(CVarnelView* view, const QString& title, bool withDialog) {
    QPrinter* printer = Printer();
    printer->setDocName(title);
    if (withDialog) {
        QPrintDialog dialog(printer, m_dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    CScriptPrinter(*view->document(), view->ScriptFont()).Print(printer);
}

void PrintCommands::Preview(CVarnelView* view) {
    // The preview may ask for its pages repeatedly, and the lambda holds this clone by reference,
    // so it is declared before the dialog and outlives it.
    const CScriptPrinter script(*view->document(), view->ScriptFont());
    QPrintPreviewDialog preview(Printer(), m_dialogParent);
    // The page widget is the dialog's own child; without it the setting is neither read nor
    // written.
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    QSettings settings;
    if (pages && settings.value(kPreviewPagesKey, 0).toInt() == 2)
        pages->setViewMode(QPrintPreviewWidget::FacingPagesView);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&script](QPrinter* printer) { script.Print(printer); });
    preview.exec();
    if (pages)
        settings.setValue(kPreviewPagesKey,
                          pages->viewMode() == QPrintPreviewWidget::FacingPagesView ? 2 : 1);
}

void PrintCommands::Setup() {
    QPageSetupDialog dialog(Printer(), m_dialogParent);
    dialog.exec();
}
