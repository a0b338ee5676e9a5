#include "shell/VarnelApp.h"

#include "platform/DesktopApplication.h"
#include "platform/DesktopIntegration.h"
#include "platform/SplashWnd.h"
#include "resources/Version.h"
#include "shell/MainFrame.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>

CVarnelApp::CVarnelApp(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName(QStringLiteral("Kestrel Forge"));
    setApplicationName(QStringLiteral("Varnel"));
    setApplicationVersion(QStringLiteral(VARNEL_VERSION));
    setWindowIcon(QIcon(QStringLiteral(":/icons/hicolor/48x48/apps/varnel.png")));
}

CVarnelApp::~CVarnelApp() {
    delete m_pMainFrame;
}

namespace {

// The start-up flags of the desktop's object activation, which name no file.
bool IsActivationFlag(const QString& argument) {
    for (const char* flag : {"/Embedding", "/Automation"})
        if (argument.compare(QLatin1String(flag), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QStringList CVarnelApp::FilesToOpen(const QStringList& arguments) {
    const qsizetype shellOpen = arguments.indexOf(QLatin1String(kShellOpenFlag));
    QStringList named;
    if (shellOpen >= 0) {
        named = arguments.mid(shellOpen + 1);
    } else {
        bool options = true;
        for (const QString& argument : arguments.mid(1)) {
            if (options && argument == QLatin1String("--"))
                options = false;
            else if (!options || !(argument.startsWith(u'-') || IsActivationFlag(argument)))
                named.append(argument);
        }
    }
    QStringList files;
    for (const QString& file : named)
        files.append(QFileInfo(file).absoluteFilePath());
    return files;
}

bool CVarnelApp::InitInstance() {
    const QStringList arguments = QCoreApplication::arguments();
    const QStringList files = FilesToOpen(arguments);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    m_pDesktopApplication = new DesktopApplication(this);
    if (m_pDesktopApplication->Register(bus)) {
        // Requests arrive from the event loop, once the main window exists.
        connect(m_pDesktopApplication, &DesktopApplication::openRequested, this,
                [this](const QStringList& files) { OpenFilesFromShell(m_pMainFrame, files); });
        connect(m_pDesktopApplication, &DesktopApplication::activateRequested, this,
                [this] { OpenFilesFromShell(m_pMainFrame, {}); });
    } else {
        delete m_pDesktopApplication;
        m_pDesktopApplication = nullptr;
        if (!files.isEmpty() && DesktopApplication::SendToRunningEditor(bus, files))
            return false; // the editor of this session opens them
    }

    CSplashWnd::EnableSplash(SplashAllowedByCommandLine(arguments));
    m_pMainFrame = new CMainFrame;
    RegisterDesktopIntegration(QCoreApplication::applicationFilePath());

    m_pMainFrame->show();
    if (!files.isEmpty())
        OpenFilesFromShell(m_pMainFrame, files);
    // Shown after the main window, so that it stands in front of it on every desktop.
    CSplashWnd::ShowSplash(m_pMainFrame);
    return true;
}

void CVarnelApp::OpenFilesFromShell(CMainFrame* frame, const QStringList& files) {
    if (frame == nullptr)
        return;
    for (const QString& file : files)
        frame->OpenDocumentFile(file);
    frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
    frame->raise();
    frame->activateWindow();
}
