#include "editor/ScriptHighlighter.h"

#include "scripttext/ScriptText.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <string>

namespace {

// Larger edits are coloured when their lines come into view, not at once.
constexpr int kLinesColouredAtOnce = 200;
// Still larger ones are not even read for how their lines begin: the lines behind them are
// read again when they come into view.
constexpr int kLinesReadAtOnce = 20000;

// A block's text as the checker reads it, one byte per character so that offsets stay
// character offsets: the CR placeholder is the CR it stands for, a line separator the LF it
// is saved as, and a character beyond 8 bits, saved as UTF-8, one byte of 0x80 or more,
// which separates tokens as its UTF-8 bytes do.
std::string LineBytes(const QString& text) {
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    const auto* characters = reinterpret_cast<const char16_t*>(text.constData());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char16_t character = characters[i];
        if (character < 0x100)
            bytes[i] = static_cast<char>(character);
        else if (character == kLoneCarriageReturn)
            bytes[i] = '\r';
        else if (character == QChar::LineSeparator)
            bytes[i] = '\n';
        else
            bytes[i] = static_cast<char>(0x80);
    }
    return bytes;
}

// Classifies a block, which may hold line feeds of its own (line separators).
LineStart ClassifyBlock(std::string_view bytes, LineStart start,
                        std::vector<ClassifiedSpan>* spans) {
    std::size_t lineBegin = 0;
    for (;;) {
        const std::size_t lineFeed = bytes.find('\n', lineBegin);
        const std::size_t lineEnd = lineFeed == std::string_view::npos ? bytes.size() : lineFeed;
        const std::size_t firstNew = spans ? spans->size() : 0;
        start = ClassifyLine(bytes.substr(lineBegin, lineEnd - lineBegin), start, spans);
        for (std::size_t i = firstNew; spans && i < spans->size(); ++i)
            (*spans)[i].begin += lineBegin;
        if (lineFeed == std::string_view::npos)
            return start;
        lineBegin = lineFeed + 1;
    }
}

// Every format range starts a run of text that Qt shapes on its own, and shaping a run
// costs more than its few characters: the blanks after a token take its colour, and
// neighbours of one class make one run, so that a line has about as many runs as tokens.
std::vector<ClassifiedSpan> RunsOfOneClass(const std::vector<ClassifiedSpan>& spans,
                                           qsizetype lineLength) {
    std::vector<ClassifiedSpan> runs;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const std::size_t runEnd =
            i + 1 < spans.size() ? spans[i + 1].begin : static_cast<std::size_t>(lineLength);
        if (!runs.empty() && runs.back().tokenClass == spans[i].tokenClass)
            runs.back().length = runEnd - runs.back().begin;
        else
            runs.push_back({spans[i].begin, runEnd - spans[i].begin, spans[i].tokenClass});
    }
    return runs;
}

bool HasDarkBackground(const QPlainTextEdit* view) {
    return view->palette().color(QPalette::Base).lightness() < 128;
}

} // namespace

CScriptHighlighter* CScriptHighlighter::ForDocument(QTextDocument* document) {
    auto* highlighter =
        document->findChild<CScriptHighlighter*>(QString(), Qt::FindDirectChildrenOnly);
    return highlighter ? highlighter : new CScriptHighlighter(document);
}

CScriptHighlighter::CScriptHighlighter(QTextDocument* document)
    : QObject(document), m_document(document), m_blockCount(document->blockCount()) {
    m_dark = true; // so that the call below sets the light formats
    SetDarkBackground(false);
    connect(document, &QTextDocument::contentsChange, this, &CScriptHighlighter::OnContentsChange);
}

// Quiet colours, one per class, readable on white and on a dark grey.
void CScriptHighlighter::SetDarkBackground(bool dark) {
    if (dark == m_dark)
        return;
    m_dark = dark;
    struct Colours {
        const char* statement;
        const char* body;
        const char* punctuation;
        const char* string;
        const char* comment;
    };
    const Colours light = {"#1d4f91", "#7b3f9e", "#8a5a00", "#a33a2a", "#6b737b"};
    const Colours night = {"#7eb6ff", "#d4a5ff", "#e3c27a", "#f0a58c", "#8f98a0"};
    const Colours& colours = dark ? night : light;
    auto format = [](const char* colour) {
        QTextCharFormat charFormat;
        charFormat.setForeground(QColor(QLatin1String(colour)));
        return charFormat;
    };
    m_formats[static_cast<int>(TokenClass::StatementKeyword)] = format(colours.statement);
    m_formats[static_cast<int>(TokenClass::BodyKeyword)] = format(colours.body);
    m_formats[static_cast<int>(TokenClass::Punctuation)] = format(colours.punctuation);
    m_formats[static_cast<int>(TokenClass::QuotedString)] = format(colours.string);
    m_formats[static_cast<int>(TokenClass::Comment)] = format(colours.comment);
    m_formats[static_cast<int>(TokenClass::Word)] = QTextCharFormat();
    ForgetColours();
    for (const ViewEntry& entry : m_views)
        entry.view->viewport()->update();
}

QTextCharFormat CScriptHighlighter::FormatOf(TokenClass tokenClass) const {
    return m_formats[static_cast<int>(tokenClass)];
}

void CScriptHighlighter::AttachView(QPlainTextEdit* view) {
    m_views.push_back({view, view, {}});
    connect(view, &QObject::destroyed, this, [this](QObject* gone) {
        std::erase_if(m_views, [gone](const ViewEntry& entry) { return entry.object == gone; });
    });
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    // A scroll announces itself before the paint: colouring then costs no second paint.
    connect(view, &QPlainTextEdit::updateRequest, this, [this, view](const QRect&, int dy) {
        if (dy != 0)
            ColourVisible(view);
    });
    SetDarkBackground(HasDarkBackground(view));
}

bool CScriptHighlighter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        auto* view = qobject_cast<QPlainTextEdit*>(watched->parent());
        if (view && view->viewport() == watched)
            ColourVisible(view);
    } else if (event->type() == QEvent::PaletteChange) {
        if (auto* view = qobject_cast<QPlainTextEdit*>(watched))
            SetDarkBackground(HasDarkBackground(view));
    }
    return QObject::eventFilter(watched, event);
}

void CScriptHighlighter::ColourVisible(QPlainTextEdit* view) {
    if (m_colouring)
        return;
    const auto entry = std::find_if(m_views.begin(), m_views.end(),
                                    [view](const ViewEntry& e) { return e.view == view; });
    const Shown shown = {m_changes, view->verticalScrollBar()->value(), view->viewport()->height(),
                         view->fontMetrics().lineSpacing()};
    if (entry != m_views.end() && entry->shown == shown)
        return;
    const QTextBlock top = view->cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock bottom =
        view->cursorForPosition(QPoint(0, view->viewport()->height())).block();
    ColourBlocks(top.blockNumber(), bottom.blockNumber());
    if (entry != m_views.end())
        entry->shown = shown;
}

void CScriptHighlighter::ColourBlocks(int first, int last) {
    QScopedValueRollback<bool> colouring(m_colouring, true);
    QTextBlock block = m_document->findBlockByNumber(first);
    if (!block.isValid())
        return;
    LineStart start = StartOf(block);
    for (int number = first; block.isValid() && number <= last; ++number) {
        const auto next = static_cast<std::size_t>(number) + 1;
        LineStart end;
        if (block.userState() != Stamp(start))
            end = ColourBlock(block, start);
        else if (next < m_starts.size())
            end = m_starts[next];
        else
            end = ClassifyBlock(LineBytes(block.text()), start, nullptr);
        if (m_starts.size() == next)
            m_starts.push_back(end);
        start = end;
        block = block.next();
    }
}

LineStart CScriptHighlighter::StartOf(const QTextBlock& block) {
    const auto number = static_cast<std::size_t>(block.blockNumber());
    if (m_starts.empty())
        m_starts.push_back(LineStart::Outside);
    if (number < m_starts.size())
        return m_starts[number];
    QTextBlock known = m_document->findBlockByNumber(static_cast<int>(m_starts.size()) - 1);
    for (; known.isValid() && m_starts.size() <= number; known = known.next())
        m_starts.push_back(ClassifyBlock(LineBytes(known.text()), m_starts.back(), nullptr));
    return m_starts[number];
}

// Sets the block's formats, and lays it out again only when they changed.
LineStart CScriptHighlighter::ColourBlock(const QTextBlock& block, LineStart start) {
    std::vector<ClassifiedSpan> spans;
    const QString text = block.text();
    const LineStart end = ClassifyBlock(LineBytes(text), start, &spans);
    QList<QTextLayout::FormatRange> ranges;
    for (const ClassifiedSpan& span : RunsOfOneClass(spans, text.size()))
        if (span.tokenClass != TokenClass::Word)
            ranges.append({static_cast<int>(span.begin), static_cast<int>(span.length),
                           m_formats[static_cast<int>(span.tokenClass)]});
    QTextBlock stamped = block;
    stamped.setUserState(Stamp(start));
    QTextLayout* layout = block.layout();
    if (layout->formats() != ranges) {
        layout->setFormats(ranges);
        m_document->markContentsDirty(block.position(), block.length());
    }
    return end;
}

void CScriptHighlighter::ForgetColours() {
    ++m_epoch;
    ++m_changes;
}

// The changed lines are coloured before the edit is painted. The lines after them keep
// their known starts when the edited lines end as they did (a pasted or formatted block of
// lines far above the view then costs no walk down to it).
void CScriptHighlighter::OnContentsChange(int position, int, int added) {
    if (m_colouring)
        return;
    QScopedValueRollback<bool> colouring(m_colouring, true);
    const int blockCount = m_document->blockCount();
    const int previous = m_blockCount;
    const bool sameBlockCount = blockCount == previous;
    m_blockCount = blockCount;

    QTextBlock first = m_document->findBlock(position);
    QTextBlock last = m_document->findBlock(position + added);
    if (!first.isValid())
        first = m_document->lastBlock();
    if (!last.isValid())
        last = m_document->lastBlock();
    const int firstNumber = first.blockNumber();
    const int lastNumber = last.blockNumber();
    const auto next = static_cast<std::size_t>(lastNumber) + 1;
    if (sameBlockCount && firstNumber == lastNumber && next < m_starts.size()) {
        const LineStart end = ColourBlock(first, m_starts[next - 1]);
        if (end != m_starts[next]) {
            m_starts.resize(next + 1);
            m_starts[next] = end;
            ++m_changes;
        }
        return;
    }
    ++m_changes;
    // The known starts of the lines behind the edit, numbered as before it: they still hold
    // if the edited lines end as they did.
    std::vector<LineStart> behind;
    const auto behindBefore = static_cast<std::size_t>(lastNumber + 1 - (blockCount - previous));
    if (behindBefore < m_starts.size() && lastNumber - firstNumber < kLinesReadAtOnce)
        behind.assign(m_starts.begin() + static_cast<std::ptrdiff_t>(behindBefore), m_starts.end());
    if (m_starts.size() > static_cast<std::size_t>(firstNumber) + 1)
        m_starts.resize(static_cast<std::size_t>(firstNumber) + 1);
    // A large edit is only read for how its lines begin; its lines are coloured when shown.
    const bool colour = lastNumber - firstNumber < kLinesColouredAtOnce;
    if (!colour)
        ForgetColours();
    if (lastNumber - firstNumber >= kLinesReadAtOnce)
        return;
    LineStart start = StartOf(first);
    for (QTextBlock block = first;; block = block.next()) {
        start = colour ? ColourBlock(block, start)
                       : ClassifyBlock(LineBytes(block.text()), start, nullptr);
        if (m_starts.size() == static_cast<std::size_t>(block.blockNumber()) + 1)
            m_starts.push_back(start);
        if (block == last)
            break;
    }
    if (!behind.empty() && m_starts.size() == next + 1 && m_starts[next] == behind.front())
        m_starts.insert(m_starts.end(), behind.begin() + 1, behind.end());
}
