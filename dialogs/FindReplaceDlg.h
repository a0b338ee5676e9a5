#pragma once

#include "dialogs/TextSearch.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The Find (Ctrl+F) and Replace (Ctrl+H) dialog of one text control. It is modeless, so the
// user can go on editing while it is open; closing it only hides it, and it keeps its
// options for the next time it is shown and for Find Next (F3).
class CFindReplaceDlg : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Find, Replace };

    explicit CFindReplaceDlg(QPlainTextEdit* editor, QWidget* parent = nullptr);

    // Shows the dialog in the given mode with the focus in "Find what:", which takes the
    // editor's selection when that is part of one line.
    void ShowFind() { ShowMode(Mode::Find); }
    void ShowReplace() { ShowMode(Mode::Replace); }
    void ShowMode(Mode mode);

    FindOptions GetOptions() const;
    QString GetReplacement() const;

    // The message of a search that finds nothing: "Cannot find "<text>"."
    static void ShowCannotFind(QWidget* parent, const QString& text);

public slots:
    // Each returns whether it found (or replaced) anything; a miss has shown the message.
    // OnFindNext also serves F3, with the options last set here.
    bool OnFindNext();
    bool OnReplace();
    bool OnReplaceAll();

private:
    void CreateControls();
    QGridLayout* CreateOptionControls();
    void ApplyMode();
    void TakeSelectionAsFindText();
    void UpdateButtons();
    void OnTextReplaced();
    QWidget* MessageParent();

    QPointer<QPlainTextEdit> m_editor;
    Mode m_mode = Mode::Find;
    QLabel* m_replaceLabel = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QLineEdit* m_replaceEdit = nullptr;
    QCheckBox* m_wholeWordCheck = nullptr;
    QCheckBox* m_matchCaseCheck = nullptr;
    QRadioButton* m_upRadio = nullptr;
    QRadioButton* m_downRadio = nullptr;
    QPushButton* m_findNextButton = nullptr;
    QPushButton* m_replaceButton = nullptr;
    QPushButton* m_replaceAllButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
