#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Where a token goes: on a new line at `indent` tabs, or behind the one before it with a
// blank. A comment on a line of its own before the token takes the token's indentation; one
// in the middle of a statement takes `indent` as well, the statement's continuation.
struct LayoutBreak {
    bool newLine = false;
    int indent = 0;
};

// Writes a script's tokens in their new layout, with everything that lies between them:
// comments where their authors put them, up to one blank line where there were blank lines,
// and the file's own line ending. Blanks, tabs, CR and LF between tokens are layout and are
// rewritten; any other byte that separates tokens (a control byte, a byte from 0x80 on) is
// kept with the blanks around it as they stand, their line ends made the file's own.
class LayoutWriter {
public:
    // Appends to `out`; `script` must outlive the writer.
    LayoutWriter(std::string_view script, std::string& out);

    // Writes what lies between the last token written and the one at [begin, end), then that
    // token, placed as `place` says.
    void Token(std::size_t begin, std::size_t end, LayoutBreak place);
    // Writes what lies behind the last token. What the check never read (behind an empty quoted
    // string at the top level, say) is kept byte for byte from its first byte on.
    void Finish();

    // Where the text written goes in pieces, between statements, instead of gathering in `out`
    // whole; `out` then holds at most a piece and a statement.
    using Sink = std::function<void(std::string_view)>;
    void HandPiecesTo(Sink sink) { m_sink = std::move(sink); }
    // Between statements: hands what `out` holds to the sink once it has gathered a piece.
    void StatementDone() {
        if (m_sink && m_out.size() >= kPiece)
            HandOver();
    }

    // The end of the last token written: a token that begins before it was written already.
    std::size_t WrittenUpTo() const { return m_written; }

private:
    enum class Last { Nothing, Token, Comment, Verbatim };
    static constexpr std::size_t kPiece = std::size_t{256} << 10;

    void HandOver();

    // Reads [m_written, to): blanks, comments and other separators. Returns where something
    // else begins (a byte that is neither), or `to`.
    std::size_t Between(std::size_t to, LayoutBreak next);
    std::size_t Separators(std::size_t from, std::size_t to);
    void AppendKept(std::size_t from, std::size_t end);
    std::size_t Comment(std::size_t from, std::size_t to, LayoutBreak next);
    // Starts an item (a token, a comment or what is kept as it stands) after what came last.
    void StartItem(LayoutBreak place, bool comment);
    void NewLine(int indent);

    std::string_view m_script;
    std::string& m_out;
    std::string_view m_lineEnd;
    std::size_t m_written = 0;
    Last m_last = Last::Nothing;
    int m_lineFeeds = 0;   // in the layout blanks since the last item
    bool m_blanks = false; // whether any blank stood there
    Sink m_sink;
};
