#pragma once

#include "tests/platform/PrivateSessionBus.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// Starts a Varnel (or a test program built on its application) as a program of its own:
// offscreen, on the private bus, with `home` as its home and its configuration, data and
// state folders inside it.
inline void StartVarnel(QProcess& varnel, const PrivateSessionBus& bus, const QTemporaryDir& home,
                        const QStringList& arguments,
                        const QString& program = QStringLiteral(VARNEL_PROGRAM)) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    varnel.setProcessEnvironment(environment);
    varnel.setWorkingDirectory(home.path());
    varnel.start(program, arguments);
}
