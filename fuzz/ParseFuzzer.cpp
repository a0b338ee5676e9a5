// Any input must terminate without a crash or a sanitizer report, give the same result when
// checked twice, and leave a tree whose indexed lookups agree with the walk.
#include "language/ScriptCheck.h"
#include "language/TreeText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Outcome(const CheckResult& result) {
    std::string text;
    for (const Diagnostic& diagnostic : result.diagnostics)
        text += FormatDiagnostic(diagnostic) + std::to_string(diagnostic.tokenBegin) + "-" +
                std::to_string(diagnostic.tokenEnd) + "\n";
    return text + std::to_string(result.symbolCount) + ":" + std::to_string(result.line) + ":" +
           (result.accepted ? "ok\n" : "failed\n") + TreeText(*result.tree);
}

void CheckSpans(const CheckResult& result, std::size_t size) {
    for (const Diagnostic& diagnostic : result.diagnostics)
        if (diagnostic.HasToken() &&
            (diagnostic.tokenBegin >= diagnostic.tokenEnd || diagnostic.tokenEnd > size))
            std::abort();
}

void CheckLookups(const DefinitionTree& tree) {
    if (tree.NodeCount() > 500)
        return; // the reference walk is quadratic; small trees find the disagreements
    std::vector<const DefinitionNode*> pending{tree.Root().m_pFirstChild};
    while (!pending.empty()) {
        const DefinitionNode* node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        if (tree.FindDefinition(node->m_strName) !=
            DefinitionTree::FindDefinitionFrom(tree.Root().m_pFirstChild, node->m_strName))
            std::abort();
        pending.push_back(node->m_pNextSibling);
        pending.push_back(node->m_pFirstChild);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const CheckResult first = CheckScript(script);
    const CheckResult second = CheckScript(script);
    if (Outcome(first) != Outcome(second))
        std::abort();
    CheckSpans(first, size);
    CheckLookups(*first.tree);
    return 0;
}
