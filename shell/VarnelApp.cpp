/*
 * Starts the program and routes files to its main window. InitInstance reads the command line,
 * then either serves the session's open requests or tries to hand its files to the editor that
 * does; if it goes on, it builds the window, offers recovery and opens the files. Files from the
 * command line and from D-Bus both go through OpenFilesFromShell.
 */
#include "shell/VarnelApp.h"

#include "editor/RecoveryStore.h"
#include "files/PosixFileSystem.h"
#include "files/RecoveryFolder.h"
#include "platform/DesktopApplication.h"
#include "platform/DesktopIntegration.h"
#include "platform/SplashWnd.h"
#include "resources/Version.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/RecoveryOffer.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>

CVarnelApp::CVarnelApp(int& argc, char** argv) : QApplication(argc, argv) {
    // A default-constructed QSettings finds its storage by the organization and application names,
    // so they are set before any such object is made.
    setOrganizationName(QStringLiteral("Kestrel Forge"));
    setApplicationName(QStringLiteral("Varnel"));
    setApplicationVersion(QStringLiteral(VARNEL_VERSION));
    setWindowIcon(QIcon(QStringLiteral(":/icons/hicolor/48x48/apps/varnel.png")));
}

// The windows go first: the documents they close remove their copies through the store.
CVarnelApp::~CVarnelApp() {
    delete m_pMainFrame;
    delete m_pRecovery;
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
        // Everything after the flag is a file, even a name that starts with a dash.
        named = arguments.mid(shellOpen + 1);
    } else {
        // Only the first "--" ends the options: "-x a -- -b" yields a and -b, and a second "--"
        // would be taken as a file name.
        bool options = true;
        for (const QString& argument : arguments.mid(1)) {
            if (options && argument == QLatin1String("--"))
                options = false;
            else if (!options || !(argument.startsWith(u'-') || IsActivationFlag(argument)))
                named.append(argument);
        }
    }
    // Relative names are resolved here, against this process's working directory; an editor that
    // receives them may be running in another.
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
        // Only a start that names files can end here. Without files, or when the handover fails,
        // this process goes on as an editor of its own.
        if (!files.isEmpty() && DesktopApplication::SendToRunningEditor(bus, files))
            return false; // the editor of this session opens them
    }

    CSplashWnd::EnableSplash(SplashAllowedByCommandLine(arguments));
    m_pMainFrame = new CMainFrame;
    RegisterDesktopIntegration(QCoreApplication::applicationFilePath());

    m_pMainFrame->show();
    // Recovery may wait in a dialog, so the window is shown first, and the named files open only
    // after the answer.
    StartRecovery();
    if (!files.isEmpty())
        OpenFilesFromShell(m_pMainFrame, files);
    // Shown after the main window, so that it stands in front of it on every desktop.
    CSplashWnd::ShowSplash(m_pMainFrame);
    return true;
}

// Without a folder for the copies, Varnel works on and says once that nothing is kept.
void CVarnelApp::StartRecovery() {
    auto folder = std::make_unique<RecoveryFolder>(PosixFileSystem::Instance(),
                                                   RecoveryFolder::DefaultFolder());
    std::string reason;
    if (!folder->Open(reason)) {
        m_pMainFrame->StatusBar()->showMessage(tr("Unsaved text cannot be kept for recovery: %1.")
                                                   .arg(QString::fromLocal8Bit(reason.c_str())));
        // m_pRecovery stays null here, which the destructor's delete allows.
        return;
    }
    m_pRecovery = new RecoveryStore(std::move(folder));
    // The window gets the store before OfferRecovery opens documents in it.
    m_pMainFrame->UseRecoveryStore(m_pRecovery);
    OfferRecovery(*m_pRecovery, *m_pMainFrame->Documents(), m_pMainFrame);
}

void CVarnelApp::OpenFilesFromShell(CMainFrame* frame, const QStringList& files) {
    if (frame == nullptr)
        return;
    for (const QString& file : files)
        frame->OpenDocumentFile(file);
    // Only the minimized bit is cleared, so a maximized window comes back maximized. An empty list
    // of files just brings the window forward.
    frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
    frame->raise();
    frame->activateWindow();
}
