#include "wizards/ModifierWizardDlg.h"

#include "texts/WizardTexts.h"

namespace {

const char* const kDescriptions[kWizardItemCount] = {
    "An attribute specifies a pre defined entity property i.e.(size).",
    "A key specifies the type and the name of a property for an entity.",
    "A flag set defines a group of additive properties.",
    "An option set defines a group of options for an entity property.",
};

const char* const kLabels[kWizardItemCount][kWizardFieldCount] = {
    {"Attribute name", "Initial value", "", ""},
    {"Key type", "Name", "Smart name", "Initial value"},
    {"Name", "Smart name", "Flag count", ""},
    {"Name", "Smart name", "Flag count", ""},
};

} // namespace

CModifierWizardDlg::CModifierWizardDlg(QWidget* parent)
    : CWizardDlg(tr("Modifier Wizard"), {"Attribute", "Key", "Flags", "Options"}, parent) {}

void CModifierWizardDlg::SetItemTexts(int index) {
    m_strDescription = tr(kDescriptions[index]);
    for (int i = 0; i < kFieldCount; ++i) {
        m_strLabel[i] = tr(kLabels[index][i]);
        m_strParam[i].clear();
    }
}

std::string
CModifierWizardDlg::BuildResult(int index,
                                const std::array<std::string, kFieldCount>& values) const {
    return ModifierWizardResult(index, values);
}
