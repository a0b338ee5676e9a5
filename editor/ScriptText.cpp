/*
 * Turns editor text into script bytes: both Qt separators become a line feed, the lone-return
 * marker a carriage return, characters below 256 one byte each, and others UTF-8.
 */
#include "ScriptText.h"

QByteArray ToScriptBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        if (code == QChar::ParagraphSeparator || code == QChar::LineSeparator) {
            bytes += '\n';
        } else if (code == kLoneCarriageReturn) {
            bytes += '\r';
        } else if (code < 0x100) {
            bytes += static_cast<char>(code);
        } else {
            const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() &&
                              text[i + 1].isLowSurrogate();
            bytes += text.mid(i, pair ? 2 : 1).toUtf8();
            // Skips the low surrogate already written with its pair.
            i += pair ? 1 : 0;
        }
    }
    return bytes;
}
