/*
 * Gives the program's commands their captions, prompts, tooltips and shortcuts from one constant
 * table. A caller gets an entry by id through Command, or walks the whole table through Commands,
 * and then asks the entry for its texts and keys. The table holds untranslated source texts, and
 * each call translates or parses them anew, so nothing is cached and a translator installed later
 * takes effect at the next call. Texts already handed out do not follow a change of language and
 * have to be asked for again.
 */
#include "resources/Commands.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The one table of command texts and keys. Prompts and tooltips are what the status bar and
// tooltips show. Where every desktop's standard key is the command's key, the standard key
// alone stands; where some desktop lacks the command's key or puts another first (Replace,
// Find Next, the second keys of the edit commands), the command's own keys stand too.
constexpr std::array kCommands = {
    // Script menu and context menu
    CommandInfo{ID_ENTITY_WIZARD, ID_TOOL_ENTITY_WIZARD,
                QT_TRANSLATE_NOOP("Commands", "Entity Wi&zard..."),
                QT_TRANSLATE_NOOP("Commands", "Automated Entity Wizard"),
                QT_TRANSLATE_NOOP("Commands", "Entity Wizard")},
    CommandInfo{ID_MODIFIER_WIZARD, ID_TOOL_MODIFIER_WIZARD,
                QT_TRANSLATE_NOOP("Commands", "&Modifier Wizard..."),
                QT_TRANSLATE_NOOP("Commands", "Automated Modifer Wizard"), ""},
    CommandInfo{ID_INSERT_ENTITY, ID_TOOL_ENTITY, QT_TRANSLATE_NOOP("Commands", "&Entity"),
                QT_TRANSLATE_NOOP("Commands", "Insert blank entity entry."),
                QT_TRANSLATE_NOOP("Commands", "Blank entity")},
    CommandInfo{ID_INSERT_CLASS, ID_TOOL_CLASS, QT_TRANSLATE_NOOP("Commands", "&Class"),
                QT_TRANSLATE_NOOP("Commands", "Insert black class entry."),
                QT_TRANSLATE_NOOP("Commands", "Blank class")},
    CommandInfo{ID_INSERT_GLOBAL, ID_TOOL_GLOBAL, QT_TRANSLATE_NOOP("Commands", "&Global"),
                QT_TRANSLATE_NOOP("Commands", "Insert blank global entry."),
                QT_TRANSLATE_NOOP("Commands", "Blank global")},
    CommandInfo{ID_INSERT_NAME, ID_TOOL_NAME, QT_TRANSLATE_NOOP("Commands", "&Name"),
                QT_TRANSLATE_NOOP("Commands", "Insert blank name entry."),
                QT_TRANSLATE_NOOP("Commands", "Blank name")},
    CommandInfo{ID_INSERT_ATTRIBUTE, ID_TOOL_ATTRIBUTE, QT_TRANSLATE_NOOP("Commands", "&Attribute"),
                QT_TRANSLATE_NOOP("Commands", "Insert blank attribute modifier."),
                QT_TRANSLATE_NOOP("Commands", "Blank attribute")},
    CommandInfo{ID_INSERT_KEY, ID_TOOL_KEY, QT_TRANSLATE_NOOP("Commands", "&Key"),
                QT_TRANSLATE_NOOP("Commands", "Insert blank key modifier."),
                QT_TRANSLATE_NOOP("Commands", "Blank key")},
    CommandInfo{ID_INSERT_FLAGS, ID_TOOL_FLAGS, QT_TRANSLATE_NOOP("Commands", "&Flags"),
                QT_TRANSLATE_NOOP("Commands", "Insert blank flag entry."),
                QT_TRANSLATE_NOOP("Commands", "Insert flags")},
    CommandInfo{ID_INSERT_OPTIONS, ID_TOOL_OPTIONS, QT_TRANSLATE_NOOP("Commands", "&Options"),
                QT_TRANSLATE_NOOP("Commands", "Insert blank options entry."),
                QT_TRANSLATE_NOOP("Commands", "Black options")},
    CommandInfo{ID_INSERT_FLAG_OPTION, ID_TOOL_FLAG_OPTION,
                QT_TRANSLATE_NOOP("Commands", "fla&g / option"),
                QT_TRANSLATE_NOOP("Commands", "Insert blank flag/option modifer."),
                QT_TRANSLATE_NOOP("Commands", "Blank flag/option")},
    CommandInfo{ID_VIEW_OPTIONS, ID_VIEW_OPTIONS, QT_TRANSLATE_NOOP("Commands", "&Options ..."),
                QT_TRANSLATE_NOOP("Commands", "Choose the script font."), ""},
    // Tools bar only
    CommandInfo{ID_GO_TO_LINE, ID_GO_TO_LINE, "", QT_TRANSLATE_NOOP("Commands", "Go to line #"),
                ""},
    CommandInfo{ID_VERIFY, ID_VERIFY, "", QT_TRANSLATE_NOOP("Commands", "Verify the script."),
                QT_TRANSLATE_NOOP("Commands", "Verify")},
    CommandInfo{ID_FORMAT_SCRIPT, ID_FORMAT_SCRIPT, QT_TRANSLATE_NOOP("Commands", "&Format Script"),
                QT_TRANSLATE_NOOP("Commands",
                                  "Lay the script out as the statement templates write statements"),
                QT_TRANSLATE_NOOP("Commands", "Format Script"), QKeySequence::UnknownKey,
                "Ctrl+Shift+I"},
    CommandInfo{ID_COMPLETE_WORD, ID_COMPLETE_WORD, QT_TRANSLATE_NOOP("Commands", "Co&mplete Word"),
                QT_TRANSLATE_NOOP("Commands", "Offer the words that fit at the caret"),
                QT_TRANSLATE_NOOP("Commands", "Complete Word"), QKeySequence::UnknownKey,
                "Ctrl+Space"},
    CommandInfo{
        ID_GO_TO_DEFINITION, ID_GO_TO_DEFINITION,
        QT_TRANSLATE_NOOP("Commands", "Go to &Definition"),
        QT_TRANSLATE_NOOP("Commands", "Go to the statement that defines the class at the caret"),
        QT_TRANSLATE_NOOP("Commands", "Go to Definition"), QKeySequence::UnknownKey, "F12"},
    CommandInfo{
        ID_FIND_REFERENCES, ID_FIND_REFERENCES, QT_TRANSLATE_NOOP("Commands", "Find &References"),
        QT_TRANSLATE_NOOP("Commands", "List the statements that name the class at the caret"),
        QT_TRANSLATE_NOOP("Commands", "Find References"), QKeySequence::UnknownKey, "Shift+F12"},
    CommandInfo{ID_RENAME_CLASS, ID_RENAME_CLASS, QT_TRANSLATE_NOOP("Commands", "Re&name..."),
                QT_TRANSLATE_NOOP(
                    "Commands", "Rename the class at the caret and every statement that names it"),
                QT_TRANSLATE_NOOP("Commands", "Rename"), QKeySequence::UnknownKey, "F2"},
    CommandInfo{ID_QUICK_FIX, ID_QUICK_FIX, QT_TRANSLATE_NOOP("Commands", "&Quick Fix..."),
                QT_TRANSLATE_NOOP("Commands", "Offer the fixes for the error on the caret's line"),
                QT_TRANSLATE_NOOP("Commands", "Quick Fix"), QKeySequence::UnknownKey, "Ctrl+."},
    CommandInfo{ID_RUN_BRANNOCK, ID_RUN_BRANNOCK, "", QT_TRANSLATE_NOOP("Commands", "Run Brannock"),
                QT_TRANSLATE_NOOP("Commands", "Brannock")},
    // Tree bar context menu
    CommandInfo{ID_GO_TO_ENTRY, ID_GO_TO_ENTRY, QT_TRANSLATE_NOOP("Commands", "Go to entry    (G)"),
                QT_TRANSLATE_NOOP("Commands", "Go to the statement of the selected entry."), ""},
    CommandInfo{ID_LOAD_INFO, ID_LOAD_INFO, QT_TRANSLATE_NOOP("Commands", "Load Info    (L)"),
                QT_TRANSLATE_NOOP("Commands",
                                  "Copy the selected entry's name into the Base Class Name field."),
                ""},
    // File
    CommandInfo{ID_FILE_NEW, ID_FILE_NEW, QT_TRANSLATE_NOOP("Commands", "&New"),
                QT_TRANSLATE_NOOP("Commands", "Create a new script"),
                QT_TRANSLATE_NOOP("Commands", "New"), QKeySequence::New},
    CommandInfo{ID_FILE_OPEN, ID_FILE_OPEN, QT_TRANSLATE_NOOP("Commands", "&Open..."),
                QT_TRANSLATE_NOOP("Commands", "Open an existing script"),
                QT_TRANSLATE_NOOP("Commands", "Open"), QKeySequence::Open},
    CommandInfo{ID_FILE_CLOSE, ID_FILE_CLOSE, QT_TRANSLATE_NOOP("Commands", "&Close"),
                QT_TRANSLATE_NOOP("Commands", "Close the active script"),
                QT_TRANSLATE_NOOP("Commands", "Close")},
    CommandInfo{ID_FILE_SAVE, ID_FILE_SAVE, QT_TRANSLATE_NOOP("Commands", "&Save"),
                QT_TRANSLATE_NOOP("Commands", "Save the active script"),
                QT_TRANSLATE_NOOP("Commands", "Save"), QKeySequence::Save},
    CommandInfo{ID_FILE_SAVE_AS, ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("Commands", "Save &As..."),
                QT_TRANSLATE_NOOP("Commands", "Save the active script under a new name"),
                QT_TRANSLATE_NOOP("Commands", "Save As")},
    CommandInfo{ID_FILE_PRINT, ID_FILE_PRINT, QT_TRANSLATE_NOOP("Commands", "&Print..."),
                QT_TRANSLATE_NOOP("Commands", "Print the active script"),
                QT_TRANSLATE_NOOP("Commands", "Print"), QKeySequence::Print},
    CommandInfo{ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_DIRECT, "",
                QT_TRANSLATE_NOOP("Commands", "Print the active script without asking"),
                QT_TRANSLATE_NOOP("Commands", "Print Direct")},
    CommandInfo{ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW,
                QT_TRANSLATE_NOOP("Commands", "Print Pre&view"),
                QT_TRANSLATE_NOOP("Commands", "Show the printed pages"),
                QT_TRANSLATE_NOOP("Commands", "Print Preview")},
    CommandInfo{ID_FILE_PRINT_SETUP, ID_FILE_PRINT_SETUP,
                QT_TRANSLATE_NOOP("Commands", "P&rint Setup..."),
                QT_TRANSLATE_NOOP("Commands", "Change the printer and printing options"),
                QT_TRANSLATE_NOOP("Commands", "Print Setup")},
    CommandInfo{ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("Commands", "Recent File"),
                QT_TRANSLATE_NOOP("Commands", "Open this script"), ""},
    CommandInfo{ID_APP_EXIT, ID_APP_EXIT, QT_TRANSLATE_NOOP("Commands", "E&xit"),
                QT_TRANSLATE_NOOP("Commands", "Quit the application; asks to save scripts"),
                QT_TRANSLATE_NOOP("Commands", "Exit")},
    // Edit
    CommandInfo{ID_EDIT_UNDO, ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Commands", "&Undo"),
                QT_TRANSLATE_NOOP("Commands", "Undo the last action"),
                QT_TRANSLATE_NOOP("Commands", "Undo"), QKeySequence::Undo, "Ctrl+Z; Alt+Backspace"},
    CommandInfo{ID_EDIT_CUT, ID_EDIT_CUT, QT_TRANSLATE_NOOP("Commands", "Cu&t"),
                QT_TRANSLATE_NOOP("Commands", "Cut the selection and put it on the Clipboard"),
                QT_TRANSLATE_NOOP("Commands", "Cut"), QKeySequence::Cut, "Ctrl+X; Shift+Del"},
    CommandInfo{ID_EDIT_COPY, ID_EDIT_COPY, QT_TRANSLATE_NOOP("Commands", "&Copy"),
                QT_TRANSLATE_NOOP("Commands", "Copy the selection and put it on the Clipboard"),
                QT_TRANSLATE_NOOP("Commands", "Copy"), QKeySequence::Copy, "Ctrl+C; Ctrl+Ins"},
    CommandInfo{ID_EDIT_PASTE, ID_EDIT_PASTE, QT_TRANSLATE_NOOP("Commands", "&Paste"),
                QT_TRANSLATE_NOOP("Commands", "Insert the Clipboard contents"),
                QT_TRANSLATE_NOOP("Commands", "Paste"), QKeySequence::Paste, "Ctrl+V; Shift+Ins"},
    CommandInfo{ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_ALL,
                QT_TRANSLATE_NOOP("Commands", "Select A&ll"),
                QT_TRANSLATE_NOOP("Commands", "Select the entire script"),
                QT_TRANSLATE_NOOP("Commands", "Select All"), QKeySequence::SelectAll},
    CommandInfo{ID_EDIT_FIND, ID_EDIT_FIND, QT_TRANSLATE_NOOP("Commands", "&Find..."),
                QT_TRANSLATE_NOOP("Commands", "Find the specified text"),
                QT_TRANSLATE_NOOP("Commands", "Find"), QKeySequence::Find},
    CommandInfo{ID_EDIT_REPEAT, ID_EDIT_REPEAT, QT_TRANSLATE_NOOP("Commands", "F&ind Next"),
                QT_TRANSLATE_NOOP("Commands", "Find the next occurrence of the text"),
                QT_TRANSLATE_NOOP("Commands", "Find Next"), QKeySequence::FindNext, "F3"},
    CommandInfo{ID_EDIT_REPLACE, ID_EDIT_REPLACE, QT_TRANSLATE_NOOP("Commands", "R&eplace"),
                QT_TRANSLATE_NOOP("Commands", "Replace specific text with different text"),
                QT_TRANSLATE_NOOP("Commands", "Replace"), QKeySequence::Replace, "Ctrl+H"},
    // View
    CommandInfo{ID_VIEW_TOOLBAR, ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Commands", "&Toolbar"),
                QT_TRANSLATE_NOOP("Commands", "Show or hide the toolbar"),
                QT_TRANSLATE_NOOP("Commands", "Toggle Toolbar")},
    CommandInfo{ID_VIEW_STATUS_BAR, ID_VIEW_STATUS_BAR,
                QT_TRANSLATE_NOOP("Commands", "&Status Bar"),
                QT_TRANSLATE_NOOP("Commands", "Show or hide the status bar"),
                QT_TRANSLATE_NOOP("Commands", "Toggle Status Bar")},
    CommandInfo{
        ID_VIEW_CHECK_WHILE_TYPING, ID_VIEW_CHECK_WHILE_TYPING,
        QT_TRANSLATE_NOOP("Commands", "Check While &Typing"),
        QT_TRANSLATE_NOOP("Commands",
                          "Check the script whenever typing pauses and mark what the check finds"),
        QT_TRANSLATE_NOOP("Commands", "Check While Typing")},
    // Window
    CommandInfo{ID_WINDOW_NEW, ID_WINDOW_NEW, QT_TRANSLATE_NOOP("Commands", "&New Window"),
                QT_TRANSLATE_NOOP("Commands", "Open another window on the active script"),
                QT_TRANSLATE_NOOP("Commands", "New Window")},
    CommandInfo{ID_WINDOW_CASCADE, ID_WINDOW_CASCADE, QT_TRANSLATE_NOOP("Commands", "&Cascade"),
                QT_TRANSLATE_NOOP("Commands", "Arrange the windows so that they overlap"),
                QT_TRANSLATE_NOOP("Commands", "Cascade Windows")},
    CommandInfo{ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_HORZ, QT_TRANSLATE_NOOP("Commands", "&Tile"),
                QT_TRANSLATE_NOOP("Commands", "Arrange the windows side by side"),
                QT_TRANSLATE_NOOP("Commands", "Tile Windows")},
    CommandInfo{ID_WINDOW_ARRANGE, ID_WINDOW_ARRANGE,
                QT_TRANSLATE_NOOP("Commands", "&Arrange Icons"),
                QT_TRANSLATE_NOOP("Commands", "Arrange the minimised windows along the bottom"),
                QT_TRANSLATE_NOOP("Commands", "Arrange Icons")},
    // Help
    CommandInfo{ID_HELP_FINDER, ID_HELP_FINDER, QT_TRANSLATE_NOOP("Commands", "&Help Topics"),
                QT_TRANSLATE_NOOP("Commands", "Open the Varnel help"),
                QT_TRANSLATE_NOOP("Commands", "Help Topics")},
    CommandInfo{ID_HELP, ID_HELP, QT_TRANSLATE_NOOP("Commands", "&Help"),
                QT_TRANSLATE_NOOP("Commands", "Open the Varnel help"),
                QT_TRANSLATE_NOOP("Commands", "Help"), QKeySequence::HelpContents},
    CommandInfo{
        ID_CONTEXT_HELP, ID_CONTEXT_HELP, QT_TRANSLATE_NOOP("Commands", "What's &This?"),
        QT_TRANSLATE_NOOP("Commands", "Show help for a button, menu or window you click on"),
        QT_TRANSLATE_NOOP("Commands", "Help"), QKeySequence::WhatsThis},
    CommandInfo{ID_APP_ABOUT, ID_APP_ABOUT, QT_TRANSLATE_NOOP("Commands", "&About Varnel..."),
                QT_TRANSLATE_NOOP("Commands", "Show program information and version"),
                QT_TRANSLATE_NOOP("Commands", "About")},
};

// Looks a table text up in the installed translators; where none has it, Qt gives back the source
// text itself. The QT_TRANSLATE_NOOP marks in the table translate nothing: they only let Qt's
// lupdate tool collect the literals. That is why the translating happens here, at run time, and
// why a reworded English text loses its translation until the translation files follow.
QString Translated(const char* text) {
    // kCommandTextContext has to spell the context written in the marks, "Commands"; under another
    // one the lookup would miss the collected translations and the texts would stay in English.
    return QCoreApplication::translate(kCommandTextContext, text);
}

} // namespace

// The text keeps its "&": Qt menus take the letter after it as the mnemonic, so "Cu&t" answers to
// T. A translation carries its own "&" and can mark another letter. Code that shows a caption
// outside menus and buttons has to take the mark out. The result is empty for commands without a
// caption, such as ID_VERIFY and ID_FILE_PRINT_DIRECT.
QString CommandInfo::Caption() const {
    return Translated(caption);
}

// Unlike the caption and the tooltip, the prompt is filled in for every entry of the table, so it
// is the one text that can be counted on to describe a command; a new entry should keep to that.
QString CommandInfo::Prompt() const {
    return Translated(prompt);
}

// Can be empty, as for ID_VIEW_OPTIONS and ID_LOAD_INFO; a QAction given an empty tooltip shows
// one made from its own text. Tooltips do not identify a command: ID_HELP and ID_CONTEXT_HELP both
// say "Help".
QString CommandInfo::ToolTip() const {
    return Translated(tooltip);
}

// Joins the command's own keys with the desktop's keys for the same action: own keys first, in the
// order of the table text, then each standard key that is not in the list yet. The order matters
// because Qt treats the first shortcut of an action as its primary one. For ID_EDIT_REPEAT the
// table has F3; on a desktop whose Find Next keys are Ctrl+G and F3, the result is F3, Ctrl+G. A
// command with neither kind of key gets an empty list.
QList<QKeySequence> CommandInfo::Shortcuts() const {
    QList<QKeySequence> shortcuts;
    // The text may be empty but not null, since its first character is read here. The list form
    // splits at a semicolon followed by a space, so "Ctrl+X; Shift+Del" gives two separate
    // shortcuts; a comma would make one shortcut of keys pressed one after the other. PortableText
    // reads names such as Ctrl and Del the same way in every interface language.
    if (*keys)
        shortcuts =
            QKeySequence::listFromString(QString::fromLatin1(keys), QKeySequence::PortableText);
    // The platform supplies these keys, so the result can differ between desktops. UnknownKey has
    // none: ID_QUICK_FIX ends up with its own Ctrl+. alone. ID_FILE_SAVE, which lists no keys in
    // the table, takes its shortcuts from this loop.
    for (const QKeySequence& standard : QKeySequence::keyBindings(standardKey)) {
        // Without this test Ctrl+Z would stand twice in the list of ID_EDIT_UNDO wherever the
        // desktop uses it too. Only standard keys are tested; a key repeated within a table text
        // stays repeated.
        if (!shortcuts.contains(standard))
            shortcuts.append(standard);
    }
    return shortcuts;
}

// Finds the entry by the command's id or by the id of its toolbar twin, so ID_TOOL_ENTITY and
// ID_INSERT_ENTITY give the same entry, whose id is ID_INSERT_ENTITY whichever was asked for. The
// search stops at the first match, so an id used in two entries would get the earlier one's texts.
// The reference points into the constant table and stays valid for the whole run.
const CommandInfo& Command(CommandId id) {
    const auto entry =
        std::find_if(kCommands.begin(), kCommands.end(), [id](const CommandInfo& info) {
            // Entries without a separate toolbar id repeat the command's id as the twin, so the
            // second test adds nothing for them.
            return info.id == id || info.toolbarTwin == id;
        });
    // end() lies past the last entry and must not be dereferenced. Unlike an assert, abort also
    // stops release builds, so a command has to be in the table before code asks for it. Among the
    // recent files, for example, only ID_FILE_MRU_FILE1 has an entry.
    if (entry == kCommands.end())
        std::abort(); // a command without texts is a programming error
    return *entry;
}

// The entries come in table order, grouped by menu and not sorted by id. The span copies nothing
// and views storage that lasts for the whole run, so it may be kept. A command appears once, with
// its toolbar twin inside the entry, so code that needs every id has to read both members.
std::span<const CommandInfo> Commands() {
    return kCommands;
}
