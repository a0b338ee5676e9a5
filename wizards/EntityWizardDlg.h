#pragma once

#include "wizards/WizardDlg.h"

#include <string>

// Writes one top-level statement: an entity, a class, a game's global settings or its
// name list. The tree bar's Base Class Name and Game Name come in as the defaults.
class CEntityWizardDlg : public CWizardDlg {
    Q_OBJECT
public:
    explicit CEntityWizardDlg(QWidget* parent = nullptr);

    // 8-bit script text, as the tree bar holds it.
    void SetDefaultBaseClass(const std::string& baseClass) { m_strDefaultBaseClass = baseClass; }
    void SetDefaultGame(const std::string& game) { m_strDefaultGame = game; }

protected:
    void SetItemTexts(int index) override;
    std::string BuildResult(int index,
                            const std::array<std::string, kFieldCount>& values) const override;
    bool MovesFocusToFirstField() const override { return true; }

private:
    std::string m_strDefaultBaseClass;
    std::string m_strDefaultGame;
};
