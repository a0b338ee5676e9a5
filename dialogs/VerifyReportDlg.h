#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The small report of a successful verification: the message naming the game and the
// three counts, with an OK button.
class CVerifyReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit CVerifyReportDlg(QWidget* parent = nullptr);

    void SetMessage(const QString& text);
    void SetSymbolCount(unsigned count);
    void SetClassCount(unsigned count);
    void SetEntityCount(unsigned count);

    int exec() override;

private:
    void UpdateControls();

    unsigned m_nClassCount = 0;
    unsigned m_nSymbolCount = 0;
    unsigned m_nEntityCount = 0;
    QString m_strMessage;

    QLabel* m_pMessage;
    QLineEdit* m_pClassCount;
    QLineEdit* m_pEntityCount;
    QLineEdit* m_pSymbolCount;
};
