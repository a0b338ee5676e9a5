/*
 * Drives the parser statement by statement while its reports collect in a buffer. ReadStatement is
 * followed by HandOver, which passes the reports on and tells whether to continue, or by Drop when
 * the same statement is to be read again. The line of the first failure is kept for the outcome,
 * and with recovery on, errors count towards a limit.
 */
#include "language/StatementLoop.h"

#include "language/Messages.h"

#include <algorithm>

StatementLoop::StatementLoop(ScriptParser& parser, ParseTarget& target, Recovery recovery)
    : m_parser(parser), m_target(target), m_reports(target), m_recovery(recovery) {
    m_recovery.errorLimit = std::max<std::size_t>(m_recovery.errorLimit, 1);
    m_parser.SetTarget(&m_reports);
}

StatementLoop::~StatementLoop() {
    // m_reports dies with the loop, so the parser must not keep pointing at it.
    m_parser.SetTarget(&m_target);
}

void StatementLoop::ReadStatement() {
    m_step = m_parser.ParseStatement();
    if (m_step != ScriptParser::Step::Failed)
        return;
    // Taken before the skip, which can move the parser on to a later line.
    m_nStepLine = m_parser.GetLine();
    m_bMoreStatements = m_recovery.on && m_parser.SkipToNextStatement();
}

bool StatementLoop::HandOver() {
    if (m_step != ScriptParser::Step::Failed) {
        m_reports.HandOver();
        return m_step == ScriptParser::Step::Next;
    }
    if (!m_bFailed) {
        m_bFailed = true;
        m_nFailedLine = m_nStepLine;
    }
    if (!m_recovery.on) {
        m_reports.HandOver(); // the definition stays recorded when its body fails
        return false;
    }
    return HandOverFailure();
}

// A failed statement records nothing; its errors count against the limit.
bool StatementLoop::HandOverFailure() {
    // m_nErrors never exceeds the limit, so this cannot wrap. With a limit of 3 and 2 counted,
    // room is 1: a statement with one error lets the loop go on, one with two passes on one error
    // and then the limit message.
    const std::size_t room = m_recovery.errorLimit - m_nErrors;
    const std::size_t errors = m_reports.ErrorCount();
    m_reports.HandOverErrors(room);
    if (errors > room) {
        m_nErrors = m_recovery.errorLimit;
        m_target.ReportErrorLine(msg::ErrorLimit, msg::ErrorLimitReached(m_recovery.errorLimit),
                                 m_nStepLine, {});
        return false;
    }
    m_nErrors += errors;
    return m_bMoreStatements;
}

ParseOutcome StatementLoop::ReadAll() {
    do
        ReadStatement();
    while (HandOver());
    return Outcome();
}

ParseOutcome StatementLoop::Outcome() const {
    return {!m_bFailed, m_bFailed ? m_nFailedLine : m_parser.GetLine()};
}
