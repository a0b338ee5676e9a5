#pragma once

#include <QKeySequence>
#include <QString>

#include <span>

// Command identifiers of the menus, toolbars and context menus, and their texts.
// Most script commands have two identifiers: one for the menus and one for the Tools bar.
// Both name the same command, which has one entry below and one action in the main window.
enum CommandId : int {
    // Script commands: menus
    ID_ENTITY_WIZARD = 32771,
    ID_INSERT_ENTITY = 32774,
    ID_INSERT_CLASS = 32775,
    ID_INSERT_GLOBAL = 32776,
    ID_INSERT_NAME = 32777,
    ID_INSERT_ATTRIBUTE = 32778,
    ID_INSERT_KEY = 32779,
    ID_INSERT_FLAGS = 32780,
    ID_INSERT_OPTIONS = 32781,
    ID_MODIFIER_WIZARD = 32782,
    ID_INSERT_FLAG_OPTION = 32793,
    // Script commands: Tools bar
    ID_TOOL_ENTITY_WIZARD = 32783,
    ID_TOOL_MODIFIER_WIZARD = 32784,
    ID_TOOL_ENTITY = 32785,
    ID_TOOL_CLASS = 32786,
    ID_TOOL_GLOBAL = 32787,
    ID_TOOL_NAME = 32788,
    ID_TOOL_ATTRIBUTE = 32789,
    ID_TOOL_KEY = 32790,
    ID_TOOL_FLAGS = 32791,
    ID_TOOL_OPTIONS = 32792,
    ID_TOOL_FLAG_OPTION = 32794,
    ID_VERIFY = 32795,
    ID_VIEW_OPTIONS = 32796,
    ID_RUN_BRANNOCK = 32798,
    ID_GO_TO_ENTRY = 32799,
    ID_LOAD_INFO = 32800,
    ID_GO_TO_LINE = 32801,
    // Standard commands
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_FIND = 57636,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_REPEAT = 57640,
    ID_EDIT_REPLACE = 57641,
    ID_EDIT_SELECT_ALL = 57642,
    ID_EDIT_UNDO = 57643,
    ID_WINDOW_NEW = 57648,
    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_VIEW_CHECK_WHILE_TYPING = 32802,
    ID_FORMAT_SCRIPT = 32803,
    ID_GO_TO_DEFINITION = 32804,
    ID_FIND_REFERENCES = 32805,
    ID_RENAME_CLASS = 32806,
    ID_QUICK_FIX = 32807,
    ID_COMPLETE_WORD = 32808,
};

// The translation context of the command texts.
inline constexpr const char* kCommandTextContext = "Commands";

// One command: its identifiers, its texts (in English, as written in the table) and its key.
struct CommandInfo {
    CommandId id;
    CommandId toolbarTwin; // the Tools bar's identifier of the same command, or `id`
    const char* caption;   // menu caption with its & mnemonic; empty for toolbar-only commands
    const char* prompt;    // status-bar prompt
    const char* tooltip;   // empty: the command shows no tooltip
    // The kind of command whose standard keys on this platform run it; UnknownKey for none.
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
    // The command's own keys in portable text, separated by "; ", where the platform's
    // standard keys may lack them or differ; the first is the one the menus show.
    const char* keys = "";

    // The texts in the user's language.
    QString Caption() const;
    QString Prompt() const;
    QString ToolTip() const;
    // The command's own keys, then the platform's standard keys that they do not name.
    QList<QKeySequence> Shortcuts() const;
};

// The texts of `id`, which may be a menu or a Tools bar identifier; the entry's `id` is the
// menu's identifier of the command. Every identifier above has an entry.
const CommandInfo& Command(CommandId id);

// Every command, once.
std::span<const CommandInfo> Commands();
