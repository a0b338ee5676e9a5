#pragma once

#include <QApplication>
#include <QStringList>

class CMainFrame;
class DesktopApplication;
class RecoveryStore;

// The application: settings root, the main window, the splash, the desktop's file type and
// its open requests. The first editor of a desktop session serves the session's open
// requests over D-Bus; a start with --shell-open FILE... hands its files to that editor
// when there is one. Without a session bus every start is an editor of its own.
class CVarnelApp : public QApplication {
    Q_OBJECT
public:
    static constexpr const char* kShellOpenFlag = "--shell-open";

    CVarnelApp(int& argc, char** argv);
    ~CVarnelApp() override;

    // Start-up; false ends the program at once (the running editor took the files).
    bool InitInstance();

    CMainFrame* MainFrame() const { return m_pMainFrame; }

    // The files the command line names, as absolute paths: every argument after
    // `--shell-open` (the desktop's request), else every argument that is not an option
    // (`-x`, `--x`, `/Embedding`, `/Automation`; after `--`, every argument is a file).
    static QStringList FilesToOpen(const QStringList& arguments);

    // Opens each of the desktop's files in `frame` (a missing one is reported as File >
    // Open does) and brings the window to the front.
    static void OpenFilesFromShell(CMainFrame* frame, const QStringList& files);

private:
    void StartRecovery();

    CMainFrame* m_pMainFrame = nullptr;
    RecoveryStore* m_pRecovery = nullptr;
    DesktopApplication* m_pDesktopApplication = nullptr;
};
