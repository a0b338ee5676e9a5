#pragma once

#include <QByteArray>
#include <QString>

// What the recovery child types at the start of the script it opens, and the script: CR LF
// line ends and bytes above 127, which the recovered text must keep exactly.
inline const QString kChildTypes = QStringLiteral("// typed, then lost? \u00e9\u00ff\n");
inline const QByteArray kChildScript = QByteArrayLiteral("$DefNames [ \"G\xe9\" ]\r\n"
                                                         "// \x80\x81 never saved\r\n");
