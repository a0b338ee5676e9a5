// Any input must terminate without a crash or a sanitizer report, give the same result when
// checked three times (reading every header token by token, matching the usual ones as bytes,
// and read in pieces through a small window), and leave a tree whose indexed lookups agree with
// the walk and which the plain reference tree builds from the same definitions (so that no
// sibling rule is broken or applied wrongly); the editor's token classes must find the tokens the
// scanner reads.
#include "language/ScriptCheck.h"
#include "language/ScriptScanner.h"
#include "language/TokenClass.h"
#include "tests/language/ParseHarness.h"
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

void CheckSpans(const CheckResult& result, std::size_t size) {
    for (const Diagnostic& diagnostic : result.diagnostics)
        if (diagnostic.HasToken() &&
            (diagnostic.tokenBegin >= diagnostic.tokenEnd || diagnostic.tokenEnd > size))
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
    CheckSpans(first, size);
    CheckLookups(*first.tree);
    CheckAgainstReference(script, *first.tree);
    CheckTokenClasses(script);
    return 0;
}
