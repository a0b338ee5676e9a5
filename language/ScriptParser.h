#pragma once

#include "language/ParseTarget.h"
#include "language/ScriptScanner.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ScriptWindow;

// Checks a whole script statement by statement: $DefNames, $DefGlobal and $DefEnt at the
// top level, with their body statements. The first failing statement reports one error
// through the target and ends the parse; whatever was recorded before stays recorded.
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
    // The same for the script that `window` reads, moving it on as the parse needs more. A
    // statement that runs into the end of the window is read again, whole, once the window
    // has moved on: the parse reports and records what it would for the whole script at once.
    bool Parse(ScriptWindow& window);
    // Records the class or entity whose header was read last, if it is still held back.
    // Parse does so itself; so must a caller of ParseDefEnt alone.
    void RecordPendingDefinition();

    // Passes `message` with the current line to the target, when one is attached and
    // error reporting is on.
    void ReportError(std::string message);

    bool ParseDefNames();
    bool ParseDefGlobal();
    bool ParseDefEnt();
    bool ParseDefAtt();
    bool ParseDefKey();
    bool ParseDefFlags();

private:
    enum class Step { Next, End, Failed };
    bool ParseStatements();
    Step ParseStatement();
    // Where a statement began to be read, to read it again from there.
    struct ReadPoint {
        std::size_t offset;
        int line;
        std::uint32_t symbols;
    };
    bool WindowCutShort() const { return m_bWindowCut && ReachedEnd(); }
    void MoveWindowOn(const ReadPoint& start);
    void ReadWindowText(int line, std::uint32_t symbols);
    TokenSpan CurrentTokenSpan() const;

    // Token helpers: read the next token (its result is not needed: at the end of the
    // text the last token stays), compare, report.
    void Read() { NextToken(); }
    bool Fail(std::string_view message);
    bool FailQuoted(std::string_view suffix); // the current token in quotes, then suffix
    // Inline, so that comparisons with the short keyword constants fold into a few
    // instructions: they run for nearly every token.
    bool Expect(std::string_view token, std::string_view message) {
        Read();
        return TokenIs(token) || Fail(message);
    }
    bool ExpectNotEmptyQuoted(std::string_view message) {
        Read();
        return !TokenIsEmptyQuoted() || Fail(message);
    }

    bool ParseGlobalSetting(std::string_view emptyValueMessage);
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

    // A $DefEnt header is passed to the target only when the parser next reports anything
    // (its body's error, the next definition, the end of the parse), so that the waits for
    // the target's memory overlap the reading of the body. A $DefNames game name waits the
    // same way: a statement that is read again must not have recorded a name it read cut short.
    struct PendingDefinition {
        std::string_view name;
        std::string_view smartName;
        std::string_view baseClass;
        std::string_view game;
        int line = 0;
        std::size_t statementBegin = 0; // where its statement's keyword lies in the script
    };
    PendingDefinition m_pending;
    bool m_bPending = false;

    ParseTarget* m_pTarget = nullptr;
    ScriptWindow* m_pWindow = nullptr;
    bool m_bWindowCut = false; // the text read ends where the window does, not the script
    bool m_bReportErrors = true;
    bool m_bMatchUsualHeaders = true;
};
