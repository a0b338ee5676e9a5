#pragma once

#include <QApplication>
#include <QStringList>

class CMainFrame;
class OpenRequestServer;

// The application: settings root, the main window, the splash, the desktop's file type and
// its open requests. A start with --shell-open FILE... is an open request from the
// desktop: it goes to the running instance of this user when there is one.
class CVarnelApp : public QApplication {
    Q_OBJECT
public:
    static constexpr const char* kShellOpenFlag = "--shell-open";

    CVarnelApp(int& argc, char** argv);
    ~CVarnelApp() override;

    // Start-up; false ends the program at once (a running instance took the request).
    bool InitInstance();

    CMainFrame* MainFrame() const { return m_pMainFrame; }

    // The files of a shell open request, or nothing when the command line is not one.
    static QStringList ShellOpenFiles(const QStringList& arguments);

private:
    void OpenFilesFromShell(const QStringList& files);

    CMainFrame* m_pMainFrame = nullptr;
    OpenRequestServer* m_pOpenRequests = nullptr;
};
