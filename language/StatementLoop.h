#pragma once

#include "language/ScriptParser.h"
#include "language/StatementReports.h"

#include <cstddef>

// How a check goes on after a statement fails (see CheckOptions).
struct Recovery {
    bool on = false;
    std::size_t errorLimit = 1;
};

// How a parse ended: whether every statement was accepted, and the line where it stopped, or
// where the first statement failed.
struct ParseOutcome {
    bool accepted = true;
    int line = 0;
};

// Reads a script's top-level statements one at a time for a parse that may read a statement
// again (a window that moved on) or go on after a failing one. What a statement reports is held
// until HandOver, which passes it on to the target as the statement's outcome says.
class StatementLoop {
public:
    // Reports go to `target` through the loop while it lives; the parser reads the text set.
    StatementLoop(ScriptParser& parser, ParseTarget& target, Recovery recovery);
    ~StatementLoop();
    StatementLoop(const StatementLoop&) = delete;
    StatementLoop& operator=(const StatementLoop&) = delete;

    // Reads the next statement and, when it failed and the loop recovers, the script up to the
    // statement after it.
    void ReadStatement();
    // Passes on what the statement read last reported. False once the parse has ended.
    bool HandOver();
    // Forgets the statement read last: it is read again.
    void Drop() { m_reports.Drop(); }
    // Reads and hands over statement after statement until the parse ends: for a text held
    // whole, where no statement is read again.
    ParseOutcome ReadAll();

    ParseOutcome Outcome() const;

private:
    bool HandOverFailure();

    ScriptParser& m_parser;
    ParseTarget& m_target;
    StatementReports m_reports;
    Recovery m_recovery;
    ScriptParser::Step m_step = ScriptParser::Step::End;
    int m_nStepLine = 0;            // where the statement read last failed
    bool m_bMoreStatements = false; // behind the one that failed
    bool m_bFailed = false;
    int m_nFailedLine = 0;
    std::size_t m_nErrors = 0;
};
