#include "editor/texts/ScriptText.h"

namespace {

// One character that is not plain 8-bit text: a line break, the CR placeholder, or a
// character beyond 8 bits (kept as UTF-8). Returns how many characters it used.
qsizetype AppendSpecial(QByteArray& bytes, const QString& text, qsizetype i) {
    const char16_t code = text[i].unicode();
    if (code == QChar::ParagraphSeparator || code == QChar::LineSeparator) {
        bytes += '\n';
        return 1;
    }
    if (code == kLoneCarriageReturn) {
        bytes += '\r';
        return 1;
    }
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    bytes += text.mid(i, pair ? 2 : 1).toUtf8();
    return pair ? 2 : 1;
}

} // namespace

// Runs of 8-bit characters are copied in a tight loop: this runs over the whole script
// before every check.
QByteArray ToScriptBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    const char16_t* const characters = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype run = i;
        while (run < text.size() && characters[run] < 0x100)
            ++run;
        if (run > i) {
            const qsizetype start = bytes.size();
            bytes.resize(start + (run - i));
            char* out = bytes.data() + start;
            for (qsizetype k = i; k < run; ++k)
                *out++ = static_cast<char>(characters[k]);
            i = run;
        }
        if (i < text.size())
            i += AppendSpecial(bytes, text, i);
    }
    return bytes;
}
