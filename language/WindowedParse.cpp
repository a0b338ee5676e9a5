#include "language/WindowedParse.h"

#include "language/ScriptParser.h"
#include "language/ScriptTarget.h"
#include "language/ScriptWindow.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Holds what one statement reports until it is known whether the statement is read again. A
// statement reports one definition at most, and then its errors.
class StatementReports : public ParseTarget {
public:
    explicit StatementReports(ParseTarget& target) : m_target(target) {}

    void AddDefinition(const Definition& definition) override { m_definition = definition; }
    void ReportErrorLine(std::string message, int line, TokenSpan token) override {
        m_errors.push_back({std::move(message), line, token});
    }

    void HandOver() {
        if (m_definition)
            m_target.AddDefinition(*m_definition);
        for (Error& error : m_errors)
            m_target.ReportErrorLine(std::move(error.message), error.line, error.token);
        Drop();
    }
    void Drop() {
        m_definition.reset();
        m_errors.clear();
    }

private:
    struct Error {
        std::string message;
        int line;
        TokenSpan token;
    };
    ParseTarget& m_target;
    std::optional<Definition> m_definition;
    std::vector<Error> m_errors;
};

} // namespace

bool ParseThroughWindow(ScriptParser& parser, ScriptWindow& window, ScriptTarget& target) {
    StatementReports statement(target);
    parser.SetTarget(&statement);
    parser.ContinueText(window.Text(), window.BaseOffset(), 1, parser.GetSymbolCount());
    for (;;) {
        parser.ForgetReachingEnd();
        const std::size_t offset = parser.ReadOffset();
        const int line = parser.GetLine();
        const std::uint32_t symbols = parser.GetSymbolCount();
        const ScriptParser::Step step = parser.ParseStatement();
        if (parser.ReachedEnd() && !window.Complete()) {
            // What it read at the window's end may read otherwise with more script behind.
            statement.Drop();
            target.Flush(); // the views of what it holds back point into the bytes let go
            window.MoveOn(offset - window.BaseOffset());
            parser.ContinueText(window.Text(), window.BaseOffset(), line, symbols);
            target.TextMoved(window.Text(), window.BaseOffset());
            continue;
        }
        statement.HandOver();
        if (step != ScriptParser::Step::Next) {
            parser.SetTarget(&target);
            return step == ScriptParser::Step::End;
        }
    }
}
