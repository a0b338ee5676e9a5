/*
 * Takes the classified spans of a script in order and cuts each at its line feeds, so that one
 * span may yield several pieces of the same class, or none.
 */
#include "service/SemanticTokens.h"

namespace {

void AppendLinePieces(std::vector<ClassifiedSpan>& pieces, std::string_view text,
                      const ClassifiedSpan& span) {
    std::size_t begin = span.begin;
    const std::size_t end = span.begin + span.length;
    while (begin < end) {
        const std::size_t lineFeed = text.find('\n', begin);
        std::size_t pieceEnd = lineFeed < end ? lineFeed : end;
        const std::size_t next = lineFeed < end ? lineFeed + 1 : end;
        // Only a CR directly before a line feed is dropped, not one that ends the span itself. A
        // span over "ab\r\ncd" from 0 gives {0, 2} and {4, 2}.
        if (pieceEnd > begin && text[pieceEnd - 1] == '\r' && pieceEnd == lineFeed)
            --pieceEnd;
        if (pieceEnd > begin)
            pieces.push_back({begin, pieceEnd - begin, span.tokenClass});
        begin = next;
    }
}

} // namespace

std::vector<ClassifiedSpan> SemanticTokens(std::string_view text) {
    std::vector<ClassifiedSpan> pieces;
    for (const ClassifiedSpan& span : ClassifyScript(text))
        AppendLinePieces(pieces, text, span);
    return pieces;
}
