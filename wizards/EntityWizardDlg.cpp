#include "wizards/EntityWizardDlg.h"

#include "texts/StatementFragments.h"
#include "texts/WizardTexts.h"

namespace {

const char* const kDescriptions[kWizardItemCount] = {
    "Define entity statement.\nThis is used to define individual entities.",
    "Define base or derived base entity class.\n",
    "Define global parameters. Use this to setup the global parameters.",
    "The game name statement.\nUse this to define the name of the game that you are "
    "scripting entities for.",
};

const char* const kLabels[kWizardItemCount][kWizardFieldCount] = {
    {"Entity key", "Entity name", "Base Class", "Game"},
    {"Class name", "Base Class", "Game name", ""},
    {"Game name", "", "", ""},
    {"Game name", "", "", ""},
};

QString FromScript(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CEntityWizardDlg::CEntityWizardDlg(QWidget* parent)
    : CWizardDlg(tr("Entity Wizard"), {"Entity", "Class", "Global", "Name"}, parent) {
    // A caption but no close box: the wizard ends through Finish or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void CEntityWizardDlg::SetItemTexts(int index) {
    const QString game = FromScript(m_strDefaultGame);
    const QString base = FromScript(m_strDefaultBaseClass.empty() ? fragment::DefaultClassPrefix
                                                                  : m_strDefaultBaseClass);
    const QString prefix = FromScript(fragment::DefaultClassPrefix);
    const std::array<QString, kFieldCount> defaults[kWizardItemCount] = {
        {"", "", base, game},
        {prefix, base, game, ""},
        {game, "", "", ""},
        {game, "", "", ""},
    };
    m_strDescription = tr(kDescriptions[index]);
    for (int i = 0; i < kFieldCount; ++i) {
        m_strLabel[i] = tr(kLabels[index][i]);
        m_strParam[i] = defaults[index][i];
    }
}

std::string
CEntityWizardDlg::BuildResult(int index, const std::array<std::string, kFieldCount>& values) const {
    return EntityWizardResult(index, values);
}
