#pragma once

#include "editor/VarnelDoc.h"

#include <QFrame>

class QLabel;
class QPushButton;

// The bar above a script's text that says what became of its file on disk: changed by
// another program while the script had unsaved edits, or deleted or moved away. It shows
// while the document's notice says so, in every window on the document, and asks nothing
// modal: the user goes on typing and answers when they choose.
class CDiskChangeBar : public QFrame {
    Q_OBJECT
public:
    explicit CDiskChangeBar(CVarnelDoc* document, QWidget* parent = nullptr);

    QLabel* Text() const { return m_text; }
    QPushButton* ReloadButton() const { return m_reload; }
    QPushButton* KeepButton() const { return m_keep; }

signals:
    // "Reload (your edits are lost)"
    void reloadRequested(CVarnelDoc* document);
    // "Keep your version"
    void keepRequested(CVarnelDoc* document);

private:
    void Show(CVarnelDoc::DiskNotice notice);

    CVarnelDoc* m_document;
    QLabel* m_text;
    QPushButton* m_reload;
    QPushButton* m_keep;
};
