#include "editor/texts/ScriptText.h"

namespace {

// Both byte containers that the text is converted into grow alike.
void AppendBytes(QByteArray& bytes, const char* data, qsizetype size) {
    bytes.append(data, size);
}
void AppendBytes(std::string& bytes, const char* data, qsizetype size) {
    bytes.append(data, static_cast<std::size_t>(size));
}

// One character that is not plain 8-bit text: a line break, the CR placeholder, or a
// character beyond 8 bits (kept as UTF-8). Returns how many characters it used.
template <typename Bytes> qsizetype AppendSpecial(Bytes& bytes, const QString& text, qsizetype i) {
    const char16_t code = text[i].unicode();
    if (code == QChar::ParagraphSeparator || code == QChar::LineSeparator) {
        bytes.push_back('\n');
        return 1;
    }
    if (code == kLoneCarriageReturn) {
        bytes.push_back('\r');
        return 1;
    }
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const QByteArray utf8 = text.mid(i, pair ? 2 : 1).toUtf8();
    AppendBytes(bytes, utf8.constData(), utf8.size());
    return pair ? 2 : 1;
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

QByteArray ToScriptBytes(const QString& text) {
    return ConvertToScriptBytes<QByteArray>(text);
}

std::string ToScriptString(const QString& text) {
    return ConvertToScriptBytes<std::string>(text);
}
