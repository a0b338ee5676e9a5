#pragma once

#include "wizards/WizardDlg.h"

// Writes one body statement: an attribute, a key, a flag set or an option set. Every item
// starts with empty fields; nothing comes from the tree bar.
class CModifierWizardDlg : public CWizardDlg {
    Q_OBJECT
public:
    explicit CModifierWizardDlg(QWidget* parent = nullptr);

protected:
    void SetItemTexts(int index) override;
    std::string BuildResult(int index,
                            const std::array<std::string, kFieldCount>& values) const override;
    bool MovesFocusToFirstField() const override { return false; }
};
