#include "service/Completion.h"

#include "language/DefinitionTree.h"
#include "language/Keywords.h"
#include "language/ScriptTokens.h"
#include "language/StructureReader.h"
#include "language/TreeOrder.h"
#include "service/ReadingStart.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_set>

namespace {

// Scripts can define hundreds of thousands of classes; past this many matching names the
// list is cut and marked incomplete, so that the client asks again as the word grows.
constexpr std::size_t kMaxNames = 1000;

// What is at the cursor: what the structure expects there, and the word being typed (the
// token that ends at the cursor), which the chosen item replaces.
struct CursorContext {
    ExpectedToken expected = ExpectedToken::Nothing;
    std::optional<PlacedToken> word;
    bool inComment = false;
};

// Reads the structure from `from`, where reading from the first byte would be in the same
// state (see ReadingStart), up to the cursor.
CursorContext ReadContext(std::string_view text, std::size_t cursor, std::size_t from) {
    const std::string_view prefix = text.substr(0, cursor);
    ScriptTokens tokens(prefix.substr(from));
    StructureReader reader;
    std::optional<PlacedToken> last;
    while (auto token = tokens.Next()) {
        token->begin += from;
        token->end += from;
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
    const std::string_view gap = prefix.substr(last ? last->end : from);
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
    ItemList(std::string_view text, std::size_t cursor, const CursorContext& context)
        : m_text(text), m_cursor(cursor), m_context(context) {}

    bool WordIsQuoted() const { return m_context.word && m_context.word->quoted; }
    std::string_view Typed() const { return m_context.word ? m_context.word->text : ""; }
    std::size_t Cursor() const { return m_cursor; }

    // A bare word such as a keyword or a file type.
    void AddWord(std::string_view word, CompletionKind kind) {
        Add(word, kind, ReplaceWord(), std::string(word), "");
    }

    // A name that the script quotes; inside an open quote only the name is inserted.
    void AddQuotedName(std::string_view name, CompletionKind kind, std::string detail) {
        const PlacedToken* word = m_context.word ? &*m_context.word : nullptr;
        if (word && word->quoted && !word->closed) {
            std::string insert(name);
            if (m_cursor >= m_text.size() || m_text[m_cursor] != '"')
                insert += '"';
            Add(name, kind, {word->begin + 1, m_cursor}, insert, std::move(detail));
            return;
        }
        Add(name, kind, ReplaceWord(), "\"" + std::string(name) + "\"", std::move(detail));
    }

    void RankLast(std::size_t rank) { m_list.items.back().rank = rank; }
    void MarkIncomplete() { m_list.incomplete = true; }
    CompletionList Take() { return std::move(m_list); }

private:
    ByteSpan ReplaceWord() const {
        return {m_context.word ? m_context.word->begin : m_cursor, m_cursor};
    }

    void Add(std::string_view label, CompletionKind kind, ByteSpan range, std::string newText,
             std::string detail) {
        m_list.items.push_back({std::string(label), kind, range, std::move(newText),
                                std::move(detail), m_list.items.size()});
    }

    std::string_view m_text;
    std::size_t m_cursor;
    const CursorContext& m_context;
    CompletionList m_list;
};

void AddKeywords(ItemList& items, std::span<const std::string_view> keywords) {
    if (items.WordIsQuoted())
        return; // inside a string: no keyword fits there
    for (std::string_view keyword : keywords)
        items.AddWord(keyword, CompletionKind::Keyword);
}

// File types and key types: bare words that the checker also takes quoted.
void AddValues(ItemList& items, std::span<const std::string_view> values, CompletionKind kind) {
    for (std::string_view value : values) {
        if (items.WordIsQuoted())
            items.AddQuotedName(value, kind, "");
        else
            items.AddWord(value, kind);
    }
}

// Names that start with the typed word first, then by how many lines lie between their
// statement and the cursor.
std::size_t NameRank(const DefinitionNode& node, std::string_view typed, int cursorLine) {
    const bool prefixed = std::string_view(node.m_strName).starts_with(typed);
    const auto distance = static_cast<std::size_t>(std::abs(node.m_nLine - cursorLine));
    return (prefixed ? 0 : std::size_t{1} << 40) + distance;
}

// All names while they are few, so that the client can match them its own way; else the
// first ones that start with the typed text. In the order of the tree, each name once.
void AddDefinitionNames(ItemList& items, std::string_view text, const DefinitionTree* tree,
                        int firstLine) {
    if (!tree)
        return;
    const int cursorLine =
        firstLine + static_cast<int>(std::count(text.begin(), text.begin() + items.Cursor(), '\n'));
    // Only the names that pass the filter are told apart from those seen before: a script of
    // 100,000 classes costs a walk of its tree, not a set of all its names.
    const bool filter = tree->NodeCount() > kMaxNames;
    std::unordered_set<std::string_view> seen;
    std::size_t added = 0;
    for (const DefinitionNode* node = tree->Root().FirstChild(); node;
         node = NextInTreeOrder(node, tree->Root())) {
        const std::string_view name = node->m_strName;
        if ((filter && !name.starts_with(items.Typed())) || !seen.insert(name).second)
            continue;
        if (added++ == kMaxNames) {
            items.MarkIncomplete();
            return;
        }
        items.AddQuotedName(node->m_strName, CompletionKind::Definition,
                            node->IsEntity() ? "entity \"" + node->SmartName() + "\"" : "class");
        items.RankLast(NameRank(*node, items.Typed(), cursorLine));
    }
    if (filter)
        items.MarkIncomplete(); // a longer word may match other names
}

CompletionList Complete(std::string_view text, std::size_t cursor, const DefinitionTree* tree,
                        std::size_t from, int firstLine) {
    const CursorContext context = ReadContext(text, cursor, from);
    ItemList items(text, cursor, context);
    if (context.inComment)
        return items.Take();
    switch (context.expected) {
    case ExpectedToken::StatementKeyword: AddKeywords(items, kw::StatementKeywords); break;
    case ExpectedToken::GlobalBodyItem: AddKeywords(items, kw::GlobalBodyKeywords); break;
    case ExpectedToken::EntityBodyItem: AddKeywords(items, kw::EntityBodyKeywords); break;
    case ExpectedToken::FlagEntry: AddKeywords(items, kw::FlagBodyKeywords); break;
    case ExpectedToken::GameFileType:
        AddValues(items, kw::GameFileTypes, CompletionKind::FileType);
        break;
    case ExpectedToken::KeyType: AddValues(items, kw::KeyTypes, CompletionKind::KeyType); break;
    case ExpectedToken::BaseClassName: AddDefinitionNames(items, text, tree, firstLine); break;
    case ExpectedToken::Nothing: break;
    }
    return items.Take();
}

} // namespace

CompletionList CompleteAt(std::string_view text, std::size_t cursor, const DefinitionTree* tree,
                          int firstLine) {
    cursor = std::min(cursor, text.size());
    return Complete(text, cursor, tree, ReadingStart(text, cursor), firstLine);
}

CompletionList CompleteAtReadingAll(std::string_view text, std::size_t cursor,
                                    const DefinitionTree* tree, int firstLine) {
    cursor = std::min(cursor, text.size());
    return Complete(text, cursor, tree, 0, firstLine);
}
