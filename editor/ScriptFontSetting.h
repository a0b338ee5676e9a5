#pragma once

#include <QFont>
#include <QObject>
#include <QString>

// The script font chosen in the Options dialog: a name from its list and a size. Every
// script view and the printing follow the one of this run, Current(); the choice is kept
// in the settings for the next start.
class ScriptFontSetting : public QObject {
    Q_OBJECT
public:
    // The setting of this run, read from the settings when first asked for.
    static ScriptFontSetting& Current();

    // Reads the choice kept in the settings; the first start's font when none is kept.
    explicit ScriptFontSetting(QObject* parent = nullptr);

    const QFont& Font() const { return m_font; }
    const QString& Name() const { return m_name; }
    int PointSize() const { return m_pointSize; }

    // Makes `name` at `pointSize` the script font and keeps it in the settings. A size out
    // of range is brought into it.
    void Choose(const QString& name, int pointSize);

signals:
    void fontChanged(const QFont& font);

private:
    void Set(const QString& name, int pointSize);

    QString m_name;
    int m_pointSize = 0;
    QFont m_font;
};
