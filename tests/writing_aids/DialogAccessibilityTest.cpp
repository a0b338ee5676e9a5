// Every control of every dialog that the script commands open has a name for a screen reader.
#include "tests/support/AccessibleNames.h"

#include "dialogs/FindReplaceDlg.h"
#include "dialogs/GoToLineDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/VerifyReportDlg.h"
#include "wizards/EntityWizardDlg.h"
#include "wizards/ModifierWizardDlg.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Holds a function that makes the dialog, not the dialog itself: the table is filled before main
// runs, and no widget may exist before the QApplication.
struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>(QPlainTextEdit* editor)> make;
};

void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.name;
}

class DialogControls : public testing::TestWithParam<DialogCase> {};

TEST_P(DialogControls, HaveAccessibleNames) {
    // Declared before the dialog so that it is destroyed after it, since a dialog may hold a
    // pointer to it.
    QPlainTextEdit editor(QStringLiteral("$DefEnt"));
    const std::unique_ptr<QDialog> dialog = GetParam().make(&editor);
    dialog->show();
    // Lets the events posted by showing the dialog run before its controls are examined.
    QApplication::processEvents();
    const QStringList unnamed = ControlsWithoutAccessibleName(dialog.get());
    // The message lists all unnamed controls, one on a line, so a single run shows everything to
    // mend.
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}

// Only the dialogs in this table are checked, so a new one needs a row. The editor is passed to
// all but used by FindReplace alone.
const DialogCase kDialogs[] = {
    {"FindReplace", [](QPlainTextEdit* e) { return std::make_unique<CFindReplaceDlg>(e); }},
    {"GoToLine", [](QPlainTextEdit*) { return std::make_unique<CGoToLineDlg>(); }},
    {"Options", [](QPlainTextEdit*) { return std::make_unique<COptionsDlg>(); }},
    {"VerifyReport", [](QPlainTextEdit*) { return std::make_unique<CVerifyReportDlg>(); }},
    {"EntityWizard", [](QPlainTextEdit*) { return std::make_unique<CEntityWizardDlg>(); }},
    {"ModifierWizard", [](QPlainTextEdit*) { return std::make_unique<CModifierWizardDlg>(); }},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogControls, testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
