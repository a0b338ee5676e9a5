#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// Asks for the line to move the caret to. It opens with "1" in the field and the focus on
// "Go To", so Enter at once goes to the first line.
class CGoToLineDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLineChars = 5;

    explicit CGoToLineDlg(QWidget* parent = nullptr);

    // The field's text read as a decimal integer; text that is no number gives 0. What 0
    // or a negative number means is the caller's affair.
    int GetLineNumber() const;

    // Takes the field's text before the dialog closes, however it is closed.
    void done(int result) override;

private:
    void CreateControls();
    void OnInitDialog();

    QString m_strLine;
    QLineEdit* m_pLineEdit = nullptr;
    QPushButton* m_pGoToButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
};
