#include "lsp/Completion.h"

#include "language/DefinitionTree.h"
#include "language/Keywords.h"
#include "lsp/ProtocolJson.h"
#include "lsp/ScriptTokens.h"
#include "lsp/StructureReader.h"
#include "lsp/TreeOrder.h"

#include <array>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

// CompletionItemKind values.
constexpr int kKeywordKind = 14;
constexpr int kClassKind = 7;
constexpr int kEnumMemberKind = 20;

// Scripts can define hundreds of thousands of classes; past this many matching names the
// list is cut and marked incomplete, so that the client asks again as the word grows.
constexpr std::size_t kMaxNames = 1000;

constexpr std::array<std::string_view, 3> kStatementKeywords = {kw::DefNames, kw::DefGlobal,
                                                                kw::DefEnt};
constexpr std::array<std::string_view, 10> kGlobalBodyKeywords = {
    kw::DefSolid, kw::DefPoint, kw::Palette, kw::DefGft,   kw::DefPakDir,
    kw::DefEtn,   kw::DefEtk,   kw::DefKey,  kw::DefFlags, kw::DefOptions};
constexpr std::array<std::string_view, 4> kEntityBodyKeywords = {kw::DefKey, kw::DefAtt,
                                                                 kw::DefFlags, kw::DefOptions};
constexpr std::array<std::string_view, 1> kFlagBodyKeywords = {kw::DefFlg};

// What is at the cursor: what the structure expects there, and the word being typed (the
// token that ends at the cursor), which the chosen item replaces.
struct CursorContext {
    ExpectedToken expected = ExpectedToken::Nothing;
    std::optional<PlacedToken> word;
    bool inComment = false;
};

CursorContext ReadContext(std::string_view text, std::size_t cursor) {
    const std::string_view prefix = text.substr(0, cursor);
    ScriptTokens tokens(prefix);
    StructureReader reader;
    std::optional<PlacedToken> last;
    while (const auto token = tokens.Next()) {
        if (last)
            reader.Feed(*last);
        last = token;
    }
    CursorContext context;
    if (last && last->end == cursor)
        context.word = last;
    else if (last)
        reader.Feed(*last);
    context.expected = reader.Expected();

    // Between tokens there are only blanks and comments: a "//" there with no line break
    // after it means the cursor is inside a comment.
    const std::string_view gap = prefix.substr(last ? last->end : 0);
    const std::size_t slashes = gap.rfind("//");
    context.inComment =
        slashes != std::string_view::npos && gap.find('\n', slashes) == std::string_view::npos;
    // The scanner reads no token from a quote that ends its text, but at the cursor that
    // is a string just opened.
    if (!context.inComment && !context.word && gap.ends_with('"')) {
        context.word = PlacedToken{"", true, false, cursor - 1, cursor};
    }
    return context;
}

// Builds the items for one context, each replacing the typed word.
class ItemList {
public:
    ItemList(const TextSnapshot& text, std::size_t cursor, const CursorContext& context)
        : m_text(text), m_cursor(cursor), m_context(context) {}

    bool WordIsQuoted() const { return m_context.word && m_context.word->quoted; }
    std::string_view Typed() const { return m_context.word ? m_context.word->text : ""; }

    // A bare word such as a keyword or a file type.
    void AddWord(std::string_view word, int kind) {
        Add(word, kind, ReplaceWordRange(), std::string(word), "");
    }

    // A name that the script quotes; inside an open quote only the name is inserted.
    void AddQuotedName(std::string_view name, int kind, std::string detail) {
        const PlacedToken* word = m_context.word ? &*m_context.word : nullptr;
        if (word && word->quoted && !word->closed) {
            const std::string& text = m_text.Text();
            std::string insert(name);
            if (m_cursor >= text.size() || text[m_cursor] != '"')
                insert += '"';
            Add(name, kind, m_text.Index().RangeOf(word->begin + 1, m_cursor), insert,
                std::move(detail));
            return;
        }
        Add(name, kind, ReplaceWordRange(), "\"" + std::string(name) + "\"", std::move(detail));
    }

    void MarkIncomplete() { m_incomplete = true; }

    nlohmann::json Take() {
        return {{"isIncomplete", m_incomplete}, {"items", std::move(m_items)}};
    }

private:
    Utf16Range ReplaceWordRange() const {
        const std::size_t begin = m_context.word ? m_context.word->begin : m_cursor;
        return m_text.Index().RangeOf(begin, m_cursor);
    }

    void Add(std::string_view label, int kind, Utf16Range range, std::string newText,
             std::string detail) {
        m_items.push_back(
            {std::string(label), kind, {range, std::move(newText)}, std::move(detail)});
    }

    const TextSnapshot& m_text;
    std::size_t m_cursor;
    const CursorContext& m_context;
    std::vector<protocol::CompletionItem> m_items;
    bool m_incomplete = false;
};

template <std::size_t N>
void AddKeywords(ItemList& items, const std::array<std::string_view, N>& keywords) {
    if (items.WordIsQuoted())
        return; // inside a string: no keyword fits there
    for (std::string_view keyword : keywords)
        items.AddWord(keyword, kKeywordKind);
}

void AddFileTypes(ItemList& items) {
    for (std::string_view type : kw::GameFileTypes) {
        if (items.WordIsQuoted())
            items.AddQuotedName(type, kEnumMemberKind, "");
        else
            items.AddWord(type, kEnumMemberKind);
    }
}

// Every recorded class and entity, in the order of the tree, each name once.
std::vector<const DefinitionNode*> DefinitionsInTreeOrder(const DefinitionTree& tree) {
    std::vector<const DefinitionNode*> definitions;
    std::unordered_set<std::string_view> seen;
    for (const DefinitionNode* node = tree.Root().FirstChild(); node;
         node = NextInTreeOrder(node, tree.Root()))
        if (seen.insert(node->m_strName).second)
            definitions.push_back(node);
    return definitions;
}

// All names while they are few, so that the client can match them its own way; else the
// first ones that start with the typed text.
void AddDefinitionNames(ItemList& items, const DefinitionTree* tree) {
    if (!tree)
        return;
    const std::vector<const DefinitionNode*> definitions = DefinitionsInTreeOrder(*tree);
    const bool filter = definitions.size() > kMaxNames;
    std::size_t added = 0;
    for (const DefinitionNode* node : definitions) {
        if (filter && !std::string_view(node->m_strName).starts_with(items.Typed()))
            continue;
        if (added++ == kMaxNames) {
            items.MarkIncomplete();
            return;
        }
        items.AddQuotedName(node->m_strName, kClassKind,
                            node->IsEntity() ? "entity \"" + node->SmartName() + "\"" : "class");
    }
    if (filter)
        items.MarkIncomplete(); // a longer word may match other names
}

} // namespace

nlohmann::json CompletionAt(const TextSnapshot& text, Utf16Position position,
                            const DefinitionTree* tree) {
    const std::size_t cursor = text.Index().OffsetOf(position);
    const CursorContext context = ReadContext(text.Text(), cursor);
    ItemList items(text, cursor, context);
    if (context.inComment)
        return items.Take();
    switch (context.expected) {
    case ExpectedToken::StatementKeyword: AddKeywords(items, kStatementKeywords); break;
    case ExpectedToken::GlobalBodyItem: AddKeywords(items, kGlobalBodyKeywords); break;
    case ExpectedToken::EntityBodyItem: AddKeywords(items, kEntityBodyKeywords); break;
    case ExpectedToken::FlagEntry: AddKeywords(items, kFlagBodyKeywords); break;
    case ExpectedToken::GameFileType: AddFileTypes(items); break;
    case ExpectedToken::BaseClassName: AddDefinitionNames(items, tree); break;
    case ExpectedToken::Nothing: break;
    }
    return items.Take();
}
