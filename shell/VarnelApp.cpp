#include "shell/VarnelApp.h"

#include "resources/Version.h"
#include "shell/MainFrame.h"
#include "shell/platform/DesktopIntegration.h"
#include "shell/platform/OpenRequests.h"
#include "shell/platform/SplashWnd.h"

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
    if (!shellFiles.isEmpty() && SendOpenRequest(shellFiles))
        return false; // the running instance opens them

    CSplashWnd::EnableSplash(SplashAllowedByCommandLine(arguments));
    m_pMainFrame = new CMainFrame;

    RegisterDesktopIntegration(QCoreApplication::applicationFilePath());
    m_pOpenRequests = new OpenRequestServer(this);
    connect(m_pOpenRequests, &OpenRequestServer::openRequested, this,
            &CVarnelApp::OpenFilesFromShell);
    m_pOpenRequests->listen();

    // A script named on the plain command line is not opened: only the desktop's open
    // requests open files at start.
    m_pMainFrame->show();
    if (!shellFiles.isEmpty())
        OpenFilesFromShell(shellFiles);
    // Shown after the main window, so that it stands in front of it on every desktop.
    CSplashWnd::ShowSplash(m_pMainFrame);
    return true;
}

void CVarnelApp::OpenFilesFromShell(const QStringList& files) {
    for (const QString& file : files)
        m_pMainFrame->OpenDocumentFile(file);
    m_pMainFrame->setWindowState(m_pMainFrame->windowState() & ~Qt::WindowMinimized);
    m_pMainFrame->raise();
    m_pMainFrame->activateWindow();
}
