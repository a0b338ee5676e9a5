#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The conversion between a script file's bytes and the text the editor shows. Each byte is
// the character of the same value, so that every byte value survives a load and a save.
// Lines end in one line break in the text; a file whose lines all end in CR LF is written
// back with CR LF, and a CR that does not end a line is held as kLoneCarriageReturn.
// Qt Core only, so that the fuzzer can run it without a display.

enum class LineEnds { LF, CRLF };

// The text of `bytes` with '\n' line breaks, and the line ends to write it back with.
QString DecodeScriptFile(QByteArrayView bytes, LineEnds* lineEnds);

// The file bytes of `text`, whose line breaks may be '\n' or paragraph separators.
QByteArray EncodeScriptFile(const QString& text, LineEnds lineEnds);

// True when a line of `text` has more than `longest` characters.
bool HasLineLongerThan(QStringView text, qsizetype longest);

// `text` with every line longer than `longest` characters cut to that length, for display
// only: laying out a line of megabytes stalls a text view for minutes.
QString CutLongLines(QStringView text, qsizetype longest);
