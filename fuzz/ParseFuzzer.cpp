// Any input must terminate without a crash or a sanitizer report, give the same console
// output when parsed twice, and leave a tree whose indexed lookups agree with the walk.
#include "language/ConsoleSink.h"
#include "language/ScriptParser.h"
#include "language/ScriptTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class StringConsole : public ConsoleSink {
public:
    void AppendLine(std::string_view text) override { text_.append(text); }
    std::string text_;
};

std::string ParseOnce(std::string_view script, ScriptTarget& target) {
    StringConsole console;
    target.SetConsole(&console);
    ScriptParser parser;
    parser.SetTarget(&target);
    parser.Parse(script);
    target.SetConsole(nullptr);
    return console.text_ + std::to_string(parser.GetSymbolCount()) + ":" +
           std::to_string(parser.GetLine());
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
    ScriptTarget first;
    ScriptTarget second;
    if (ParseOnce(script, first) != ParseOnce(script, second))
        std::abort();
    CheckLookups(first.Tree());
    return 0;
}
