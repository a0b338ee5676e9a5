// Any bytes loaded as a script and saved unedited come back as the same bytes, whatever
// their line ends: straight from the text the document is given, and from the text as the
// text control holds it (a paragraph separator for every line break).
#include "scripttext/ScriptFileText.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LineEnds lineEnds = LineEnds::LF;
    QString text = DecodeScriptFile(bytes, &lineEnds);
    if (EncodeScriptFile(text, lineEnds) != bytes)
        std::abort();
    text.replace(u'\n', QChar(QChar::ParagraphSeparator));
    if (EncodeScriptFile(text, lineEnds) != bytes)
        std::abort();
    return 0;
}
