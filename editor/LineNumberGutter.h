#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class CheckMarkers;
class QPlainTextEdit;

// The strip at the left of a script view: the number of every line shown, the caret's line
// in bold, and a marker for each line that the last check found an error or a warning on.
// Hovering a marker shows the line's findings as the console writes them. The numbers are
// the checker's line numbers, one per line of the view: lines end at LF only.
//
// The gutter sits over the view's left viewport margin, which the view reserves for it
// (widthChanged); it follows the view's font, scrolling and edits by itself.
class CLineNumberGutter : public QWidget {
    Q_OBJECT
public:
    // One line as drawn: its number and its place in the gutter.
    struct Row {
        int line;
        int top;
        int height;
    };

    explicit CLineNumberGutter(QPlainTextEdit* editor);
    ~CLineNumberGutter() override;

    void SetMarkers(std::shared_ptr<const CheckMarkers> markers);
    // The width that the numbers of the last line and a marker need.
    int WidthNeeded() const;
    // The shown lines that reach into the rows top..bottom of the gutter.
    std::vector<Row> RowsBetween(int top, int bottom) const;
    // The number drawn at `y`, or 0 where no line is.
    int LineAt(int y) const;

signals:
    void widthChanged(int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateWidth();
    void FitToEditor();
    void OnUpdateRequest(const QRect& rect, int dy);
    void OnBlockCountChanged();
    void OnCaretMoved();
    void PaintMarker(QPainter& painter, const Row& row, bool error) const;

    QPlainTextEdit* m_editor;
    std::shared_ptr<const CheckMarkers> m_markers;
    int m_width = 0;
    int m_caretLine = 0;
};
