#pragma once

#include <QObject>

class CVarnelView;
class QPrinter;
class QWidget;

// File > Print, Print Preview and Print Setup. One printer serves the whole run, so that
// Print Setup's choices last until the program ends.
class PrintCommands : public QObject {
    Q_OBJECT
public:
    explicit PrintCommands(QWidget* dialogParent);
    ~PrintCommands() override;

    QPrinter* Printer();
    // Prints the view's script under `title`, after the print dialog when `withDialog`.
    void Print(CVarnelView* view, const QString& title, bool withDialog);
    // Print Preview keeps the number of pages shown, one or two, between runs.
    void Preview(CVarnelView* view);
    void Setup();

private:
    QWidget* m_dialogParent;
    QPrinter* m_printer = nullptr;
};
