#include "service/StatementReading.h"

#include "language/ScriptTokens.h"
#include "language/StructureReader.h"

#include <vector>

namespace {

// The statement, among those read so far, that holds `offset`.
std::optional<StatementOutline> Holding(const std::vector<StatementOutline>& statements,
                                        std::size_t offset) {
    for (auto statement = statements.rbegin(); statement != statements.rend(); ++statement)
        if (statement->extent.begin <= offset)
            return offset < statement->extent.end ? std::optional(*statement) : std::nullopt;
    return std::nullopt;
}

} // namespace

// An unquoted statement keyword starts a statement wherever the reader stands, so from such a
// keyword on the reader goes the way it goes from the script's start. Once a token behind
// `offset` is read at the top level or starts a statement of its own, the statement holding
// `offset` is complete.
std::optional<StatementOutline> ReadStatementAt(std::string_view text, std::size_t from,
                                                std::size_t offset) {
    ScriptTokens tokens(text.substr(from));
    StructureReader reader;
    while (auto token = tokens.Next()) {
        token->begin += from;
        token->end += from;
        reader.Feed(*token);
        if (token->begin > offset &&
            (!reader.InStatement() || reader.Statements().back().extent.begin > offset))
            break;
    }
    reader.EndOpenStatement();
    return Holding(reader.Statements(), offset);
}
