#pragma once

#include <cstddef>
#include <functional>
#include <optional>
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
    // Appends to `out`, ending lines with `lineEnd`, for a script read through a window: the
    // text comes with ContinueText.
    LayoutWriter(std::string& out, std::string_view lineEnd);

    // The part of the script read now: `text` begins at `offset` in the script and holds every
    // byte from WrittenUpTo() on that the next tokens need.
    void ContinueText(std::string_view text, std::size_t offset);

    // What the writer has done so far, to go back to when a statement is read again.
    struct Mark {
        std::size_t written = 0;
        std::size_t outSize = 0;
        int last = 0;
        int lineFeeds = 0;
        bool blanks = false;
    };
    Mark Save();
    void Restore(const Mark& mark);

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
        Flush();
        if (m_sink && m_out.size() >= kPiece)
            HandOver();
    }

    // How many bytes were written in all, and where the last token laid out anew began in it.
    std::size_t Output() const { return m_handedOver + m_out.size() + (m_copyEnd - m_copyBegin); }
    std::size_t LastTokenOutput() const { return m_lastTokenOutput; }

    // The end of the last token written: a token that begins before it was written already.
    std::size_t WrittenUpTo() const { return m_written; }

private:
    enum class Last { Nothing, Token, Comment, Verbatim };
    static constexpr std::size_t kPiece = std::size_t{256} << 10;

    void HandOver();
    // Writes the bytes of the script that are to be copied as they stand but are not yet.
    void Flush() {
        if (m_copyEnd > m_copyBegin)
            m_out.append(Slice(m_copyBegin, m_copyEnd));
        m_copyBegin = m_copyEnd = 0;
    }

    // Reads [m_written, to): blanks, comments and other separators. Returns where something
    // else begins (a byte that is neither), or `to`.
    std::size_t Between(std::size_t to, LayoutBreak next);
    bool LayoutOnly(std::size_t to);
    std::size_t Separators(std::size_t from, std::size_t to);
    void AppendKept(std::size_t from, std::size_t end);
    std::size_t Comment(std::size_t from, std::size_t to, LayoutBreak next);
    // Starts an item (a token, a comment or what is kept as it stands) after what came last.
    void StartItem(LayoutBreak place, bool comment);
    void NewLine(int indent);
    char At(std::size_t offset) const { return m_script[offset - m_base]; }
    std::string_view Slice(std::size_t from, std::size_t end) const {
        return m_script.substr(from - m_base, end - from);
    }
    std::size_t TextEnd() const { return m_base + m_script.size(); }

    std::string_view m_script; // the part of the script held, from m_base on
    std::size_t m_base = 0;
    std::string& m_out;
    std::string_view m_lineEnd;
    std::size_t m_written = 0;
    // Bytes of the script written as they stand, gathered while they follow each other, so
    // that a line that is laid out already is copied at once.
    std::size_t m_copyBegin = 0;
    std::size_t m_copyEnd = 0;
    std::size_t m_handedOver = 0;
    std::size_t m_lastTokenOutput = 0;
    Last m_last = Last::Nothing;
    int m_lineFeeds = 0;   // in the layout blanks since the last item
    bool m_blanks = false; // whether any blank stood there
    Sink m_sink;
};

// The line ending of a script whose first bytes are `text`: that of its first line between
// tokens, LF for a script of one line. Nothing when `text` is not the whole script and holds no
// line end between tokens: the rest of the script decides.
std::optional<std::string_view> FindLineEnd(std::string_view text, bool whole);
