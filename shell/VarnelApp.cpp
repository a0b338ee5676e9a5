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

QStringList CVarnelApp::ShellOpenFiles(const QStringList& arguments) {
    const qsizetype flag = arguments.indexOf(QLatin1String(kShellOpenFlag));
    if (flag < 0)
        return {};
    QStringList files;
    for (const QString& argument : arguments.mid(flag + 1))
        files.append(QFileInfo(argument).absoluteFilePath());
    return files;
}

bool CVarnelApp::InitInstance() {
    const QStringList arguments = QCoreApplication::arguments();
    const QStringList shellFiles = ShellOpenFiles(arguments);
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
        if (!shellFiles.isEmpty() && DesktopApplication::SendToRunningEditor(bus, shellFiles))
            return false; // the editor of this session opens them
    }

    CSplashWnd::EnableSplash(SplashAllowedByCommandLine(arguments));
    m_pMainFrame = new CMainFrame;
    RegisterDesktopIntegration(QCoreApplication::applicationFilePath());

    // A script named on the plain command line is not opened: only the desktop's open
    // requests open files at start.
    m_pMainFrame->show();
    if (!shellFiles.isEmpty())
        OpenFilesFromShell(m_pMainFrame, shellFiles);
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
