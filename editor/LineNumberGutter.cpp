#include "editor/LineNumberGutter.h"

#include "editor/CheckMarkers.h"

#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>

namespace {

constexpr int kNumberPadding = 6;
constexpr int kFewestDigits = 3; // the width does not jump while a script grows to 999 lines

QColor Mix(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(a.redF() * share + b.redF() * (1 - share),
                            a.greenF() * share + b.greenF() * (1 - share),
                            a.blueF() * share + b.blueF() * (1 - share));
}

} // namespace

CLineNumberGutter::CLineNumberGutter(QPlainTextEdit* editor) : QWidget(editor), m_editor(editor) {
    setAccessibleName(tr("Line numbers"));
    setAttribute(Qt::WA_OpaquePaintEvent); // it fills all it paints: nothing beneath to paint
    setAccessibleDescription(tr("The number of each line, and a marker on each line with an "
                                "error or a warning"));
    connect(editor, &QPlainTextEdit::blockCountChanged, this,
            &CLineNumberGutter::OnBlockCountChanged);
    connect(editor, &QPlainTextEdit::updateRequest, this, &CLineNumberGutter::OnUpdateRequest);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &CLineNumberGutter::OnCaretMoved);
    editor->installEventFilter(this);
    // Set, not inherited: a style sheet would otherwise give the gutter a font of its own.
    setFont(editor->font());
    UpdateWidth();
    FitToEditor();
}

CLineNumberGutter::~CLineNumberGutter() = default;

void CLineNumberGutter::SetMarkers(std::shared_ptr<const CheckMarkers> markers) {
    m_markers = std::move(markers);
    update();
}

int CLineNumberGutter::WidthNeeded() const {
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int digits =
        std::max(kFewestDigits, static_cast<int>(QString::number(m_editor->blockCount()).size()));
    return metrics.height() + digits * metrics.horizontalAdvance(QLatin1Char('9')) +
           2 * kNumberPadding;
}

void CLineNumberGutter::UpdateWidth() {
    const int width = WidthNeeded();
    if (width == m_width)
        return;
    m_width = width;
    emit widthChanged(width);
    FitToEditor();
}

// Beside the viewport, as high as it is.
void CLineNumberGutter::FitToEditor() {
    const QRect contents = m_editor->contentsRect();
    setGeometry(contents.left(), contents.top(), m_width, contents.height());
}

// An edit within one line, or the caret blinking, repaints that line of text only: its
// number stays as it is. Lines added or removed move the numbers below (blockCountChanged).
void CLineNumberGutter::OnUpdateRequest(const QRect& rect, int dy) {
    if (dy != 0)
        scroll(0, dy);
    else if (rect.height() >= 2 * fontMetrics().lineSpacing())
        update(0, rect.y(), width(), rect.height());
}

void CLineNumberGutter::OnBlockCountChanged() {
    UpdateWidth();
    update();
}

void CLineNumberGutter::OnCaretMoved() {
    const int line = m_editor->textCursor().blockNumber() + 1;
    if (line == m_caretLine)
        return;
    m_caretLine = line;
    update();
}

// The line at `top` is found by the view, its place by its caret rectangle, and the lines
// below follow by their heights: a caret rectangle for every line would measure the text
// of every line, and a key press repaints a strip of one line only.
std::vector<CLineNumberGutter::Row> CLineNumberGutter::RowsBetween(int top, int bottom) const {
    std::vector<Row> rows;
    const QAbstractTextDocumentLayout* layout = m_editor->document()->documentLayout();
    QTextBlock block = m_editor->cursorForPosition(QPoint(0, std::max(top, 0))).block();
    qreal y = m_editor->cursorRect(QTextCursor(block)).top();
    for (int line = block.blockNumber() + 1; block.isValid() && y <= bottom;
         block = block.next(), ++line) {
        if (!block.isVisible())
            continue;
        const qreal height = layout->blockBoundingRect(block).height();
        rows.push_back({line, qRound(y), qRound(y + height) - qRound(y)});
        y += height;
    }
    return rows;
}

int CLineNumberGutter::LineAt(int y) const {
    for (const Row& row : RowsBetween(y, y))
        if (y >= row.top && y < row.top + row.height)
            return row.line;
    return 0;
}

void CLineNumberGutter::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(event->rect(),
                     Mix(colours.color(QPalette::Text), colours.color(QPalette::Base), 0.06));
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(width() - 1, event->rect().top(), width() - 1, event->rect().bottom());

    const QColor text = colours.color(QPalette::Text);
    const QColor quiet =
        Mix(colours.color(QPalette::WindowText), colours.color(QPalette::Window), 0.55);
    QFont bold = font();
    bold.setBold(true);
    m_caretLine = m_editor->textCursor().blockNumber() + 1;
    for (const Row& row : RowsBetween(event->rect().top(), event->rect().bottom())) {
        const bool caretLine = row.line == m_caretLine;
        painter.setFont(caretLine ? bold : font());
        painter.setPen(caretLine ? text : quiet);
        painter.drawText(QRect(0, row.top, width() - kNumberPadding, row.height),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(row.line));
        if (!m_markers)
            continue;
        const CheckMarkers::Kind kind = m_markers->KindAt(row.line);
        if (kind != CheckMarkers::Kind::None)
            PaintMarker(painter, row, kind == CheckMarkers::Kind::Error);
    }
}

// An error is a red disc, a warning an amber triangle: told apart by shape as well as colour.
void CLineNumberGutter::PaintMarker(QPainter& painter, const Row& row, bool error) const {
    const int size = std::max(6, std::min(row.height - 4, fontMetrics().height() - 4));
    const QRectF box(3, row.top + (row.height - size) / 2.0, size, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (error) {
        painter.setBrush(QColor(0xd3, 0x2f, 0x2f));
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::white, std::max(1.5, size / 7.0)));
        const qreal inset = size * 0.3;
        painter.drawLine(box.topLeft() + QPointF(inset, inset),
                         box.bottomRight() - QPointF(inset, inset));
        painter.drawLine(box.topRight() + QPointF(-inset, inset),
                         box.bottomLeft() + QPointF(inset, -inset));
    } else {
        QPainterPath triangle;
        triangle.moveTo(box.center().x(), box.top());
        triangle.lineTo(box.right(), box.bottom());
        triangle.lineTo(box.left(), box.bottom());
        triangle.closeSubpath();
        painter.setBrush(QColor(0xe0, 0x9b, 0x00));
        painter.drawPath(triangle);
    }
    painter.restore();
}

bool CLineNumberGutter::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = m_markers ? m_markers->ToolTipAt(LineAt(help->pos().y())) : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    if (event->type() == QEvent::FontChange)
        UpdateWidth();
    return QWidget::event(event);
}

bool CLineNumberGutter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && event->type() == QEvent::Resize)
        FitToEditor();
    if (watched == m_editor && event->type() == QEvent::FontChange)
        setFont(m_editor->font());
    return QWidget::eventFilter(watched, event);
}
