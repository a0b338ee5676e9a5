// A Varnel that types into the script named on its command line and prints "kept" once the
// recovery copy holds what it typed. The recovery test then kills it, as a crash would.
#include "tests/gui/RecoveryChild.h"
#include "editor/VarnelView.h"
#include "files/RecoveryCopy.h"
#include "files/RecoveryFolder.h"
#include "shell/MainFrame.h"
#include "shell/VarnelApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>

namespace {

// Key presses with the text of each character, as a keyboard of any layout sends them.
void Type(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        const bool lineEnd = character == u'\n';
        const int key = lineEnd ? int{Qt::Key_Return} : int{character.toUpper().unicode()};
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        lineEnd ? QStringLiteral("\r") : QString(character));
        QApplication::sendEvent(widget, &press);
    }
}

bool CopyHoldsTheTypedText() {
    const QDir folder(QFile::decodeName(RecoveryFolder::DefaultFolder().c_str()));
    for (const QString& name : folder.entryList({QStringLiteral("*.copy")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        const RecoveryCopy copy =
            RecoveryCopy::Parse(std::string_view(bytes.constData(), bytes.size()));
        if (copy.state == RecoveryCopy::State::Whole &&
            copy.bytes.find("typed, then lost") != std::string::npos)
            return true;
    }
    return false;
}

void SayKeptWhenWritten() {
    if (!CopyHoldsTheTypedText()) {
        QTimer::singleShot(50, SayKeptWhenWritten);
        return;
    }
    std::puts("kept");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    CVarnelApp app(argc, argv);
    if (!app.InitInstance())
        return 1;
    QTimer::singleShot(0, [&app] {
        CVarnelView* view = app.MainFrame()->ActiveView();
        if (view == nullptr) {
            std::puts("no script window");
            std::fflush(stdout);
            return;
        }
        Type(view, kChildTypes);
        SayKeptWhenWritten();
    });
    return app.exec();
}
