#pragma once

#include "editor/VarnelDoc.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A shown main window with settings of its own, and a folder for the scripts a test writes.
// Its windows are closed without asking to save.
struct MainFrameFixture : testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;

    void SetUp() override {
        QSettings().clear();
        frame = std::make_unique<CMainFrame>();
        frame->show();
    }
    void TearDown() override {
        for (CChildFrame* child : frame->Frames())
            child->GetDocument()->SetModifiedFlag(false);
        frame.reset();
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};
