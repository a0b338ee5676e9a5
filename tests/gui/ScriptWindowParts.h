#pragma once

#include "browser/TreeDialogBar.h"
#include "editor/ConsoleView.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"

#include <QFile>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

// The three parts of a script window, put together as the child frame does: the tree bar
// 200 pixels wide at the left, the view above a console 100 pixels high at the right.
struct ScriptWindowParts {
    CVarnelDoc document;
    QWidget window;
    CTreeDialogBar* bar = new CTreeDialogBar(&window);
    CConsoleView* console = new CConsoleView(&window);
    CVarnelView* view = nullptr;
    QString lineText; // what the view last put in the line pane

    explicit ScriptWindowParts(QSize size) {
        bar->InitTree();
        view = new CVarnelView(&document, bar, console, &window);
        QObject::connect(view, &CVarnelView::statusLineText,
                         [this](const QString& text) { lineText = text; });
        const int side = 200;
        const int consoleHeight = 100;
        bar->setGeometry(0, 0, side, size.height());
        view->setGeometry(side, 0, size.width() - side, size.height() - consoleHeight);
        console->setGeometry(side, size.height() - consoleHeight, size.width() - side,
                             consoleHeight);
        window.resize(size);
    }

    // Opens `path` and shows the window, as the frame does for a script it opens.
    bool OpenAndShow(const QString& path) {
        QString error;
        if (!document.OnOpenDocument(path, &error))
            return false;
        window.show();
        view->OnInitialUpdate();
        return true;
    }
};

// A test that writes the scripts it opens into a folder of its own.
struct ScriptFileTest : testing::Test {
    QTemporaryDir dir;
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }
};
