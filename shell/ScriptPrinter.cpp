#include "shell/ScriptPrinter.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QTextFrame>

CScriptPrinter::CScriptPrinter(const QTextDocument& script, const QFont& font)
    : m_copy(script.clone()) {
    m_copy->setDefaultFont(font);
}

void CScriptPrinter::ApplyMargins(QPrinter* printer) {
    const double millimetres = kMarginTwips / 1440.0 * 25.4;
    printer->setPageMargins(QMarginsF(millimetres, millimetres, millimetres, millimetres),
                            QPageLayout::Millimeter);
}

void CScriptPrinter::Print(QPrinter* printer) const {
    ApplyMargins(printer);
    // A page size of its own keeps the document from adding margins of its own.
    m_copy->setDocumentMargin(0);
    m_copy->setPageSize(printer->pageLayout().paintRectPoints().size());
    m_copy->print(printer);
}
