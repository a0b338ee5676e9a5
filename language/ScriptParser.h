#pragma once

#include "language/Messages.h"
#include "language/ParseTarget.h"
#include "language/ScriptScanner.h"

#include <cstddef>
#include <string>
#include <string_view>

// Checks a whole script statement by statement: $DefNames, $DefGlobal and $DefEnt at the
// top level, with their body statements. The first failing statement reports one error
// through the target and ends the parse; whatever was recorded before stays recorded. A
// caller that reads statement by statement may go on behind it (SkipToNextStatement).
//
// Each statement parser starts with the reading position on its keyword (the caller ungets
// it) and returns with the position behind the statement's last token.
class ScriptParser : public ScriptScanner {
public:
    void SetTarget(ParseTarget* target) { m_pTarget = target; }
    void SetErrorReporting(bool on) { m_bReportErrors = on; }
    // Whether $DefEnt headers written the usual way (see UsualHeader) are matched as bytes, the
    // default, or read token by token like all others. Both give the same result; off only to
    // compare them.
    void SetUsualHeaderMatching(bool on) { m_bMatchUsualHeaders = on; }

    // True when every statement of `text` was accepted. The text must stay alive while
    // the parse runs.
    bool Parse(std::string_view text);

    // Reads the next top-level statement of the text set to read: Next when it was accepted,
    // End when the text holds no further statement, Failed when it failed.
    enum class Step { Next, End, Failed };
    Step ParseStatement();
    // After a statement failed: moves on to the next statement keyword written as a bare word,
    // the failing token or one behind it, so that ParseStatement reads that statement next.
    // False when the script holds none. Reads on from the failing token, never back.
    bool SkipToNextStatement();

    // Passes the message `id`, with `subject` in it, and the current line to the target, when
    // one is attached and error reporting is on.
    void ReportError(msg::Id id, std::string_view subject = {});

    bool ParseDefNames();
    bool ParseDefGlobal();
    bool ParseDefEnt();
    bool ParseDefAtt();
    bool ParseDefKey();
    bool ParseDefFlags();

private:
    TokenSpan CurrentTokenSpan() const;
    bool TokenIsStatementKeyword() const;

    // Token helpers: read the next token (its result is not needed: at the end of the
    // text the last token stays), compare, report.
    void Read() { NextToken(); }
    // Kept out of line and out of the way of the reading: it runs once per failing statement.
    [[gnu::cold, gnu::noinline]] bool Fail(msg::Id message); // names the current token
    // Inline, so that comparisons with the short keyword constants fold into a few
    // instructions: they run for nearly every token.
    bool Expect(std::string_view token, msg::Id message) {
        Read();
        return TokenIs(token) || Fail(message);
    }
    bool ExpectNotEmptyQuoted(msg::Id message) {
        Read();
        return !TokenIsEmptyQuoted() || Fail(message);
    }

    bool ParseGlobalSetting(msg::Id emptyValueMessage);
    bool ParseGameFileType();
    bool ParseGlobalBodyItem();
    bool ParseEntityBodyItem();
    bool ParseFlagEntry();

    struct EntityHeader;
    bool ParseDefEntAfterKeyword(); // ParseDefEnt with its keyword read
    bool MatchHeader(EntityHeader& header);
    bool ParseHeader(EntityHeader& header);
    bool ParseEntityKeyAndSmartName(EntityHeader& header);
    bool ParseClassMarker();
    bool ParseBasePart(EntityHeader& header);
    bool ParseGameList(EntityHeader& header);
    bool ParseEntityBody();

    ParseTarget* m_pTarget = nullptr;
    bool m_bReportErrors = true;
    bool m_bMatchUsualHeaders = true;
    std::size_t m_nStatementBegin = 0; // offset of the first token of the last statement read
};
