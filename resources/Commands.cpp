#include "resources/Commands.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The one table of command texts. Captions carry their shortcut after a tab, as shown in
// the menus; prompts and tooltips are what the status bar and tooltips show.
constexpr std::array kCommands = {
    // Script menu and context menu
    CommandInfo{ID_ENTITY_WIZARD, ID_TOOL_ENTITY_WIZARD, "Entity Wi&zard...",
                "Automated Entity Wizard", "Entity Wizard"},
    CommandInfo{ID_MODIFIER_WIZARD, ID_TOOL_MODIFIER_WIZARD, "&Modifier Wizard...",
                "Automated Modifer Wizard", ""},
    CommandInfo{ID_INSERT_ENTITY, ID_TOOL_ENTITY, "&Entity", "Insert blank entity entry.",
                "Blank entity"},
    CommandInfo{ID_INSERT_CLASS, ID_TOOL_CLASS, "&Class", "Insert black class entry.",
                "Blank class"},
    CommandInfo{ID_INSERT_GLOBAL, ID_TOOL_GLOBAL, "&Global", "Insert blank global entry.",
                "Blank global"},
    CommandInfo{ID_INSERT_NAME, ID_TOOL_NAME, "&Name", "Insert blank name entry.", "Blank name"},
    CommandInfo{ID_INSERT_ATTRIBUTE, ID_TOOL_ATTRIBUTE, "&Attribute",
                "Insert blank attribute modifier.", "Blank attribute"},
    CommandInfo{ID_INSERT_KEY, ID_TOOL_KEY, "&Key", "Insert blank key modifier.", "Blank key"},
    CommandInfo{ID_INSERT_FLAGS, ID_TOOL_FLAGS, "&Flags", "Insert blank flag entry.",
                "Insert flags"},
    CommandInfo{ID_INSERT_OPTIONS, ID_TOOL_OPTIONS, "&Options", "Insert blank options entry.",
                "Black options"},
    CommandInfo{ID_INSERT_FLAG_OPTION, ID_TOOL_FLAG_OPTION, "fla&g / option",
                "Insert blank flag/option modifer.", "Blank flag/option"},
    CommandInfo{ID_VIEW_OPTIONS, ID_VIEW_OPTIONS, "&Options ...", "Choose the script font.", ""},
    // Tools bar only
    CommandInfo{ID_GO_TO_LINE, ID_GO_TO_LINE, "", "Go to line #", ""},
    CommandInfo{ID_VERIFY, ID_VERIFY, "", "Verify the script.", "Verify"},
    CommandInfo{ID_RUN_BRANNOCK, ID_RUN_BRANNOCK, "", "Run Brannock", "Brannock"},
    // Tree bar context menu
    CommandInfo{ID_GO_TO_ENTRY, ID_GO_TO_ENTRY, "Go to entry    (G)",
                "Go to the statement of the selected entry.", ""},
    CommandInfo{ID_LOAD_INFO, ID_LOAD_INFO, "Load Info    (L)",
                "Copy the selected entry's name into the Base Class Name field.", ""},
    // File
    CommandInfo{ID_FILE_NEW, ID_FILE_NEW, "&New\tCtrl+N", "Create a new script", "New"},
    CommandInfo{ID_FILE_OPEN, ID_FILE_OPEN, "&Open...\tCtrl+O", "Open an existing script", "Open"},
    CommandInfo{ID_FILE_CLOSE, ID_FILE_CLOSE, "&Close", "Close the active script", "Close"},
    CommandInfo{ID_FILE_SAVE, ID_FILE_SAVE, "&Save\tCtrl+S", "Save the active script", "Save"},
    CommandInfo{ID_FILE_SAVE_AS, ID_FILE_SAVE_AS, "Save &As...",
                "Save the active script under a new name", "Save As"},
    CommandInfo{ID_FILE_PRINT, ID_FILE_PRINT, "&Print...\tCtrl+P", "Print the active script",
                "Print"},
    CommandInfo{ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_DIRECT, "",
                "Print the active script without asking", "Print Direct"},
    CommandInfo{ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW, "Print Pre&view",
                "Show the printed pages", "Print Preview"},
    CommandInfo{ID_FILE_PRINT_SETUP, ID_FILE_PRINT_SETUP, "P&rint Setup...",
                "Change the printer and printing options", "Print Setup"},
    CommandInfo{ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1, "Recent File", "Open this script", ""},
    CommandInfo{ID_APP_EXIT, ID_APP_EXIT, "E&xit", "Quit the application; asks to save scripts",
                "Exit"},
    // Edit
    CommandInfo{ID_EDIT_UNDO, ID_EDIT_UNDO, "&Undo\tCtrl+Z", "Undo the last action", "Undo"},
    CommandInfo{ID_EDIT_CUT, ID_EDIT_CUT, "Cu&t\tCtrl+X",
                "Cut the selection and put it on the Clipboard", "Cut"},
    CommandInfo{ID_EDIT_COPY, ID_EDIT_COPY, "&Copy\tCtrl+C",
                "Copy the selection and put it on the Clipboard", "Copy"},
    CommandInfo{ID_EDIT_PASTE, ID_EDIT_PASTE, "&Paste\tCtrl+V", "Insert the Clipboard contents",
                "Paste"},
    CommandInfo{ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_ALL, "Select A&ll\tCtrl+A",
                "Select the entire script", "Select All"},
    CommandInfo{ID_EDIT_FIND, ID_EDIT_FIND, "&Find...\tCtrl+F", "Find the specified text", "Find"},
    CommandInfo{ID_EDIT_REPEAT, ID_EDIT_REPEAT, "F&ind Next\tF3",
                "Find the next occurrence of the text", "Find Next"},
    CommandInfo{ID_EDIT_REPLACE, ID_EDIT_REPLACE, "R&eplace\tCtrl+H",
                "Replace specific text with different text", "Replace"},
    // View
    CommandInfo{ID_VIEW_TOOLBAR, ID_VIEW_TOOLBAR, "&Toolbar", "Show or hide the toolbar",
                "Toggle Toolbar"},
    CommandInfo{ID_VIEW_STATUS_BAR, ID_VIEW_STATUS_BAR, "&Status Bar",
                "Show or hide the status bar", "Toggle Status Bar"},
    CommandInfo{ID_VIEW_CHECK_WHILE_TYPING, ID_VIEW_CHECK_WHILE_TYPING, "Check While &Typing",
                "Check the script whenever typing pauses and mark what the check finds",
                "Check While Typing"},
    // Window
    CommandInfo{ID_WINDOW_NEW, ID_WINDOW_NEW, "&New Window",
                "Open another window on the active script", "New Window"},
    CommandInfo{ID_WINDOW_CASCADE, ID_WINDOW_CASCADE, "&Cascade",
                "Arrange the windows so that they overlap", "Cascade Windows"},
    CommandInfo{ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_HORZ, "&Tile",
                "Arrange the windows side by side", "Tile Windows"},
    CommandInfo{ID_WINDOW_ARRANGE, ID_WINDOW_ARRANGE, "&Arrange Icons",
                "Arrange the minimised windows along the bottom", "Arrange Icons"},
    // Help
    CommandInfo{ID_HELP_FINDER, ID_HELP_FINDER, "&Help Topics", "Open the Varnel help",
                "Help Topics"},
    CommandInfo{ID_HELP, ID_HELP, "&Help\tF1", "Open the Varnel help", "Help"},
    CommandInfo{ID_CONTEXT_HELP, ID_CONTEXT_HELP, "What's &This?\tShift+F1",
                "Show help for a button, menu or window you click on", "Help"},
    CommandInfo{ID_APP_ABOUT, ID_APP_ABOUT, "&About Varnel...",
                "Show program information and version", "About"},
};

} // namespace

const CommandInfo& Command(CommandId id) {
    const auto entry =
        std::find_if(kCommands.begin(), kCommands.end(), [id](const CommandInfo& info) {
            return info.id == id || info.toolbarTwin == id;
        });
    if (entry == kCommands.end())
        std::abort(); // a command without texts is a programming error
    return *entry;
}
