// The layout follows the checker's grammar rule by rule: each function reads what the rule of
// the same name in the checker reads, and the checker's rule is its first comment.
#include "format/LayoutWalker.h"

#include "language/Keywords.h"

namespace {
// The most games one GameList takes: eight pass and a ninth makes the statement unreadable.
constexpr int kMaxGames = 8;
}

LayoutWalker::LayoutWalker(std::string_view script, LayoutWriter& writer) : m_writer(writer) {
    m_scanner.SetText(script);
}

// Hands the current token to the writer unless it was written before. A token given back with
// Unget and read again begins before WrittenUpTo, so it is neither written twice nor moved: the
// place it was given first stands. An empty range, with no bytes to write, is passed over too.
void LayoutWalker::Place(LayoutBreak place) {
    const std::size_t begin = m_scanner.TokenBegin();
    const std::size_t end = m_scanner.TokenEnd();
    if (end > begin && begin >= m_writer.WrittenUpTo())
        m_writer.Token(begin, end, place);
}

// Walks a script that is held whole. A caller that reads through a window calls NextStatement
// itself instead, and so has to do the StatementDone and Finish calls made here.
bool LayoutWalker::Walk() {
    for (;;) {
        switch (NextStatement()) {
        case Step::Statement:
            // Null unless the caller asked for the statements' positions; a statement that could
            // not be read is not recorded.
            if (m_statements)
                m_statements->push_back(m_statement);
            m_writer.StatementDone();
            break;
        case Step::End: m_writer.Finish(); return true;
        case Step::Unreadable: return false;
        }
    }
}

// script : { '$DefNames' ... | '$DefGlobal' ... | '$DefEnt' ... }
LayoutWalker::Step LayoutWalker::NextStatement() {
    // An empty token ends the script just as running out of tokens does; what the writer has not
    // been given by then is left to Finish.
    if (!m_scanner.NextToken() || m_scanner.Token().empty())
        return Step::End;
    // A statement given up inside a body leaves the level at 1 or 2, and a window caller then
    // starts the same statement again, so the level is set here rather than trusted from the last
    // one.
    m_level = 0;
    Place(OwnLine());
    m_statement.begin = m_scanner.TokenBegin();
    m_statement.formattedBegin = m_writer.LastTokenOutput();
    bool read;
    // The keyword is already placed on its own line. DefNames and DefGlobal read it once more,
    // hence the Unget, whereas DefEnt goes straight on to the token after it.
    if (m_scanner.TokenIs(kw::DefNames)) {
        Unget();
        read = DefNames();
    } else if (m_scanner.TokenIs(kw::DefGlobal)) {
        Unget();
        read = DefGlobal();
    } else {
        read = m_scanner.TokenIs(kw::DefEnt) && DefEnt();
    }
    // Taken from the writer after the rule has run, so both ends lie just past the last token that
    // was written.
    m_statement.end = m_writer.WrittenUpTo();
    m_statement.formattedEnd = m_writer.Output();
    return read ? Step::Statement : Step::Unreadable;
}

// def_names : '$DefNames' '[' game { [':'] game } ']'
bool LayoutWalker::DefNames() {
    Read(Blank()); // the keyword again
    if (!Expect(kw::OpenBracket, Blank()))
        return false;
    Read(Blank());
    if (m_scanner.TokenIs(kw::CloseBracket))
        return false;
    // Counts names and not colons, so that a list such as [ : ] is refused. There is no upper
    // limit here, which is why each round tests for the end of the script: a missing ']' would
    // otherwise keep the loop going.
    int names = 0;
    for (;;) {
        if (!m_scanner.TokenIs(kw::Colon)) {
            if (m_scanner.TokenIsEmptyQuoted())
                return false;
            ++names;
        }
        if (m_scanner.AtEnd())
            return false;
        Read(Blank());
        if (m_scanner.TokenIs(kw::CloseBracket))
            return names > 0;
    }
}

// def_global : '$DefGlobal' '[' "game" ']' '{' { global_item } '}'
bool LayoutWalker::DefGlobal() {
    Read(Blank()); // the keyword again
    if (!Expect(kw::OpenBracket, Blank()))
        return false;
    Read(Blank());
    if (!m_scanner.IsQuoted() || m_scanner.Token().empty())
        return false;
    if (!Expect(kw::CloseBracket, Blank()) || !Expect(kw::OpenBrace, OwnLine()))
        return false;
    return BodyLines(&LayoutWalker::GlobalItem);
}

// { item } '}' -- the lines of a statement's body, each on a line of its own one level in, and
// the closing brace on a line of its own
bool LayoutWalker::BodyLines(bool (LayoutWalker::*item)()) {
    // Each round places the first token of an item before calling `item`, which therefore starts
    // on a token already read. A token that starts no item makes `item` fail and ends the body. A
    // body without items is accepted.
    for (;;) {
        m_scanner.NextToken();
        if (m_scanner.TokenIs(kw::CloseBrace))
            break;
        m_level = 1;
        Place(OwnLine());
        if (!(this->*item)())
            return false;
        // Back to the statement's level before the next token is placed, as that may be the
        // closing brace.
        m_level = 0;
    }
    Place(OwnLine());
    return true;
}

// global_item : setting ':' value | 'def_gft' ':' file_type | def_key | flag_block
bool LayoutWalker::GlobalItem() {
    // These three are written alike in both kinds of body. An attribute is not among them, so
    // def_att falls through to the settings below and is refused in a $DefGlobal body.
    if (m_scanner.TokenIs(kw::DefKey) || m_scanner.TokenIs(kw::DefFlags) ||
        m_scanner.TokenIs(kw::DefOptions))
        return EntityItem();
    const bool fileType = m_scanner.TokenIs(kw::DefGft);
    if (!fileType && !m_scanner.TokenIs(kw::DefSolid) && !m_scanner.TokenIs(kw::DefPoint) &&
        !m_scanner.TokenIs(kw::Palette) && !m_scanner.TokenIs(kw::DefPakDir) &&
        !m_scanner.TokenIs(kw::DefEtk) && !m_scanner.TokenIs(kw::DefEtn))
        return false;
    if (!Expect(kw::Colon, Blank()))
        return false;
    Read(Blank());
    // A file type must be one of the known words; the value of another setting may be anything but
    // an empty quoted string.
    return fileType ? kw::IsOneOf(m_scanner.Token(), kw::GameFileTypes)
                    : !m_scanner.TokenIsEmptyQuoted();
}

// def_ent : '$DefEnt' '[' "KEY-NAME" ':' smart_part ']' ':' base_part ':' game_list body
bool LayoutWalker::DefEnt() {
    if (!m_scanner.NextToken())
        return false;
    Place(Blank());
    // The order of the calls is the order of the tokens: each part reads on from where the one
    // before it stopped, and the first that fails ends the statement.
    return m_scanner.TokenIs(kw::OpenBracket) && EntityKeyAndSmartName() &&
           Expect(kw::CloseBracket, Blank()) && Expect(kw::Colon, Blank()) && BasePart() &&
           Expect(kw::Colon, Blank()) && GameList() && EntityBody();
}

// "KEY-NAME" ':' ( "SMART-NAME" | "" ':' '@VIRTUAL' | NULL ':' '@VIRTUAL' )
bool LayoutWalker::EntityKeyAndSmartName() {
    Read(Blank());
    if (!m_scanner.IsQuoted() || m_scanner.Token().empty())
        return false;
    if (!Expect(kw::Colon, Blank()))
        return false;
    Read(Blank());
    // A name with text in it completes this part, and the ']' is left for DefEnt to read. An empty
    // name or NULL has to be followed by the class marker.
    if (m_scanner.IsQuoted() && !m_scanner.Token().empty())
        return true;
    if (!m_scanner.IsQuoted() && !m_scanner.TokenIs(kw::Null))
        return false;
    const bool emptyQuoted = m_scanner.IsQuoted();
    // Reads the ':' that ClassMarker expects to find as the current token.
    Read(Blank());
    if (emptyQuoted && m_scanner.TokenIs(kw::CloseBracket))
        return false;
    return ClassMarker();
}

// ':' '@VIRTUAL' -- starts on the ':' already read
bool LayoutWalker::ClassMarker() {
    return m_scanner.TokenIs(kw::Colon) && Expect(kw::Virtual, Blank());
}

// base_part : '[' "BASE-CLASS" ']' | '[]'
bool LayoutWalker::BasePart() {
    Read(Blank());
    // The scanner gives '[]' as a single token, so it is written without a blank inside. A '[' and
    // ']' apart do not match it and are refused below, where a quoted name is wanted.
    if (m_scanner.TokenIs(kw::EmptyBrackets))
        return true;
    if (!m_scanner.TokenIs(kw::OpenBracket))
        return false;
    Read(Blank());
    if (!m_scanner.IsQuoted() || m_scanner.Token().empty())
        return false;
    return Expect(kw::CloseBracket, Blank());
}

// game_list : OPENER game { [':'] game } ']'
bool LayoutWalker::GameList() {
    Read(Blank());
    if (m_scanner.TokenIs(kw::EmptyBrackets))
        return false;
    // The opener just read is not compared with '[': whatever it is, other than '[]', it is taken
    // as the start of the list.
    Read(Blank());
    if (m_scanner.TokenIs(kw::CloseBracket))
        return false;
    int games = 0;
    for (;;) {
        // Colons are optional and not counted: "a" "b" and "a" : "b" both make two games. Only a
        // colon needs the test for the end of the script, since any other token raises the count
        // and so runs into the limit.
        if (!m_scanner.TokenIs(kw::Colon)) {
            // Compares before it adds: the eighth game finds 7 and passes, the ninth finds 8 and
            // fails.
            if (games++ == kMaxGames)
                return false;
        } else if (m_scanner.AtEnd()) {
            return false;
        }
        Read(Blank());
        if (m_scanner.TokenIs(kw::CloseBracket))
            return games > 0;
    }
}

// body : '{}' | '{' { def_key | def_att | flag_block } '}'
bool LayoutWalker::EntityBody() {
    Read(OwnLine());
    // '{}' is one token and stays together on its line, while a '{' gets its items and its closing
    // brace on lines of their own.
    if (m_scanner.TokenIs(kw::EmptyBraces))
        return true;
    if (!m_scanner.TokenIs(kw::OpenBrace))
        return false;
    return BodyLines(&LayoutWalker::EntityItem);
}

// Picks the rule for a body line by its first word, which the caller has read and placed.
// GlobalItem comes here too, for the items both bodies share.
bool LayoutWalker::EntityItem() {
    const bool key = m_scanner.TokenIs(kw::DefKey);
    const bool attribute = m_scanner.TokenIs(kw::DefAtt);
    if (!key && !attribute && !m_scanner.TokenIs(kw::DefFlags) &&
        !m_scanner.TokenIs(kw::DefOptions))
        return false;
    // Each of the three rules begins by reading its own keyword, so it is given back first. It
    // keeps the line of its own that BodyLines gave it, although the rule asks for a blank.
    Unget();
    return key ? DefKey() : attribute ? DefAtt() : DefFlags();
}

// def_att : 'def_att' ':' ( 'owner' ':' BOOLEAN | 'size' ':' VALUE )
bool LayoutWalker::DefAtt() {
    if (!Expect(kw::DefAtt, Blank()) || !Expect(kw::Colon, Blank()))
        return false;
    Read(Blank());
    const bool owner = m_scanner.TokenIs(kw::AttributeOwner);
    if (!owner && !m_scanner.TokenIs(kw::AttributeSize))
        return false;
    if (!Expect(kw::Colon, Blank()))
        return false;
    Read(Blank());
    // The owner must be one of the listed values, but a size is only required not to be empty; it
    // is not checked for being a number.
    return owner ? kw::IsOneOf(m_scanner.Token(), kw::OwnerValues) : !m_scanner.Token().empty();
}

// def_key : 'def_key' ':' TYPE ':' KEY-NAME ':' SMART-NAME ':' VALUE
bool LayoutWalker::DefKey() {
    if (!Expect(kw::DefKey, Blank()) || !Expect(kw::Colon, Blank()))
        return false;
    Read(Blank());
    if (!kw::IsOneOf(m_scanner.Token(), kw::KeyTypes))
        return false;
    if (!Expect(kw::Colon, Blank()) || !ExpectNotEmptyQuoted() || !Expect(kw::Colon, Blank()) ||
        !ExpectNotEmptyQuoted() || !Expect(kw::Colon, Blank()))
        return false;
    // The value is placed but not examined, so a key may have an empty one; its two names may not
    // be empty quoted strings.
    Read(Blank());
    return true;
}

// flag_block : ( '$DefFlags' | '$DefOptions' ) '[' KEY-NAME ':' SMART-NAME ']'
//              '{' flag_entry { flag_entry } '}'
bool LayoutWalker::DefFlags() {
    Read(Blank()); // the keyword again
    if (!Expect(kw::OpenBracket, Blank()))
        return false;
    Read(Blank());
    if (m_scanner.Token().empty() || !Expect(kw::Colon, Blank()))
        return false;
    Read(Blank());
    if (m_scanner.Token().empty() || !Expect(kw::CloseBracket, Blank()) ||
        !Expect(kw::OpenBrace, OwnLine()))
        return false;
    // Kept so that the entries stand one level deeper than the block and its closing brace returns
    // to the block's own level: called from a body at level 1, the entries are at 2 and the brace
    // at 1.
    const int level = m_level;
    m_scanner.NextToken();
    // Unlike an entity's body, a flag block must hold at least one entry.
    if (m_scanner.TokenIs(kw::CloseBrace))
        return false;
    do {
        m_level = level + 1;
        Place(OwnLine());
        if (!FlagEntry())
            return false;
        // Restored before the next token is read, since that token may be the closing brace placed
        // after the loop.
        m_level = level;
        m_scanner.NextToken();
    } while (!m_scanner.TokenIs(kw::CloseBrace));
    Place(OwnLine());
    return true;
}

// flag_entry : 'def_flg' ':' FLAG-NAME ':' FLAG-VALUE ':' ( 'true' | 'false' )
bool LayoutWalker::FlagEntry() {
    // Starts on the 'def_flg' that DefFlags has already placed, so it is tested here and not read
    // again.
    if (!m_scanner.TokenIs(kw::DefFlg) || !Expect(kw::Colon, Blank()) || !ExpectNotEmptyQuoted() ||
        !Expect(kw::Colon, Blank()) || !ExpectNotEmptyQuoted() || !Expect(kw::Colon, Blank()))
        return false;
    Read(Blank());
    return m_scanner.TokenIs(kw::True) || m_scanner.TokenIs(kw::False);
}
