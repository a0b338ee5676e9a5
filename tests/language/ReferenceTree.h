#pragma once

#include "language/DefinitionTree.h"
#include "language/ParseTarget.h"

#include <string>
#include <string_view>
#include <vector>

// The definition tree's rules written the plainest way, node by node, with no index: the
// reference that DefinitionTree's indexes, listed children and skips must agree with. Too slow
// for anything but small trees.
class ReferenceTree {
public:
    // Records a class or entity as DefinitionTree::AddDefinition does (game names and length
    // warnings aside); false when it is refused.
    bool Add(std::string_view name, std::string_view smartName, std::string_view baseClass,
             int line) {
        if (name.empty() && smartName.empty() && baseClass.empty())
            return false;
        if (m_nodes[0].children.empty() && !baseClass.empty())
            return false;
        int parent = 0;
        if (!baseClass.empty()) {
            parent = Find(baseClass);
            if (parent < 0)
                return false;
        } else {
            smartName = {}; // a smart name without a base is dropped
        }
        for (const int sibling : m_nodes[parent].children) {
            const Node& other = m_nodes[sibling];
            if (smartName.empty() ? other.name == name : other.smartName == smartName)
                return false;
        }
        m_nodes.push_back({std::string(name), std::string(smartName), line, {}});
        m_nodes[parent].children.push_back(static_cast<int>(m_nodes.size() - 1));
        return true;
    }

    // Every node as "depth name smart-name line", in the order the tree text lists them.
    std::string Outline() const {
        std::string outline;
        Append(outline, 0, 0);
        return outline;
    }

private:
    struct Node {
        std::string name;
        std::string smartName;
        int line = 0;
        std::vector<int> children;
    };

    // The search order: a sibling chain, then the chains below it, the last member's first.
    int Find(std::string_view name) const {
        std::vector<int> chains{0};
        while (!chains.empty()) {
            const int parent = chains.back();
            chains.pop_back();
            for (const int node : m_nodes[parent].children)
                if (m_nodes[node].name == name)
                    return node;
            for (const int node : m_nodes[parent].children)
                if (!m_nodes[node].children.empty())
                    chains.push_back(node);
        }
        return -1;
    }

    void Append(std::string& outline, int node, int depth) const {
        for (const int child : m_nodes[node].children) {
            const Node& node = m_nodes[child];
            outline += std::to_string(depth + 1) + ' ' + node.name + ' ' + node.smartName + ' ' +
                       std::to_string(node.line) + '\n';
            Append(outline, child, depth + 1);
        }
    }

    std::vector<Node> m_nodes{Node{}};
};

// Keeps copies of the definitions a parse reports, to replay them.
class RecordedDefinitions : public ParseTarget {
public:
    struct Copy {
        std::string name;
        std::string smartName;
        std::string baseClass;
        int line;
    };
    void AddDefinition(const Definition& definition) override {
        definitions.push_back({std::string(definition.name), std::string(definition.smartName),
                               std::string(definition.baseClass), definition.line});
    }
    void ReportErrorLine(msg::Id, std::string, int, TokenSpan) override {}

    std::vector<Copy> definitions;
};

// Calls `visit` with every node of `tree` below the root, in the order the tree text lists them.
template <typename Visit> void ForEachNode(const DefinitionTree& tree, Visit visit) {
    std::vector<const DefinitionNode*> pending{tree.Root().FirstChild()};
    while (!pending.empty()) {
        const DefinitionNode* node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        visit(*node);
        pending.push_back(node->NextSibling());
        pending.push_back(node->FirstChild());
    }
}

// The nodes of `tree` in the form of ReferenceTree::Outline.
inline std::string Outline(const DefinitionTree& tree) {
    std::string outline;
    ForEachNode(tree, [&outline](const DefinitionNode& node) {
        outline += std::to_string(node.Depth()) + ' ' + node.m_strName.str() + ' ' +
                   node.SmartName().str() + ' ' + std::to_string(node.m_nLine) + '\n';
    });
    return outline;
}
