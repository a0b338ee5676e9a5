#pragma once

#include <QStatusBar>

class QLabel;

// The main window's status bar: the message pane (prompts, and "For Help, press F1" when
// idle), the 96-pixel line pane that script views write "Line : N" into, and the CAP, NUM
// and SCRL indicators.
class CMainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CMainStatusBar(QWidget* parent = nullptr);

    void SetLinePaneText(const QString& text);
    QString LinePaneText() const;

private:
    void ShowIdleTextWhenEmpty(const QString& message);
    void RefreshIndicators();

    QLabel* m_linePane;
    QLabel* m_caps;
    QLabel* m_num;
    QLabel* m_scroll;
};
