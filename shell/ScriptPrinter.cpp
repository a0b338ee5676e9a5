#include "shell/ScriptPrinter.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QScreen>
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

// The document is laid out in the screen's pixels, and the page it is given is scaled onto
// the paper: a page measured in those pixels prints the font at its size in points. A page
// of its own also keeps the document from adding margins of its own.
void CScriptPrinter::Print(QPrinter* printer) const {
    ApplyMargins(printer);
    const QSizeF points = printer->pageLayout().paintRectPoints().size();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal pixelsPerPointX = screen ? screen->logicalDotsPerInchX() / 72.0 : 1.0;
    const qreal pixelsPerPointY = screen ? screen->logicalDotsPerInchY() / 72.0 : 1.0;
    m_copy->setDocumentMargin(0);
    m_copy->setPageSize(
        QSizeF(points.width() * pixelsPerPointX, points.height() * pixelsPerPointY));
    m_copy->print(printer);
}
