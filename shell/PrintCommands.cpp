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
    : QObject(dialogParent), m_pDialogParent(dialogParent) {}

PrintCommands::~PrintCommands() {
    delete m_pPrinter;
}

QPrinter* PrintCommands::Printer() {
    if (m_pPrinter == nullptr) {
        m_pPrinter = new QPrinter(QPrinter::HighResolution);
        CScriptPrinter::ApplyMargins(m_pPrinter);
    }
    return m_pPrinter;
}

void PrintCommands::Print(CVarnelView* view, const QString& title, bool withDialog) {
    QPrinter* printer = Printer();
    printer->setDocName(title);
    if (withDialog) {
        QPrintDialog dialog(printer, m_pDialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    CScriptPrinter(*view->document(), view->ScriptFont()).Print(printer);
}

void PrintCommands::Preview(CVarnelView* view) {
    const CScriptPrinter script(*view->document(), view->ScriptFont());
    QPrintPreviewDialog preview(Printer(), m_pDialogParent);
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
    QPageSetupDialog dialog(Printer(), m_pDialogParent);
    dialog.exec();
}
