#pragma once

#include <QStringList>

class QWidget;

// The controls below `root` (shown, or to be shown with it) that a screen reader would
// announce without a name: every widget that takes the keyboard focus, and every button,
// field, list, tree, scroll bar, menu bar, tool bar or status bar. Each as "Class (object
// name, role N)", for the failure message.
QStringList ControlsWithoutAccessibleName(QWidget* root);
