#pragma once

#include "resources/Commands.h"

#include <QMap>
#include <QObject>

class QAction;

// One QAction per command of the command table, with its text, key, status-bar prompt and
// tooltip. The menus, the toolbars and the script view's context menu show these same
// actions, so a command looks and behaves alike wherever it is offered. Either identifier of
// a command finds its action.
class CommandActions : public QObject {
    Q_OBJECT
public:
    explicit CommandActions(QObject* parent);

    QAction* Action(CommandId id) const { return m_actions.value(id); }

private:
    QAction* MakeAction(const CommandInfo& info);

    QMap<int, QAction*> m_actions;
};
