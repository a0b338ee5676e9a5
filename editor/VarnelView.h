#pragma once

#include "editor/CheckOutcome.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTextCharFormat>
#include <QTimer>

#include <functional>
#include <string>
#include <string_view>

class CCheckFeedback;
class CConsoleView;
class CTreeDialogBar;
class LanguageCommands;
class ScriptFormatting;
class CVarnelDoc;
class QMenu;
struct CheckResult;

// The editor of one script, in the upper pane of its window, and the hub of the window's
// script commands: templates, wizards, verification, go to line, options, the level editor
// and the tree bar's Go to entry and Load Info all run here, on this view's text and its
// own tree bar. A check's diagnostics go to the window's console. Several views may show
// one document; each has its own tree bar and console.
class CVarnelView : public QPlainTextEdit {
    Q_OBJECT
public:
    // Starts the level editor; true when it started.
    using LevelEditorLauncher = std::function<bool()>;

    CVarnelView(CVarnelDoc* document, CTreeDialogBar* treeBar, CConsoleView* console,
                QWidget* parent = nullptr);

    // Once, when the view is first shown: sets the script font and, for a ".vnl" file,
    // checks the script silently so that the tree and the console are filled at once.
    void OnInitialUpdate();
    // The document's file was read again: a script is checked as on opening, with the caret
    // left where it is.
    void OnDocumentReloaded();
    // The codes of the findings on the line at `position` (the viewport's coordinates), or on
    // the caret's line; errors first.
    QStringList FindingCodesAt(const QPoint& position) const;
    QStringList FindingCodesAtCaret() const;

    // Puts the caret on the 1-based line, scrolls it to the top and gives the view the
    // focus; does nothing for a line the text does not have.
    void SelectLine(int line);
    // Replaces the selection with `text` (script bytes) in the script font and leaves the
    // caret behind it. Not recorded for Undo.
    void InsertText(const std::string& text);

    // The "Commands" menu that a right click or the menu key opens: the main window's.
    void SetContextMenu(QMenu* menu);

    bool IsVerifiable() const { return m_bVerifiable; }
    CVarnelDoc* GetDocument() const { return m_pDocument; }
    CTreeDialogBar* TreeBar() const { return m_pTreeBar; }
    CConsoleView* Console() const { return m_pConsole; }
    void SetLevelEditorLauncher(LevelEditorLauncher launcher) { m_launchLevelEditor = launcher; }
    const QFont& ScriptFont() const { return m_scriptFont; }
    // Format Script's work, once it was asked for; null before.
    ScriptFormatting* Formatting() const { return m_pFormatting; }
    LanguageCommands* Language() const { return m_pLanguage; }
    // The gutter, the markers and the check while typing.
    CCheckFeedback* Feedback() const { return m_pFeedback; }
    // The 1-based line of the end of the selection, where the caret is when nothing is selected.
    int CaretLine() const;

public slots:
    // The script commands of the menus, the Tools bar and the context menus.
    void OnVerify();
    // Lays the script out as the statement templates do (see ScriptFormatting).
    void OnFormatScript();
    // What the language service knows of the name at the caret (see LanguageCommands).
    void OnCompleteWord();
    void OnGoToDefinition();
    void OnFindReferences();
    void OnRenameClass();
    void OnQuickFix();
    void OnGoToEntry();
    void OnLoadInfo();
    void OnGoToLine();
    void OnViewOptions();
    void OnRunBrannock();
    void OnEntityWizard();
    void OnModifierWizard();
    // The templates take GAME and BASE from the tree bar's fields at the moment of the command.
    void OnInsertEntity();
    void OnInsertClass();
    void OnInsertGlobal();
    void OnInsertName();
    void OnInsertAttribute();
    void OnInsertKey();
    void OnInsertFlags();
    void OnInsertOptions();
    void OnInsertFlagOption();

signals:
    // "Line : N" for the status bar's line pane.
    void statusLineText(const QString& text);
    // Just before the context menu opens: its commands go to the active view, which must
    // be this one even when the click has not activated its window yet.
    void contextMenuAboutToShow();
    // "Help on this error": the guide's section of the finding `code`.
    void errorHelpRequested(const QString& code);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void ParseSilently();
    // Empties tree and console, and returns the text with the caret put back at its start.
    const std::string& BeginParse();
    void OnDocumentChecked(const CheckOutcomePtr& outcome);
    void ShowReport(const CheckResult& result);
    void ShowCaretLine();
    void ShowContextMenu(const QPoint& globalPosition);
    void ApplyScriptFont(const QFont& font);

    CVarnelDoc* m_pDocument;
    CTreeDialogBar* m_pTreeBar;
    CConsoleView* m_pConsole;
    CCheckFeedback* m_pFeedback;
    ScriptFormatting* m_pFormatting = nullptr; // made on the first Format Script
    LanguageCommands* m_pLanguage;
    LevelEditorLauncher m_launchLevelEditor;
    QPointer<QMenu> m_pContextMenu;
    QAction* m_pHelpOnError; // shown in the context menu of a line with findings
    QAction* m_pQuickFix;    // so is this, for the line under the pointer
    QTimer m_highlightTimer;
    QFont m_scriptFont;
    QTextCharFormat m_charFormat;
    bool m_bVerifiable = false;
    bool m_bInitialUpdateDone = false;
};
