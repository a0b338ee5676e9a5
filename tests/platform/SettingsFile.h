#pragma once

#include <QByteArray>
#include <QString>

// The per-user settings file of `organization`/`application` (~/.config/Org/App.conf),
// written byte for byte the way a user or another program would write it.
QString SettingsFilePath(const QString& organization, const QString& application);
void WriteSettingsFile(const QString& organization, const QString& application,
                       const QByteArray& content);
void RemoveSettingsFolder(const QString& organization);
