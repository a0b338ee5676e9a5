#pragma once

#include <QDialog>
#include <QString>

class QComboBox;

// Offers a font name and size for the scripts: "Courier", "Fixedsys", "Terminal" and the
// fixed-pitch fonts installed, from 6 to 72 points. OK refuses a size outside that range
// with a message and keeps the dialog open; what is done with the choice is the caller's.
class COptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit COptionsDlg(QWidget* parent = nullptr);

    // Shows `fontName` and `pointSize` as chosen, as the dialog opens.
    void SetChoice(const QString& fontName, int pointSize);
    // The name chosen from the list; empty when none is.
    QString GetFontName() const;
    // The size typed or chosen; valid once the dialog ended with OK.
    int GetFontSize() const;

    void accept() override;

private:
    void CreateControls();
    void FillSizes();

    QComboBox* m_comboSize = nullptr;
    QComboBox* m_comboFont = nullptr;
};
