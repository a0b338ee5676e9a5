#pragma once

#include "format/FormatScript.h"
#include "format/LayoutWriter.h"
#include "language/ScriptScanner.h"

#include <string_view>
#include <vector>

// Reads a script that the check accepted along the path the check took, statement by
// statement, and hands each token to the writer with its place: statements and body lines on
// lines of their own, one tab per body level, a body's braces on their own lines, and the
// tokens of a statement one blank apart.
//
// Each rule mirrors the checker's, reading the same tokens in the same order (stepping back
// where it steps back), so that a token the check read twice, or past the end of the text,
// is written once.
class LayoutWalker {
public:
    LayoutWalker(std::string_view script, LayoutWriter& writer);

    // False when the script does not read as an accepted script does; nothing is then meant
    // to be used of what was written.
    bool Walk();

    // Where Walk notes where each statement went; none when null.
    void RecordStatementsIn(std::vector<FormattedStatement>* statements) {
        m_statements = statements;
    }

    // One statement at a time, for a script read through a window.
    enum class Step { Statement, End, Unreadable };
    // Reads and writes the next statement; at End, the writer is not yet finished.
    Step NextStatement();
    // The part of the script read now, from `offset` on, where the next statement begins.
    void ContinueText(std::string_view text, std::size_t offset) {
        m_scanner.ContinueText(text, offset, 1, 0);
    }
    std::size_t ReadOffset() const { return m_scanner.ReadOffset(); }
    // Whether the scanner read up to the end of its text since the last ForgetReachingEnd:
    // with more script behind, what it read there might read otherwise.
    bool ReachedEnd() const { return m_scanner.ReachedEnd(); }
    void ForgetReachingEnd() { m_scanner.ForgetReachingEnd(); }

private:
    bool DefNames();
    bool DefGlobal();
    bool GlobalItem();
    bool BodyLines(bool (LayoutWalker::*item)());
    bool DefEnt();
    bool EntityKeyAndSmartName();
    bool ClassMarker();
    bool BasePart();
    bool GameList();
    bool EntityBody();
    bool EntityItem();
    bool DefAtt();
    bool DefKey();
    bool DefFlags();
    bool FlagEntry();

    // Reads the next token and places it.
    void Read(LayoutBreak place) {
        m_scanner.NextToken();
        Place(place);
    }
    bool Expect(std::string_view word, LayoutBreak place) {
        Read(place);
        return m_scanner.TokenIs(word);
    }
    bool ExpectNotEmptyQuoted() {
        Read(Blank());
        return !m_scanner.TokenIsEmptyQuoted();
    }
    // Writes the current token unless it was written already (read again, or kept from
    // before the text ran out).
    void Place(LayoutBreak place);
    // Steps back onto the current token, which the rule it starts reads again.
    void Unget() { m_scanner.UngetToken(); }

    LayoutBreak Blank() const { return {false, m_level + 1}; }
    LayoutBreak OwnLine() const { return {true, m_level}; }

    ScriptScanner m_scanner;
    LayoutWriter& m_writer;
    int m_level = 0; // of the statement being read
    std::vector<FormattedStatement>* m_statements = nullptr;
    FormattedStatement m_statement; // the last one read
};
