#include "language/ScriptParser.h"

#include "language/Keywords.h"
#include "language/Messages.h"

// script : { '$DefNames' ... | '$DefGlobal' ... | '$DefEnt' ... }
bool ScriptParser::Parse(std::string_view text) {
    SetText(text);
    for (;;) {
        if (!NextToken())
            return true;
        if (Token().empty())
            return true; // an empty token ends the script; the rest is not read

        bool accepted;
        if (TokenIs(kw::DefNames)) {
            UngetToken();
            accepted = ParseDefNames();
        } else if (TokenIs(kw::DefGlobal)) {
            UngetToken();
            accepted = ParseDefGlobal();
        } else if (TokenIs(kw::DefEnt)) {
            UngetToken();
            accepted = ParseDefEnt();
        } else {
            return FailQuoted(msg::UnrecognizedIdentifier);
        }
        if (!accepted)
            return false;
    }
}

void ScriptParser::ReportError(std::string message) {
    if (m_bReportErrors && m_pTarget)
        m_pTarget->ReportErrorLine(std::move(message), GetLine());
}

bool ScriptParser::Fail(std::string_view message) {
    ReportError(std::string(message));
    return false;
}

bool ScriptParser::FailQuoted(std::string_view suffix) {
    ReportError(msg::Quoted(Token(), suffix));
    return false;
}
