/*
 * Turns the check's diagnostics into edits a client can offer. CodeActionsIn cuts each failing
 * token out of the script's text and hands it, with the diagnostic's index, to AddMends and then
 * AddSuggestions, which append to one shared list. AddMends makes preferred fixes, chosen by the
 * message and the token's form; AddSuggestions makes non-preferred ones from names in the
 * definition tree. A diagnostic whose message is in none of the tables gets no action.
 */
#include "service/CodeActions.h"

#include "language/Keywords.h"
#include "language/Messages.h"
#include "service/NearestNames.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kMostSuggestions = 3;

bool IsPunctuation(std::string_view word) {
    return kw::IsOneOf(word, kw::Punctuation);
}

bool IsQuoted(std::string_view token) {
    return token.size() >= 2 && token.front() == '"' && token.back() == '"';
}

// A word that can only have been meant as the name the checker wanted in quotes.
bool IsBareName(std::string_view token) {
    // A quote anywhere in the token rules it out, because wrapping it would leave a quote inside
    // the new string.
    return !token.empty() && token.find('"') == std::string_view::npos && !IsPunctuation(token) &&
           !kw::IsOneOf(token, kw::StatementKeywords);
}

// A token is missing right before the failing one; which tokens may fail there for the fix
// to be certain.
struct MissingToken {
    msg::Id message;
    std::string_view insert;
    // Gets the failing token as the script writes it, quotes included; a row offers its insertion
    // only when this returns true.
    bool (*followsWell)(std::string_view failing);
};

// Each inserted text ends in a blank, which keeps the new sign apart from the failing token it is
// put before.
constexpr std::array<MissingToken, 6> kMissingTokens = {{
    {msg::MissingSeparator1, ": ",
     [](std::string_view failing) { return IsQuoted(failing) || failing == kw::Null; }},
    {msg::MissingSeparator2, ": ", [](std::string_view failing) { return failing == kw::Virtual; }},
    {msg::EntMissingClose1, "] ", [](std::string_view failing) { return failing == kw::Colon; }},
    {msg::MissingDivider1, ": ",
     [](std::string_view failing) {
         return failing == kw::OpenBracket || failing == kw::EmptyBrackets;
     }},
    {msg::EntMissingClose2, "] ", [](std::string_view failing) { return failing == kw::Colon; }},
    {msg::MissingDivider2, ": ",
     [](std::string_view failing) { return failing == kw::OpenBracket; }},
}};

constexpr std::array<msg::Id, 3> kNamesInQuotes = {
    msg::KeyNameRequiresQuotes, msg::SmartNameRequiresQuotes, msg::BaseClassRequiresQuotes};

constexpr std::array<msg::Id, 2> kUndefinedBases = {msg::BaseClassNotPreviouslyDefined,
                                                    msg::PreviouslyUndefinedBaseClass};

bool Is(const Diagnostic& diagnostic, msg::Id id) {
    // A diagnostic carries the message's code, not its id, so the id is looked up first.
    return diagnostic.code == msg::Of(id).code;
}

template <std::size_t N>
bool IsOneOf(const Diagnostic& diagnostic, const std::array<msg::Id, N>& ids) {
    return std::any_of(ids.begin(), ids.end(), [&](msg::Id id) { return Is(diagnostic, id); });
}

void AddMends(std::vector<CodeAction>& actions, const Diagnostic& diagnostic, std::size_t index,
              std::string_view token) {
    const ByteSpan at{diagnostic.tokenBegin, diagnostic.tokenEnd};
    if (IsOneOf(diagnostic, kNamesInQuotes) && IsBareName(token)) {
        actions.push_back({"Put \"" + std::string(token) + "\" in quotes",
                           {{at, "\"" + std::string(token) + "\""}},
                           index,
                           true});
        return;
    }
    // The empty span at the token's begin makes the edit a pure insertion. The title shows only
    // the first byte of the text, so "] " is offered as "Insert ']'".
    for (const MissingToken& missing : kMissingTokens)
        if (Is(diagnostic, missing.message) && missing.followsWell(token))
            actions.push_back({"Insert '" + std::string(missing.insert.substr(0, 1)) + "'",
                               {{{at.begin, at.begin}, std::string(missing.insert)}},
                               index,
                               true});
}

void AddSuggestions(std::vector<CodeAction>& actions, const CheckedScript& script,
                    const Diagnostic& diagnostic, std::size_t index, std::string_view token) {
    // The quote test also guarantees two bytes, without which the subtraction below would wrap
    // around.
    if (!IsOneOf(diagnostic, kUndefinedBases) || !IsQuoted(token))
        return;
    const std::string_view name = token.substr(1, token.size() - 2);
    // Leaves both quotes in place: for "shotgn" at bytes 40 to 48, the name is 6 bytes long and
    // the edit replaces 41 to 47.
    const ByteSpan inside{diagnostic.tokenBegin + 1, diagnostic.tokenEnd - 1};
    for (std::string_view nearest :
         NearestNames(*script.Findings().tree, name, diagnostic.line, kMostSuggestions))
        actions.push_back({"Did you mean \"" + std::string(nearest) + "\"?",
                           {{inside, std::string(nearest)}},
                           index,
                           false});
}

} // namespace

std::vector<CodeAction> CodeActionsIn(const CheckedScript& script, ByteSpan range) {
    std::vector<CodeAction> actions;
    const std::vector<Diagnostic>& diagnostics = script.Findings().diagnostics;
    for (std::size_t index = 0; index < diagnostics.size(); ++index) {
        const Diagnostic& diagnostic = diagnostics[index];
        // Both ends count as touching, so an empty range at 15 still meets a token at 10 to 15,
        // while one at 16 does not. The last test keeps the token inside the text before it is cut
        // out.
        if (!diagnostic.HasToken() || diagnostic.tokenEnd < range.begin ||
            diagnostic.tokenBegin > range.end || diagnostic.tokenEnd > script.Text().size())
            continue;
        const std::string_view token = script.Text().substr(
            diagnostic.tokenBegin, diagnostic.tokenEnd - diagnostic.tokenBegin);
        AddMends(actions, diagnostic, index, token);
        AddSuggestions(actions, script, diagnostic, index, token);
    }
    return actions;
}
