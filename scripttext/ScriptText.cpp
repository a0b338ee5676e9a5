#include "scripttext/ScriptText.h"

namespace {

// Both byte containers that the text is converted into grow alike.
void AppendBytes(QByteArray& bytes, const char* data, qsizetype size) {
    bytes.append(data, size);
}
void AppendBytes(std::string& bytes, const char* data, qsizetype size) {
    bytes.append(data, static_cast<std::size_t>(size));
}

bool IsLineBreak(char16_t code) {
    return code == QChar::ParagraphSeparator || code == QChar::LineSeparator;
}

// A character beyond 8 bits, with the low half of its surrogate pair: as many characters
// as it takes.
qsizetype WideCharacterLength(const QString& text, qsizetype at) {
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2
                                                                                               : 1;
}

// One character that is not plain 8-bit text: a line break, the CR placeholder, or a
// character beyond 8 bits (kept as UTF-8). Returns how many characters it used.
template <typename Bytes> qsizetype AppendSpecial(Bytes& bytes, const QString& text, qsizetype i) {
    const char16_t code = text[i].unicode();
    if (IsLineBreak(code)) {
        bytes.push_back('\n');
        return 1;
    }
    if (code == kLoneCarriageReturn) {
        bytes.push_back('\r');
        return 1;
    }
    const qsizetype length = WideCharacterLength(text, i);
    const QByteArray utf8 = text.mid(i, length).toUtf8();
    AppendBytes(bytes, utf8.constData(), utf8.size());
    return length;
}

// Runs of 8-bit characters are copied in a tight loop: this runs over the whole script
// before every check.
template <typename Bytes> Bytes ConvertToScriptBytes(const QString& text) {
    Bytes bytes;
    bytes.reserve(text.size());
    const char16_t* const characters = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype run = i;
        while (run < text.size() && characters[run] < 0x100)
            ++run;
        if (run > i) {
            const auto start = static_cast<qsizetype>(bytes.size());
            bytes.resize(static_cast<decltype(bytes.size())>(start + (run - i)));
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

} // namespace

qsizetype SavedByteCount(const QString& text, qsizetype at, qsizetype* characters) {
    const char16_t code = text[at].unicode();
    *characters = 1;
    if (code < 0x100 || IsLineBreak(code) || code == kLoneCarriageReturn)
        return 1;
    *characters = WideCharacterLength(text, at);
    return text.mid(at, *characters).toUtf8().size(); // as AppendSpecial writes it
}

QByteArray ToScriptBytes(const QString& text) {
    return ConvertToScriptBytes<QByteArray>(text);
}

std::string ToScriptString(const QString& text) {
    return ConvertToScriptBytes<std::string>(text);
}
