#include "tests/gui/MainFrameFixture.h"
#include "tests/gui/ModalHelper.h"
#include "tests/gui/QtPrinters.h"

#include "dialogs/FixedPitchFonts.h"
#include "editor/CheckFeedback.h"
#include "editor/LineNumberGutter.h"
#include "editor/ScriptFont.h"
#include "editor/ScriptFontSetting.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

const QByteArray kScript = "//\tafter a tab\n"
                           "$DefNames [ \"QUAKE_MAP\" ]\n"
                           "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ QUAKE_MAP ] {}\n"
                           "$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ QUAKE_MAP ] {}\n";

const QString kNameKey = QStringLiteral("Editor/ScriptFont");
const QString kSizeKey = QStringLiteral("Editor/ScriptFontSize");

// The script font is one for the whole run: every test starts and ends with the first
// start's font and no setting kept.
void ForgetTheScriptFont() {
    ScriptFontSetting::Current().Choose(QLatin1String(kDefaultScriptFontName),
                                        kDefaultScriptFontSize);
    QSettings().clear();
}

struct ScriptFontTest : MainFrameFixture {
    void SetUp() override {
        ForgetTheScriptFont();
        MainFrameFixture::SetUp();
    }
    void TearDown() override {
        MainFrameFixture::TearDown();
        ForgetTheScriptFont();
    }
    CVarnelView* Open(const QString& name) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(kScript);
        file.close();
        CChildFrame* child = frame->OpenDocumentFile(file.fileName());
        return child ? child->View() : nullptr;
    }
    // View > Options in the active window: picks `font` and types `size`, then clicks
    // `button`.
    void RunOptions(const QString& font, const QString& size, const char* button) {
        OnNextModal([=](QWidget* dialog) {
            auto* fonts = dialog->findChild<QComboBox*>(QStringLiteral("fontCombo"));
            fonts->setCurrentIndex(fonts->findText(font));
            dialog->findChild<QComboBox*>(QStringLiteral("sizeCombo"))->lineEdit()->setText(size);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(button)),
                              Qt::LeftButton);
        });
        frame->Action(ID_VIEW_OPTIONS)->trigger();
    }
};

// What the eye sees of a view's font: the gutter beside it and the height of its lines.
struct Looks {
    QFont font;
    QFont gutterFont;
    int gutterWidth;
    int margin;
    int rowHeight;
    int caretHeight;

    explicit Looks(CVarnelView* view) {
        CLineNumberGutter* gutter = view->Feedback()->Gutter();
        font = view->font();
        gutterFont = gutter->font();
        gutterWidth = gutter->width();
        margin = view->viewport()->x() - view->contentsRect().x();
        const auto rows = gutter->RowsBetween(0, gutter->height());
        rowHeight = rows.empty() ? 0 : rows.front().height;
        caretHeight = view->cursorRect(QTextCursor(view->document())).height();
    }
};

// The x distance that `count` characters from the start of the first line take.
int WidthOfFirstCharacters(CVarnelView* view, int count) {
    QTextCursor cursor(view->document());
    const int left = view->cursorRect(cursor).left();
    cursor.setPosition(count);
    return view->cursorRect(cursor).left() - left;
}

// The column, in characters, where the text after the first line's tab begins.
qreal ColumnAfterTheTab(CVarnelView* view) {
    const int tab = static_cast<int>(view->document()->firstBlock().text().indexOf('\t'));
    const qreal advance = QFontMetricsF(view->font()).horizontalAdvance(QLatin1Char('a'));
    return WidthOfFirstCharacters(view, tab + 1) / advance;
}

} // namespace

TEST_F(ScriptFontTest, OkAppliesTheFontToEveryViewItsGutterAndLaterWindows) {
    CVarnelView* first = Open(QStringLiteral("first.vnl"));
    // Typed and inserted text follow the font too.
    first->moveCursor(QTextCursor::Start);
    QTest::keyClicks(first, QStringLiteral("MMMM"));
    first->InsertText("WWWW");
    CVarnelView* second = Open(QStringLiteral("second.vnl"));
    const Looks before(second);
    const qreal tabStopBefore = ColumnAfterTheTab(second);
    ASSERT_GT(before.rowHeight, 0);

    RunOptions(QStringLiteral("Terminal"), QStringLiteral("20"), "okButton");

    const QString family = fixed_pitch_fonts::InstalledFamilyFor(QStringLiteral("Terminal"));
    for (CVarnelView* view : {first, second, Open(QStringLiteral("third.vnl"))}) {
        const Looks after(view);
        EXPECT_EQ(after.font.family(), family);
        EXPECT_EQ(after.font.pointSize(), 20);
        EXPECT_TRUE(QFontInfo(after.font).fixedPitch());
        EXPECT_EQ(after.gutterFont, after.font);
        EXPECT_GT(after.gutterWidth, before.gutterWidth);
        EXPECT_EQ(after.gutterWidth, view->Feedback()->Gutter()->WidthNeeded());
        EXPECT_EQ(after.margin, after.gutterWidth);
        EXPECT_GT(after.rowHeight, before.rowHeight);
        EXPECT_EQ(after.rowHeight, after.caretHeight);
        EXPECT_EQ(view->ScriptFont(), after.font); // what printing uses
        // Text lined up with tabs stays lined up (the first view's line 1 was typed into).
        if (view != first) {
            EXPECT_NEAR(ColumnAfterTheTab(view), tabStopBefore, 0.2);
        }
    }
    const qreal advance = QFontMetricsF(first->font()).horizontalAdvance(QLatin1Char('M'));
    EXPECT_NEAR(WidthOfFirstCharacters(first, 8), 8 * advance, 1.0);
    EXPECT_EQ(QSettings().value(kNameKey).toString(), QStringLiteral("Terminal"));
    EXPECT_EQ(QSettings().value(kSizeKey).toInt(), 20);
}

TEST_F(ScriptFontTest, CancelChangesNothing) {
    CVarnelView* view = Open(QStringLiteral("cancel.vnl"));
    const Looks before(view);
    RunOptions(QStringLiteral("Fixedsys"), QStringLiteral("30"), "cancelButton");
    const Looks after(view);
    EXPECT_EQ(after.font, before.font);
    EXPECT_EQ(after.gutterFont, before.gutterFont);
    EXPECT_EQ(after.gutterWidth, before.gutterWidth);
    EXPECT_EQ(after.rowHeight, before.rowHeight);
    EXPECT_EQ(ScriptFontSetting::Current().Name(), QLatin1String(kDefaultScriptFontName));
    EXPECT_FALSE(QSettings().contains(kNameKey));
    EXPECT_FALSE(QSettings().contains(kSizeKey));
}

// A size typed out of range is refused where it is typed; the font stays as it was.
TEST_F(ScriptFontTest, ARefusedSizeChangesNothing) {
    CVarnelView* view = Open(QStringLiteral("refused.vnl"));
    const QFont before = view->font();
    auto box = CloseNextMessageBox();
    OnNextModal([](QWidget* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("sizeCombo"))->lineEdit()->setText("5");
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okButton")),
                          Qt::LeftButton);
        // The message has been answered by now; the dialog is still open.
        QTimer::singleShot(0, dialog, [dialog] {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")),
                              Qt::LeftButton);
        });
    });
    frame->Action(ID_VIEW_OPTIONS)->trigger();
    EXPECT_EQ(view->font(), before);
    EXPECT_FALSE(QSettings().contains(kSizeKey));
}

// The next start reads the choice back; a setting edited by hand by anyone is brought to
// a font that can be shown.
TEST_F(ScriptFontTest, TheChoiceIsReadAtTheNextStart) {
    Open(QStringLiteral("kept.vnl"));
    RunOptions(QStringLiteral("Fixedsys"), QStringLiteral("9"), "okButton");
    const ScriptFontSetting nextStart;
    EXPECT_EQ(nextStart.Name(), QStringLiteral("Fixedsys"));
    EXPECT_EQ(nextStart.PointSize(), 9);
    EXPECT_EQ(nextStart.Font(), ScriptFontSetting::Current().Font());

    struct Case {
        const char* name;
        QVariant storedName;
        QVariant storedSize;
        QString expectedName;
        int expectedSize;
    };
    const Case cases[] = {
        {"nothing kept", {}, {}, "Courier", 11},
        {"a name and a size", "Terminal", 20, "Terminal", 20},
        {"too large", "Terminal", 200, "Terminal", 72},
        {"too small", "Courier", 2, "Courier", 6},
        {"no number", "Courier", "big", "Courier", 11},
        {"a face no longer installed", "No Such Face Here", 12, "No Such Face Here", 12},
    };
    for (const Case& c : cases) {
        QSettings settings;
        settings.clear();
        if (c.storedName.isValid())
            settings.setValue(kNameKey, c.storedName);
        if (c.storedSize.isValid())
            settings.setValue(kSizeKey, c.storedSize);
        settings.sync();
        const ScriptFontSetting read;
        EXPECT_EQ(read.Name(), c.expectedName) << c.name;
        EXPECT_EQ(read.PointSize(), c.expectedSize) << c.name;
        EXPECT_EQ(read.Font().pointSize(), c.expectedSize) << c.name;
        EXPECT_TRUE(QFontInfo(read.Font()).fixedPitch()) << c.name;
    }
}

namespace {

// Runs a command line tool and returns what it wrote, or nothing when it could not run.
QString OutputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The width of the first printed word `word`, in points, read back from the PDF.
double PrintedWidth(const QString& pdf, const QString& word) {
    const QString boxes =
        OutputOf(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, "-"});
    const QRegularExpression box(QStringLiteral("xMin=\"([\\d.]+)\"[^>]*xMax=\"([\\d.]+)\"[^>]*>") +
                                 QRegularExpression::escape(word) + QStringLiteral("</word>"));
    const QRegularExpressionMatch found = box.match(boxes);
    return found.hasMatch() ? found.captured(2).toDouble() - found.captured(1).toDouble() : 0;
}

} // namespace

TEST_F(ScriptFontTest, PrintingUsesTheChosenFont) {
    for (const char* tool : {"pdftotext", "pdffonts"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " (poppler-utils) is needed to read the PDF back";
    Open(QStringLiteral("print.vnl"));
    frame->Printer()->setOutputFormat(QPrinter::PdfFormat);
    auto printTo = [&](const QString& name) {
        const QString pdf = dir.filePath(name);
        frame->Printer()->setOutputFileName(pdf);
        frame->Action(ID_FILE_PRINT_DIRECT)->trigger();
        return pdf;
    };
    const QString before = printTo(QStringLiteral("11.pdf"));
    RunOptions(QStringLiteral("Courier"), QStringLiteral("22"), "okButton");
    const QString after = printTo(QStringLiteral("22.pdf"));

    // A word is printed as wide as the script font at that size in points draws it.
    const QString word = QStringLiteral("$DefNames");
    for (const auto& [pdf, size] : {std::pair(before, 11), std::pair(after, 22)}) {
        const QFont font = MakeScriptFont(QStringLiteral("Courier"), size);
        const qreal points =
            QFontMetricsF(font).horizontalAdvance(word) * 72.0 / QFontMetricsF(font).fontDpi();
        EXPECT_NEAR(PrintedWidth(pdf, word), points, 0.02 * points) << size;
    }
    const QString face = QFontInfo(ScriptFontSetting::Current().Font()).family();
    EXPECT_TRUE(OutputOf(QStringLiteral("pdffonts"), {after}).contains(QString(face).remove(' ')))
        << face.toStdString();
}
