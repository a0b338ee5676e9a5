#include "language/TreeText.h"

#include <charconv>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void WriteIndent(std::ostream& out, std::size_t blanks) {
    static constexpr std::string_view kBlanks = "                                                "
                                                "                                                ";
    for (; blanks > kBlanks.size(); blanks -= kBlanks.size())
        out.write(kBlanks.data(), static_cast<std::streamsize>(kBlanks.size()));
    out.write(kBlanks.data(), static_cast<std::streamsize>(blanks));
}

void WriteLine(std::ostream& out, std::string& line, std::string_view kind, std::string_view name,
               std::string_view smartName, bool quoteSmartName, int number) {
    line.assign(kind);
    line += name;
    if (quoteSmartName) {
        line += " \"";
        line += smartName;
        line += '"';
    }
    line += " (line ";
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    line.append(digits, written.ptr);
    line += ")\n";
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

} // namespace

void WriteTreeText(const DefinitionTree& tree, std::ostream& out) {
    const DefinitionRoot& root = tree.Root();
    std::string line; // reused for every line
    WriteLine(out, line, "[game] ", root.m_strGame, {}, false, root.m_nLine);

    // Pre-order with an explicit stack: a node, then its children, then its next sibling.
    std::vector<std::pair<const DefinitionNode*, std::size_t>> pending;
    pending.emplace_back(root.m_pFirstChild, 1);
    while (!pending.empty()) {
        auto [node, level] = pending.back();
        pending.pop_back();
        if (node == nullptr)
            continue;
        WriteIndent(out, level * 2);
        if (node->IsEntity())
            WriteLine(out, line, "[entity] ", node->m_strName, node->m_strSmartName, true,
                      node->m_nLine);
        else
            WriteLine(out, line, "[class] ", node->m_strName, {}, false, node->m_nLine);
        pending.emplace_back(node->m_pNextSibling, level);
        pending.emplace_back(node->m_pFirstChild, level + 1);
    }
}

std::string TreeText(const DefinitionTree& tree) {
    std::ostringstream out;
    WriteTreeText(tree, out);
    return std::move(out).str();
}
