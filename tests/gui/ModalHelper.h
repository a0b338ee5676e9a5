#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

// Runs `handle` on the next modal window that opens (a dialog or message box), from the
// event loop that the modal window runs. `handle` must close the window.
inline void OnNextModal(std::function<void(QWidget*)> handle) {
    auto poll = std::make_shared<std::function<void(int)>>();
    // The poll knows itself weakly; the timer of its next turn holds it.
    *poll = [handle, self = std::weak_ptr(poll)](int attemptsLeft) {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            handle(modal);
            return;
        }
        if (attemptsLeft > 0)
            QTimer::singleShot(10,
                               [next = self.lock(), attemptsLeft] { (*next)(attemptsLeft - 1); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(500); });
}

// The text and title of the next message box, which is then closed.
struct SeenBox {
    QString title;
    QString text;
    QString detail; // the informative text under the text
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool seen = false;
};

inline std::shared_ptr<SeenBox>
CloseNextMessageBox(QMessageBox::StandardButton button = QMessageBox::Ok) {
    auto seen = std::make_shared<SeenBox>();
    OnNextModal([seen, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            modal->close();
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->detail = box->informativeText();
        seen->icon = box->icon();
        seen->seen = true;
        if (QAbstractButton* chosen = box->button(button))
            chosen->click();
        else
            box->close();
    });
    return seen;
}
