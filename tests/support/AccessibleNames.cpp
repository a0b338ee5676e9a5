/*
 * Searches a widget tree for controls that a user can operate but whose accessible name is blank,
 * and describes each one for a failure message. A role list catches controls that refuse the
 * keyboard focus.
 */
#include "tests/support/AccessibleNames.h"

#include <QAccessible>
#include <QList>
#include <QWidget>

namespace {

// Extend this list when a new kind of control should need a name even without focus.
bool ActsOnInput(QAccessible::Role role) {
    static const QList<QAccessible::Role> roles = {
        QAccessible::PushButton, QAccessible::CheckBox,     QAccessible::RadioButton,
        QAccessible::ComboBox,   QAccessible::SpinBox,      QAccessible::Slider,
        QAccessible::ScrollBar,  QAccessible::EditableText, QAccessible::List,
        QAccessible::Tree,       QAccessible::Table,        QAccessible::ButtonMenu,
        QAccessible::MenuBar,    QAccessible::ToolBar,      QAccessible::StatusBar};
    return roles.contains(role);
}

} // namespace

QStringList ControlsWithoutAccessibleName(QWidget* root) {
    QStringList unnamed;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        // Visibility is asked relative to the root, so the answer does not depend on the root
        // being shown already.
        if (!accessible || !widget->isVisibleTo(root))
            continue;
        // Either condition is enough; a name of spaces alone counts as missing.
        const bool takesFocus = widget->focusPolicy() != Qt::NoFocus;
        if ((takesFocus || ActsOnInput(accessible->role())) &&
            accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 (%2, role %3)")
                           .arg(QString::fromLatin1(widget->metaObject()->className()),
                                widget->objectName())
                           .arg(accessible->role());
    }
    return unnamed;
}
