/*
 * Writes, splits and reads open requests, and filters the paths they name. For sending,
 * SplitOpenRequests makes lists within the limits and FormatOpenRequest turns each into bytes.
 * ParseOpenRequest keeps no state: it reads the whole message from its start at each call, so the
 * caller passes everything received so far.
 */
#include "shell/platform/OpenRequestProtocol.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QByteArray kMagicLine = QByteArrayLiteral("VARNEL-OPEN 1\n");

bool DecodePath(const QByteArray& line, QString& strPath) {
    // A zero byte is valid UTF-8, so the decoder alone would let it through.
    if (line.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    strPath = decoder.decode(line);
    return !decoder.hasError();
}

// The request's size once `path` is added to one that is `nSize` bytes long.
qsizetype SizeWith(qsizetype nSize, const QString& strPath) {
    // Counts UTF-8 bytes, not characters, plus the line feed: "é" takes 2 + 1 = 3.
    return nSize + strPath.toUtf8().size() + 1;
}

// An empty path would end the request early and a line feed would split it; neither, nor a
// path too long for any request, can be sent.
bool CanCarry(const QString& strPath) {
    // An empty request is 14 + 1 = 15 bytes, so the longest path that fits has 65536 - 15 - 1 =
    // 65520.
    return !strPath.isEmpty() && !strPath.contains(u'\n') && !strPath.contains(QChar(0)) &&
           SizeWith(kMagicLine.size() + 1, strPath) <= kOpenRequestMaxBytes;
}

} // namespace

OpenRequestParse ParseOpenRequest(const QByteArray& message, QStringList& paths) {
    if (message.size() > kOpenRequestMaxBytes)
        return OpenRequestParse::Malformed;
    // A beginning such as "VARNEL" may still grow into the magic line; "VARNEX" cannot and is
    // refused at once.
    if (message.size() < kMagicLine.size())
        return kMagicLine.startsWith(message) ? OpenRequestParse::Incomplete
                                              : OpenRequestParse::Malformed;
    if (!message.startsWith(kMagicLine))
        return OpenRequestParse::Malformed;

    QStringList found;
    qsizetype nPos = kMagicLine.size();
    for (;;) {
        const qsizetype nEnd = message.indexOf('\n', nPos);
        if (nEnd < 0)
            return OpenRequestParse::Incomplete;
        if (nEnd == nPos)
            break;
        QString strPath;
        // The count is checked before the path is added, so 256 paths pass and a 257th is
        // Malformed.
        if (found.size() == kOpenRequestMaxFiles ||
            !DecodePath(message.mid(nPos, nEnd - nPos), strPath))
            return OpenRequestParse::Malformed;
        found << strPath;
        nPos = nEnd + 1;
    }
    // nPos stands on the closing line feed, which must be the last byte.
    if (nPos + 1 != message.size())
        return OpenRequestParse::Malformed;
    // Assigned only on success, so the caller's list is untouched by the other results.
    paths = found;
    return OpenRequestParse::Complete;
}

QByteArray FormatOpenRequest(const QStringList& paths) {
    QByteArray message = kMagicLine;
    for (const QString& strPath : paths)
        message += strPath.toUtf8() + '\n';
    return message + '\n';
}

QList<QStringList> SplitOpenRequests(const QStringList& paths) {
    const qsizetype nEmptySize = kMagicLine.size() + 1;
    QList<QStringList> requests{{}};
    qsizetype nSize = nEmptySize;
    for (const QString& strPath : paths) {
        if (!CanCarry(strPath))
            continue;
        // Paths fill requests in order: 300 short ones give 256 and 44. CanCarry has ensured that
        // each path fits a fresh request.
        if (requests.last().size() == kOpenRequestMaxFiles ||
            SizeWith(nSize, strPath) > kOpenRequestMaxBytes) {
            requests.append(QStringList());
            nSize = nEmptySize;
        }
        requests.last() << strPath;
        nSize = SizeWith(nSize, strPath);
    }
    return requests;
}

QStringList AcceptableOpenPaths(const QStringList& paths) {
    QStringList accepted;
    for (const QString& strPath : paths) {
        if (!QDir::isAbsolutePath(strPath))
            continue;
        // Links are resolved before the file test and the duplicate check, so two links to one
        // file give one entry. A missing file has an empty canonical path.
        const QString strCanonical = QFileInfo(strPath).canonicalFilePath();
        if (strCanonical.isEmpty() || !QFileInfo(strCanonical).isFile())
            continue;
        if (!accepted.contains(strCanonical))
            accepted << strCanonical;
    }
    return accepted;
}
