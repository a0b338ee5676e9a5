#include "shell/CommandActions.h"

#include <QAction>

CommandActions::CommandActions(QObject* parent) : QObject(parent) {
    for (const CommandInfo& info : Commands()) {
        QAction* action = MakeAction(info);
        m_actions.insert(info.id, action);
        m_actions.insert(info.toolbarTwin, action);
    }
}

// An empty tooltip is left unset: Qt then derives one from the text, which the toolbars
// suppress for commands that have none (see CMainFrame::AddToolButton).
QAction* CommandActions::MakeAction(const CommandInfo& info) {
    auto* action = new QAction(info.Caption(), this);
    action->setShortcuts(info.Shortcuts());
    action->setStatusTip(info.Prompt());
    action->setWhatsThis(info.Prompt());
    if (*info.tooltip)
        action->setToolTip(info.ToolTip());
    action->setData(info.id);
    return action;
}
