#pragma once

#include "language/ScriptOutline.h"
#include "language/ScriptTokens.h"

// What a script expects at a point between two tokens, for completion.
enum class ExpectedToken {
    Nothing,          // inside a statement part that offers no choices
    StatementKeyword, // at the top level
    GlobalBodyItem,   // at the start of an item in a $DefGlobal body
    EntityBodyItem,   // at the start of an item in a $DefEnt body
    FlagEntry,        // at the start of an entry in a flag or option block
    GameFileType,     // after "def_gft :"
    KeyType,          // after "def_key :"
    BaseClassName,    // inside the base-class brackets of a $DefEnt header
};

// Follows the statement structure of a script token by token and records it in an
// outline. The grammar is the checker's, read leniently: nothing here is reported.
class StructureReader {
public:
    void Feed(const PlacedToken& token);

    // What the script expects after the tokens fed so far.
    ExpectedToken Expected() const;

    // The outline so far; an open statement is included up to its last token.
    ScriptOutline TakeOutline();

    // The statements read so far, the last one possibly still open.
    const std::vector<StatementOutline>& Statements() const { return m_outline.statements; }
    // Whether the tokens fed last are inside a statement.
    bool InStatement() const { return m_place != Place::TopLevel; }
    // Takes the open statement as ended where its last token ends, as TakeOutline does.
    void EndOpenStatement() { EndStatement(); }

private:
    enum class Place {
        TopLevel,
        NamesList,
        GlobalHeader,
        GlobalBody,
        EntityHeader,
        EntityBody,
        FlagHeader,
        FlagBody
    };
    enum class Item { None, Setting, FileType, Key, Other };

    void StartStatement(const PlacedToken& token);
    void EndStatement();
    void FeedEntityHeader(const PlacedToken& token);
    void FeedBody(const PlacedToken& token);
    void StartBodyItem(const PlacedToken& token);
    void FeedFlagHeader(const PlacedToken& token);
    ExpectedToken KeyTypeOrNothing() const;
    void OpenBody(const PlacedToken& token, BodyBraces& braces, Place bodyPlace);
    StatementOutline& Current() { return m_outline.statements.back(); }

    ScriptOutline m_outline;
    Place m_place = Place::TopLevel;
    Place m_flagOwner = Place::TopLevel; // the body a flag block sits in
    // $DefEnt header: bracket groups seen (0 key and smart name, 1 base class, 2 games),
    // whether one is open, and tokens read inside the open one.
    int m_group = -1;
    bool m_inGroup = false;
    int m_tokensInGroup = 0;
    // Bodies: the item being read and how many of its tokens are still to come.
    Item m_item = Item::None;
    int m_itemTokensLeft = 0;
};
