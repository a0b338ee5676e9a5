#pragma once

#include <QMenu>

// A menu that shows its items as text only, though their actions carry the images of their
// toolbar buttons. Hiding an action's image in menus is not enough: Qt still keeps a column
// free for it, and the menu grows wider than its texts need.
class TextMenu : public QMenu {
    Q_OBJECT
public:
    TextMenu(const QString& title, QWidget* parent);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};
