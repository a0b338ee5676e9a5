#pragma once

#include "language/ParseTarget.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Holds what one top-level statement reports until it is known what becomes of them: passed on
// whole, passed on without the definition (the statement failed and records nothing), or
// dropped (the statement is read again). A statement reports one definition at most, and then
// its errors.
class StatementReports : public ParseTarget {
public:
    explicit StatementReports(ParseTarget& target) : m_target(target) {}

    void AddDefinition(const Definition& definition) override { m_definition = definition; }
    void ReportErrorLine(msg::Id id, std::string message, int line, TokenSpan token) override;

    std::size_t ErrorCount() const { return m_errors.size(); }

    // Passes the definition and then the errors on.
    void HandOver();
    // Passes the first `most` errors on and drops the rest, and the definition.
    void HandOverErrors(std::size_t most);
    void Drop();

private:
    struct Error {
        msg::Id id;
        std::string message;
        int line;
        TokenSpan token;
    };
    void PassErrors(std::size_t most);

    ParseTarget& m_target;
    std::optional<Definition> m_definition;
    std::vector<Error> m_errors;
};
