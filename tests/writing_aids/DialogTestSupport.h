#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QDialog;
class QListWidget;
class QWidget;

// Shows `window` and waits until it is active, so that focus moves can be observed.
// Returns false when the platform never activated it.
bool ShowActive(QWidget* window);

// Clicks the row's item the way a user does.
void ClickRow(QListWidget* list, int row);

QStringList ItemTexts(const QListWidget* list);

// Object names of the children of `dialog` named `prefix`1..4 that are not hidden.
QStringList ShownWithPrefix(const QDialog* dialog, const QString& prefix);

// Closes the next message box with OK from inside its own event loop and keeps its text.
// Arm it right before the action that should show the box.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer();
    ~MessageBoxAnswerer();
    QString Text() const { return *m_pText; }

private:
    std::shared_ptr<QString> m_pText;
};
