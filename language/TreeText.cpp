#include "language/TreeText.h"

#include <utility>
#include <vector>

namespace {

void AppendItem(std::string& out, const DefinitionNode& node, int level) {
    out.append(static_cast<std::size_t>(level) * 2, ' ');
    if (node.IsEntity()) {
        out += "[entity] ";
        out += node.m_strName;
        out += " \"";
        out += node.m_strSmartName;
        out += '"';
    } else {
        out += "[class] ";
        out += node.m_strName;
    }
    out += " (line ";
    out += std::to_string(node.m_nLine);
    out += ")\n";
}

} // namespace

std::string TreeText(const DefinitionTree& tree) {
    const DefinitionNode& root = tree.Root();
    std::string out = "[game] " + root.m_strGame + " (line " + std::to_string(root.m_nLine) + ")\n";

    // Pre-order with an explicit stack: a node, then its children, then its next sibling.
    std::vector<std::pair<const DefinitionNode*, int>> pending;
    pending.emplace_back(root.m_pFirstChild, 1);
    while (!pending.empty()) {
        auto [node, level] = pending.back();
        pending.pop_back();
        if (node == nullptr)
            continue;
        AppendItem(out, *node, level);
        pending.emplace_back(node->m_pNextSibling, level);
        pending.emplace_back(node->m_pFirstChild, level + 1);
    }
    return out;
}
