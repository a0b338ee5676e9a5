#include "cli/TreeJson.h"

#include <vector>

namespace {

// A node's members up to its open list of children.
void BeginNode(JsonWriter& json, std::string_view kind, std::string_view name, int line) {
    json.BeginObject();
    WriteMember(json, "kind", kind);
    WriteMember(json, "name", name);
    WriteMember(json, "line", line);
}

void BeginDefinition(JsonWriter& json, const DefinitionNode& node) {
    if (node.IsEntity()) {
        BeginNode(json, "entity", node.m_strName.view(), node.m_nLine);
        WriteMember(json, "smartName", node.SmartName().view());
    } else {
        BeginNode(json, "class", node.m_strName.view(), node.m_nLine);
    }
    json.Key("children");
    json.BeginArray();
}

} // namespace

// Pre-order with an explicit stack, as deep as the tree: a chain of a million classes nests a
// million objects.
void WriteTreeJson(const DefinitionTree& tree, JsonWriter& json) {
    BeginNode(json, "game", tree.RootGame().view(), tree.Root().m_nLine);
    json.Key("children");
    json.BeginArray();
    std::vector<const DefinitionNode*> resumeAt; // the next sibling of each open node
    const DefinitionNode* node = tree.Root().FirstChild();
    for (;;) {
        if (node != nullptr) {
            BeginDefinition(json, *node);
            resumeAt.push_back(node->NextSibling());
            node = node->FirstChild();
            continue;
        }
        json.EndArray(); // the open node has no more children: it ends
        json.EndObject();
        if (resumeAt.empty())
            return;
        node = resumeAt.back();
        resumeAt.pop_back();
    }
}
