#include "tests/writing_aids/DialogTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

bool ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void ClickRow(QListWidget* list, int row) {
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

QStringList ItemTexts(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QStringList ShownWithPrefix(const QDialog* dialog, const QString& prefix) {
    QStringList names;
    for (int i = 1; i <= 4; ++i) {
        const QString name = prefix + QString::number(i);
        const auto* widget = dialog->findChild<QWidget*>(name);
        if (widget && !widget->isHidden())
            names << name;
    }
    return names;
}

namespace {

QMessageBox* VisibleMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

MessageBoxAnswerer::MessageBoxAnswerer() : m_pText(std::make_shared<QString>()) {
    // The timer fires inside the box's own event loop, once the box is up.
    QTimer::singleShot(0, [text = m_pText] {
        if (QMessageBox* box = VisibleMessageBox()) {
            *text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
}

// A timer left over from an action that showed no box must not answer a later test's box.
MessageBoxAnswerer::~MessageBoxAnswerer() {
    QCoreApplication::processEvents();
}
