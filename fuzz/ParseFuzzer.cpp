// Any input must terminate without a crash or a sanitizer report, give the same result when
// checked three times (reading every header token by token, matching the usual ones as bytes,
// and read in pieces through a small window), and leave a tree whose indexed lookups agree with
// the walk and which the plain reference tree builds from the same definitions (so that no
// sibling rule is broken or applied wrongly); the editor's token classes must find the tokens the
// scanner reads. The check that recovers from errors must begin as the check that stops does,
// read in pieces alike, and agree with its slow reference.
#include "language/ScriptCheck.h"
#include "language/ScriptScanner.h"
#include "language/TokenClass.h"
#include "tests/language/ParseHarness.h"
#include "tests/language/RecoveryReference.h"
#include "tests/language/ReferenceTree.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

void CheckSpans(const CheckResult& result, std::string_view script) {
    for (const Diagnostic& diagnostic : result.diagnostics)
        if (diagnostic.HasToken() &&
            (diagnostic.tokenBegin >= diagnostic.tokenEnd || diagnostic.tokenEnd > script.size()))
            std::abort();
    if (!PositionsAgreeWithReference(script, result))
        std::abort();
}

// Every node's name: its indexed lookup agrees with the walk.
void CheckLookups(const DefinitionTree& tree) {
    if (tree.NodeCount() > 500)
        return; // the reference walks are quadratic; small trees find the disagreements
    ForEachNode(tree, [&tree](const DefinitionNode& node) {
        if (tree.FindDefinition(node.m_strName) !=
            DefinitionTree::FindDefinitionFrom(tree.Root().FirstChild(), node.m_strName))
            std::abort();
    });
}

// The definitions the parse reports, replayed into the plain reference tree, give the tree the
// check built: every definition taken or refused alike.
void CheckAgainstReference(std::string_view script, const DefinitionTree& tree) {
    RecordedDefinitions recorded;
    ScriptParser parser;
    parser.SetTarget(&recorded);
    parser.Parse(script);
    ReferenceTree reference;
    for (const RecordedDefinitions::Copy& definition : recorded.definitions)
        reference.Add(definition.name, definition.smartName, definition.baseClass, definition.line);
    if (reference.Outline() != Outline(tree))
        std::abort();
}

// Every token the scanner reads (a token holds at least its first byte) is a span of the
// token classes, and every span but a comment is a token.
void CheckTokenClasses(std::string_view script) {
    std::vector<std::pair<std::size_t, std::size_t>> scanned;
    ScriptScanner scanner;
    scanner.SetText(script);
    while (!scanner.AtEnd()) {
        scanner.NextToken();
        if (scanner.IsQuoted() || scanner.Token().data() != nullptr)
            scanned.emplace_back(scanner.TokenBegin(),
                                 std::max(scanner.TokenEnd(), scanner.TokenBegin() + 1));
    }
    std::vector<std::pair<std::size_t, std::size_t>> classified;
    for (const ClassifiedSpan& span : ClassifyScript(script))
        if (span.tokenClass != TokenClass::Comment)
            classified.emplace_back(span.begin, span.begin + span.length);
    if (scanned != classified)
        std::abort();
}

std::size_t FirstError(const std::vector<Diagnostic>& diagnostics) {
    std::size_t first = 0;
    while (first < diagnostics.size() && diagnostics[first].kind != DiagnosticKind::Error)
        ++first;
    return first;
}

// The recovering check's first error is the error of the check that stops (both lines of a
// statement that writes two), on the same line and token; the diagnostics before it are those
// the check that stops wrote before, less the warnings of the failing definition, which the
// recovery does not record. A statement that fails without a message ($DefEnt with the text
// ending, or a string cut by a NUL byte, right behind it) records nothing either. A script
// accepted is checked alike in every respect.
void CheckRecoveryBeginsAsTheCheckThatStops(const CheckResult& stopping,
                                            const CheckResult& recovering) {
    if (recovering.accepted != stopping.accepted || recovering.line != stopping.line)
        std::abort();
    if (stopping.accepted) {
        if (CheckOutcomeText(recovering) != CheckOutcomeText(stopping) ||
            recovering.gameName != stopping.gameName)
            std::abort();
        return;
    }
    const std::size_t first = FirstError(stopping.diagnostics);
    if (first == stopping.diagnostics.size()) {
        // Failed without a message, on no definition: what came before comes first.
        if (recovering.diagnostics.size() < first)
            std::abort();
        for (std::size_t i = 0; i < first; ++i)
            if (!SameDiagnostic(recovering.diagnostics[i], stopping.diagnostics[i]))
                std::abort();
        return;
    }
    const std::size_t recoveredFirst = FirstError(recovering.diagnostics);
    if (recoveredFirst > first)
        std::abort();
    for (std::size_t i = 0; i < recoveredFirst; ++i)
        if (!SameDiagnostic(recovering.diagnostics[i], stopping.diagnostics[i]))
            std::abort();
    for (std::size_t i = first; i < stopping.diagnostics.size(); ++i) {
        const std::size_t at = recoveredFirst + i - first;
        if (at >= recovering.diagnostics.size() ||
            !SameDiagnostic(recovering.diagnostics[at], stopping.diagnostics[i]))
            std::abort();
    }
}

void CheckRecovery(std::string_view script, const CheckResult& stopping, std::size_t seed) {
    CheckOptions recovering;
    recovering.recoverFromErrors = true;
    const CheckResult whole = CheckScript(script, recovering);
    CheckRecoveryBeginsAsTheCheckThatStops(stopping, whole);
    CheckSpans(whole, script);
    const CheckResult inPieces = CheckInPieces(
        script, 1 + (seed >> 24) % 61, {1 + (seed >> 32) % 13, 1 + (seed >> 40) % 97}, recovering);
    if (CheckOutcomeText(whole) != CheckOutcomeText(inPieces) ||
        whole.gameName != inPieces.gameName)
        std::abort();
    const RecoveredByBlanking reference = RecoverByBlanking(script);
    if (reference.complete && !AgreesWithReference(whole, reference))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    CheckOptions tokenByToken;
    tokenByToken.matchUsualHeaders = false;
    const CheckResult first = CheckScript(script, tokenByToken);
    const CheckResult second = CheckScript(script);
    if (CheckOutcomeText(first) != CheckOutcomeText(second))
        std::abort();
    // The window and the pieces vary with the input, so that every corpus entry is cut in
    // other places than its neighbours.
    const std::size_t seed = std::hash<std::string_view>{}(script);
    const CheckResult inPieces =
        CheckInPieces(script, 1 + seed % 61, {1 + (seed >> 8) % 13, 1 + (seed >> 16) % 97});
    if (CheckOutcomeText(first) != CheckOutcomeText(inPieces) ||
        first.gameName != inPieces.gameName)
        std::abort();
    CheckSpans(first, script);
    CheckLookups(*first.tree);
    CheckAgainstReference(script, *first.tree);
    CheckTokenClasses(script);
    CheckRecovery(script, first, seed);
    return 0;
}
