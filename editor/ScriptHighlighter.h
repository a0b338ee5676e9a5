#pragma once

#include "language/TokenClass.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTextCharFormat>

#include <array>
#include <vector>

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;

// Colours a script by the checker's own token classes (language/TokenClass), only where a
// view shows it, so that a 10 MB script costs no more to open than the lines on screen. The
// colours live in the document's block layouts: a document has one highlighter, shared by
// all its views, and colouring never touches the text, the undo stack or the modified flag.
//
// A line's colours follow from its text and from whether it begins inside a quoted string.
// The highlighter knows the second for a prefix of the lines, and each coloured line keeps
// in its user state the start it was coloured with: an edit recolours the lines it changed
// at once, and the lines after it when they come into view and their start has changed.
class CScriptHighlighter : public QObject {
    Q_OBJECT
public:
    // The highlighter of `document`, made on first use; it lives as long as the document.
    static CScriptHighlighter* ForDocument(QTextDocument* document);

    // Colours what `view` shows, now and whenever that changes, in colours that suit the
    // view's background.
    void AttachView(QPlainTextEdit* view);
    // Colours the lines `view` shows now, if anything changed since it last did; a view is
    // coloured so when it paints.
    void ColourVisible(QPlainTextEdit* view);
    // Colours the lines first..last (0-based) that are not coloured for their present start.
    void ColourBlocks(int first, int last);
    // Colours for a dark background, or for a light one; everything is recoloured on a change.
    void SetDarkBackground(bool dark);
    bool IsDarkBackground() const { return m_dark; }
    // The format a token class is drawn with; words keep the view's text colour.
    QTextCharFormat FormatOf(TokenClass tokenClass) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CScriptHighlighter(QTextDocument* document);

    void OnContentsChange(int position, int removed, int added);
    LineStart StartOf(const QTextBlock& block);
    LineStart ColourBlock(const QTextBlock& block, LineStart start);
    void ForgetColours();
    int Stamp(LineStart start) const { return 2 * m_epoch + static_cast<int>(start); }

    // What a view showed when its lines were last coloured: while none of it changes, a
    // paint (a key press, the caret blinking) finds nothing to colour and skips the search.
    struct Shown {
        quint64 changes = 0;
        int scroll = -1;
        int height = -1;
        int lineSpacing = -1;
        bool operator==(const Shown&) const = default;
    };
    // A view is forgotten when it is destroyed. QWidget announces that while the object is
    // no longer a QPlainTextEdit, so it is found again by its QObject address.
    struct ViewEntry {
        QPlainTextEdit* view;
        const QObject* object;
        Shown shown;
    };

    QTextDocument* m_document;
    std::vector<ViewEntry> m_views;
    quint64 m_changes = 0;           // raised whenever a shown line may be left to colour
    std::vector<LineStart> m_starts; // how each line begins, for a prefix of the lines
    int m_blockCount = 0;
    int m_epoch = 0; // raised to count every line as not coloured
    bool m_dark = false;
    bool m_colouring = false;
    std::array<QTextCharFormat, 6> m_formats;
};
