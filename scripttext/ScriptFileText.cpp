/*
 * Converts file bytes to editor text and back, and limits line length for display. Decoding
 * settles one LineEnds value for the whole file, which the caller must pass to encoding, because
 * the text shows both kinds as '\n'.
 */
#include "scripttext/ScriptFileText.h"

#include "scripttext/ScriptText.h"

namespace {

// Lines end in CR LF when every LF has a CR before it.
bool EveryLineEndsInCrLf(QByteArrayView bytes) {
    bool sawLineFeed = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n')
            continue;
        if (i == 0 || bytes[i - 1] != '\r')
            return false;
        sawLineFeed = true;
    }
    // Without any LF, as in an empty file, the answer is false and the file counts as LF.
    return sawLineFeed;
}

} // namespace

// Mixed line ends still survive: "a\r\nb\n" counts as LF, so its CR becomes kLoneCarriageReturn,
// which encoding writes back as a CR before the LF.
QString DecodeScriptFile(QByteArrayView bytes, LineEnds* lineEnds) {
    *lineEnds = EveryLineEndsInCrLf(bytes) ? LineEnds::CRLF : LineEnds::LF;
    if (!bytes.contains('\r'))
        return QString::fromLatin1(bytes); // the common case, converted in one pass
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte != '\r')
            text += QChar(byte);
        else if (*lineEnds == LineEnds::CRLF && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue; // the LF that follows stands for the whole line end
        else
            text += QChar(kLoneCarriageReturn);
    }
    return text;
}

QByteArray EncodeScriptFile(const QString& text, LineEnds lineEnds) {
    // Converting first turns paragraph separators into LF, so the CR LF replacement reaches them
    // too.
    QByteArray bytes = ToScriptBytes(text);
    if (lineEnds == LineEnds::CRLF)
        bytes.replace('\n', "\r\n");
    return bytes;
}

bool HasLineLongerThan(QStringView text, qsizetype longest) {
    for (QStringView line : text.tokenize(u'\n')) {
        if (line.size() > longest)
            return true;
    }
    return false;
}

QString CutLongLines(QStringView text, qsizetype longest) {
    QString shown;
    bool firstLine = true;
    for (QStringView line : text.tokenize(u'\n')) {
        // Writing the break before each later line keeps a final one: "ab\n" splits into "ab" and
        // "".
        if (!firstLine)
            shown += u'\n';
        firstLine = false;
        shown += line.left(longest);
    }
    return shown;
}
