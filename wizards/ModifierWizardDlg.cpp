/*
 * Supplies the modifier wizard's descriptions and field labels, and passes the finished fields on
 * to ModifierWizardResult. The base dialog drives both steps: SetItemTexts when a row is chosen,
 * BuildResult on Finish. The row number is the only link between the item names, the two tables
 * and ModifierWizardItem, so a reordering must touch all of them.
 */
#include "wizards/ModifierWizardDlg.h"

#include "texts/WizardTexts.h"

namespace {

// Translated in the wizard's context when an item is chosen.
const char* const kDescriptions[kWizardItemCount] = {
    QT_TRANSLATE_NOOP("CModifierWizardDlg",
                      "An attribute specifies a pre defined entity property i.e.(size)."),
    QT_TRANSLATE_NOOP("CModifierWizardDlg",
                      "A key specifies the type and the name of a property for an entity."),
    QT_TRANSLATE_NOOP("CModifierWizardDlg", "A flag set defines a group of additive properties."),
    QT_TRANSLATE_NOOP("CModifierWizardDlg",
                      "An option set defines a group of options for an entity property."),
};

// The third column of the last two rows is the text FlagCount parses: "3" numbers the entries 1,
// 2, 4 for flags and 0, 1, 2 for options.
const char* const kLabels[kWizardItemCount][kWizardFieldCount] = {
    {QT_TRANSLATE_NOOP("CModifierWizardDlg", "Attribute name"),
     QT_TRANSLATE_NOOP("CModifierWizardDlg", "Initial value"), "", ""},
    {QT_TRANSLATE_NOOP("CModifierWizardDlg", "Key type"),
     QT_TRANSLATE_NOOP("CModifierWizardDlg", "Name"),
     QT_TRANSLATE_NOOP("CModifierWizardDlg", "Smart name"),
     QT_TRANSLATE_NOOP("CModifierWizardDlg", "Initial value")},
    {QT_TRANSLATE_NOOP("CModifierWizardDlg", "Name"),
     QT_TRANSLATE_NOOP("CModifierWizardDlg", "Smart name"),
     QT_TRANSLATE_NOOP("CModifierWizardDlg", "Flag count"), ""},
    {QT_TRANSLATE_NOOP("CModifierWizardDlg", "Name"),
     QT_TRANSLATE_NOOP("CModifierWizardDlg", "Smart name"),
     QT_TRANSLATE_NOOP("CModifierWizardDlg", "Flag count"), ""},
};

} // namespace

CModifierWizardDlg::CModifierWizardDlg(QWidget* parent)
    : CWizardDlg(tr("Modifier Wizard"), {tr("Attribute"), tr("Key"), tr("Flags"), tr("Options")},
                 parent) {}

void CModifierWizardDlg::SetItemTexts(int index) {
    m_strDescription = tr(kDescriptions[index]);
    for (int i = 0; i < kFieldCount; ++i) {
        m_strLabel[i] = tr(kLabels[index][i]);
        // Clearing also drops text typed for the previous item, so a value cannot carry over into
        // a field with another meaning.
        m_strParam[i].clear();
    }
}

std::string
CModifierWizardDlg::BuildResult(int index,
                                const std::array<std::string, kFieldCount>& values) const {
    return ModifierWizardResult(index, values);
}
