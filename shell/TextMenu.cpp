/*
 * Clears the icon and its column width after QMenu fills in an item's style option.
 */
#include "shell/TextMenu.h"

#include <QStyleOptionMenuItem>

TextMenu::TextMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}

void TextMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    option->icon = QIcon();
    option->maxIconWidth = 0;
}
