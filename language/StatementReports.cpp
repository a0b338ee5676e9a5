/*
 * Buffers a statement's definition and errors, then forwards them to the real target, the
 * definition first, and empties itself for the next statement.
 */
#include "language/StatementReports.h"

#include <algorithm>
#include <utility>

void StatementReports::ReportErrorLine(msg::Id id, std::string message, int line, TokenSpan token) {
    m_errors.push_back({id, std::move(message), line, token});
}

void StatementReports::HandOver() {
    if (m_definition)
        m_target.AddDefinition(*m_definition);
    PassErrors(m_errors.size());
    Drop();
}

void StatementReports::HandOverErrors(std::size_t most) {
    PassErrors(std::min(most, m_errors.size()));
    Drop();
}

void StatementReports::Drop() {
    m_definition.reset();
    m_errors.clear();
}

void StatementReports::PassErrors(std::size_t most) {
    // The messages are moved out, so the buffered errors are spent afterwards; both callers drop
    // them at once.
    for (std::size_t i = 0; i < most; ++i)
        m_target.ReportErrorLine(m_errors[i].id, std::move(m_errors[i].message), m_errors[i].line,
                                 m_errors[i].token);
}
