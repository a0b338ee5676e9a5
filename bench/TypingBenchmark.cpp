// Typing into a 10 MB script: the script view in the editor's main window against a bare,
// shown QPlainTextEdit of the same size with the same text. The two take turns key by key,
// so that both meet the same load on the shared machine. Each key is timed in the thread's
// CPU time twice: until its key event is handled (what delays the next key), and until the
// paint that follows it is done as well. QT_QPA_PLATFORM picks the platform (offscreen when
// unset); under xvfb-run with "xcb" the paints reach an X server as on a desktop.
#include "bench/BenchSupport.h"

#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <benchmark/benchmark.h>

namespace {

// The caret at the end of the middle line, that line in view.
void PlaceCaret(QPlainTextEdit* editor) {
    QTextCursor caret(editor->document()->findBlockByNumber(editor->document()->blockCount() / 2));
    caret.movePosition(QTextCursor::EndOfBlock);
    editor->setTextCursor(caret);
    editor->centerCursor();
    editor->setFocus();
    PaintPending();
}

struct KeyCost {
    double handling = 0;  // microseconds until the key events were handled
    double withPaint = 0; // microseconds until the paint after them was done
};

void TypeKey(QWidget* editor, Qt::Key key, KeyCost& cost) {
    const double start = ThreadCpuMicroseconds();
    QTest::keyClick(editor, key);
    const double handled = ThreadCpuMicroseconds();
    PaintPending();
    cost.handling += handled - start;
    cost.withPaint += ThreadCpuMicroseconds() - start;
}

// The two editors, opened once for all runs of the benchmark.
struct Editors {
    CMainFrame frame;
    CVarnelView* view = nullptr;
    std::unique_ptr<QPlainTextEdit> bare;

    Editors() {
        frame.resize(1280, 900);
        frame.show();
        CChildFrame* window = frame.OpenDocumentFile(GeneratedScriptFile(10));
        window->showMaximized();
        PaintPending();
        view = window->View();
        bare = ShowBareEditor(GeneratedScriptFile(10), view->size());
        PlaceCaret(view);
        PlaceCaret(bare.get());
    }
    ~Editors() { view->GetDocument()->SetModifiedFlag(false); } // closes without asking
};
std::unique_ptr<Editors> g_editors;

void BM_TypingPaired(benchmark::State& state) {
    if (!g_editors)
        g_editors = std::make_unique<Editors>();
    KeyCost editorCost;
    KeyCost bareCost;
    double keys = 0;
    for (auto _ : state) {
        for (Qt::Key key : {Qt::Key_X, Qt::Key_Backspace}) {
            TypeKey(g_editors->view, key, editorCost);
            TypeKey(g_editors->bare.get(), key, bareCost);
            ++keys;
        }
    }
    state.counters["key_editor_us"] = editorCost.handling / keys;
    state.counters["key_bare_us"] = bareCost.handling / keys;
    state.counters["key_ratio"] = editorCost.handling / bareCost.handling;
    state.counters["painted_editor_us"] = editorCost.withPaint / keys;
    state.counters["painted_bare_us"] = bareCost.withPaint / keys;
    state.counters["painted_ratio"] = editorCost.withPaint / bareCost.withPaint;
}

} // namespace

BENCHMARK(BM_TypingPaired)->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { g_editors.reset(); });
}
