/*
 * Supplies the entity wizard's texts: a description, field labels and starting values for each of
 * the four top-level statements. Choosing a row makes the base dialog call SetItemTexts, which
 * fills the shared text members; Finish then hands the edited values to BuildResult. Row order
 * ties everything together: the constructor's item names, both tables, the defaults and
 * EntityWizardItem must all agree.
 */
#include "wizards/EntityWizardDlg.h"

#include "texts/StatementFragments.h"
#include "texts/WizardTexts.h"

namespace {

// Translated in the wizard's context when an item is chosen.
const char* const kDescriptions[kWizardItemCount] = {
    QT_TRANSLATE_NOOP("CEntityWizardDlg",
                      "Define entity statement.\nThis is used to define individual entities."),
    QT_TRANSLATE_NOOP("CEntityWizardDlg", "Define base or derived base entity class.\n"),
    QT_TRANSLATE_NOOP("CEntityWizardDlg",
                      "Define global parameters. Use this to setup the global parameters."),
    QT_TRANSLATE_NOOP(
        "CEntityWizardDlg",
        "The game name statement.\nUse this to define the name of the game that you are "
        "scripting entities for."),
};

// Rows are items and columns are fields, in the order EntityWizardResult reads them. An empty
// label marks an unused field, which ShowFields hides.
const char* const kLabels[kWizardItemCount][kWizardFieldCount] = {
    {QT_TRANSLATE_NOOP("CEntityWizardDlg", "Entity key"),
     QT_TRANSLATE_NOOP("CEntityWizardDlg", "Entity name"),
     QT_TRANSLATE_NOOP("CEntityWizardDlg", "Base Class"),
     QT_TRANSLATE_NOOP("CEntityWizardDlg", "Game")},
    {QT_TRANSLATE_NOOP("CEntityWizardDlg", "Class name"),
     QT_TRANSLATE_NOOP("CEntityWizardDlg", "Base Class"),
     QT_TRANSLATE_NOOP("CEntityWizardDlg", "Game name"), ""},
    {QT_TRANSLATE_NOOP("CEntityWizardDlg", "Game name"), "", "", ""},
    {QT_TRANSLATE_NOOP("CEntityWizardDlg", "Game name"), "", "", ""},
};

// Latin-1 matches the conversion OnFinish applies on the way back. The length is passed because a
// string_view need not end in a null.
QString FromScript(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CEntityWizardDlg::CEntityWizardDlg(QWidget* parent)
    : CWizardDlg(tr("Entity Wizard"), {tr("Entity"), tr("Class"), tr("Global"), tr("Name")},
                 parent) {
    // A caption but no close box: the wizard ends through Finish or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void CEntityWizardDlg::SetItemTexts(int index) {
    const QString game = FromScript(m_strDefaultGame);
    const QString base = FromScript(m_strDefaultBaseClass.empty() ? fragment::DefaultClassPrefix
                                                                  : m_strDefaultBaseClass);
    const QString prefix = FromScript(fragment::DefaultClassPrefix);
    // Built anew at each choice, so the default setters must run before the user picks an item.
    // The class row starts with a filled base field; clearing that field is what yields the "[]"
    // form.
    const std::array<QString, kFieldCount> defaults[kWizardItemCount] = {
        {"", "", base, game},
        {prefix, base, game, ""},
        {game, "", "", ""},
        {game, "", "", ""},
    };
    m_strDescription = tr(kDescriptions[index]);
    for (int i = 0; i < kFieldCount; ++i) {
        m_strLabel[i] = tr(kLabels[index][i]);
        // This replaces whatever was typed for the previously chosen item.
        m_strParam[i] = defaults[index][i];
    }
}

std::string
CEntityWizardDlg::BuildResult(int index, const std::array<std::string, kFieldCount>& values) const {
    return EntityWizardResult(index, values);
}
