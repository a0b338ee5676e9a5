#pragma once

#include <QDialog>

class QComboBox;

// Offers a font name and size for the script view. The choice is not applied or kept:
// the script view's font is fixed, so whatever the dialog ends with changes nothing.
class COptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit COptionsDlg(QWidget* parent = nullptr);

private:
    void CreateControls();

    QComboBox* m_comboSize = nullptr;
    QComboBox* m_comboFont = nullptr;
};
