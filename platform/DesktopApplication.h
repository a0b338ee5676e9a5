#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// The editor on the D-Bus session bus, the way the desktop opens files with an application:
// the name com.kestrelforge.Varnel, and the interface org.freedesktop.Application at
// /com/kestrelforge/Varnel. A file manager calls Open with the files' URIs, and the bus
// starts the editor first when none runs in this session. Only file URIs of absolute paths
// are taken; a call with anything else is refused with an error and opens nothing. Nothing
// received is ever run.
class DesktopApplication : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    static constexpr const char* kBusName = "com.kestrelforge.Varnel";
    static constexpr const char* kObjectPath = "/com/kestrelforge/Varnel";
    static constexpr const char* kInterface = "org.freedesktop.Application";

    explicit DesktopApplication(QObject* parent = nullptr);

    // Serves the interface on `bus` and takes the name. False when another editor of this
    // session has the name already, or the bus cannot be reached: this one then serves
    // nothing.
    bool Register(const QDBusConnection& bus);

    // Hands `files` (made absolute against the current folder) to the editor that has the
    // name on `bus`; with no files, asks it to come to the front. False when none answers.
    static bool SendToRunningEditor(const QDBusConnection& bus, const QStringList& files);

public slots:
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);
    void ActivateAction(const QString& actionName, const QVariantList& parameter,
                        const QVariantMap& platformData);

signals:
    void activateRequested();
    void openRequested(const QStringList& files);

private:
    QDBusConnection m_bus;
};
