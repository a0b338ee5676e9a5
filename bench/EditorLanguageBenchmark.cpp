// What the language commands of the script view cost the UI thread on a script of 100,000
// classes (about 10 MB), beside one check of the same script: completion after a key, the
// explanation of a name under the mouse (after a key, when the present text is checked anew,
// and again), and the references of a class that 10,000 statements name. The UI thread's CPU
// time, per answer.
#include "bench/BenchSupport.h"

#include "browser/TreeDialogBar.h"
#include "editor/CheckFeedback.h"
#include "editor/ConsoleView.h"
#include "editor/DocumentCheck.h"
#include "editor/LanguageCommands.h"
#include "editor/ScriptLanguage.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"
#include "generator/ScriptGenerator.h"
#include "service/CheckedScript.h"

#include <QEventLoop>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Window {
    QTemporaryDir folder;
    std::string script = GenerateClassesScript(100000);
    CVarnelDoc document;
    CTreeDialogBar bar;
    CConsoleView console;
    std::unique_ptr<CVarnelView> view;

    Window() {
        QFile file(folder.filePath(QStringLiteral("classes.vnl")));
        file.open(QIODevice::WriteOnly);
        file.write(script.data(), static_cast<qint64>(script.size()));
        file.close();
        QString error;
        document.OnOpenDocument(file.fileName(), &error);
        bar.InitTree();
        view = std::make_unique<CVarnelView>(&document, &bar, &console);
        view->resize(900, 600);
        view->show();
        view->OnInitialUpdate();
        view->Feedback()->Check()->SetCheckWhileTyping(false);
        view->moveCursor(QTextCursor::End);
        PaintPending();
    }
    // A key at the end, and taken back: the text is as it was, but changed since its check.
    void Touch() {
        QTest::keyClick(view.get(), Qt::Key_X);
        QTest::keyClick(view.get(), Qt::Key_Backspace);
    }
    QPoint PointOf(const char* text) {
        QTextCursor at = view->document()->find(QString::fromLatin1(text));
        at.setPosition(at.selectionStart() + 1);
        view->setTextCursor(at);
        view->centerCursor();
        return view->cursorRect(at).center();
    }
};

std::unique_ptr<Window> g_window; // made once for all runs

Window& TheWindow() {
    if (!g_window)
        g_window = std::make_unique<Window>();
    return *g_window;
}

template <typename Work> void MeasureUiThread(benchmark::State& state, Work work) {
    for (auto _ : state) {
        const double start = ThreadCpuMicroseconds();
        work();
        state.SetIterationTime((ThreadCpuMicroseconds() - start) / 1e6);
    }
}

void BM_CheckOfTheScript(benchmark::State& state) {
    const std::string& script = TheWindow().script;
    MeasureUiThread(state, [&] {
        benchmark::DoNotOptimize(CheckScript(script, CheckedScript::RecoveringCheck()));
    });
}

void BM_CompletionAfterAKey(benchmark::State& state) {
    Window& w = TheWindow();
    w.view->moveCursor(QTextCursor::End);
    for (auto _ : state) {
        state.PauseTiming();
        w.Touch();
        state.ResumeTiming();
        const double start = ThreadCpuMicroseconds();
        w.view->Language()->Complete();
        state.SetIterationTime((ThreadCpuMicroseconds() - start) / 1e6);
        if (QListWidget* popup = w.view->Language()->CompletionPopup())
            popup->hide();
    }
}

// After a key, the explanation waits for the version of the text made on the worker thread;
// the answer is timed, and beside it the UI thread's time until the version was ready (the
// copying of the text, in slices of at most a few milliseconds).
void BM_HoverAfterAKey(benchmark::State& state) {
    Window& w = TheWindow();
    const QPoint name = w.PointOf("\"class_500\"");
    ScriptLanguage* language = ScriptLanguage::Of(&w.document);
    double waiting = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Touch();
        const double before = ThreadCpuMicroseconds();
        QEventLoop loop;
        QObject::connect(language, &ScriptLanguage::ready, &loop, &QEventLoop::quit);
        loop.exec();
        waiting += ThreadCpuMicroseconds() - before;
        state.ResumeTiming();
        const double start = ThreadCpuMicroseconds();
        benchmark::DoNotOptimize(w.view->Language()->ExplainAt(name));
        state.SetIterationTime((ThreadCpuMicroseconds() - start) / 1e6);
    }
    state.counters["ui_ms_until_ready"] = waiting / 1e3 / static_cast<double>(state.iterations());
}

void BM_HoverAgain(benchmark::State& state) {
    Window& w = TheWindow();
    const QPoint name = w.PointOf("\"class_500\"");
    w.view->Language()->ExplainAt(name);
    MeasureUiThread(state, [&] { benchmark::DoNotOptimize(w.view->Language()->ExplainAt(name)); });
}

void BM_ReferencesOfTheHub(benchmark::State& state) {
    Window& w = TheWindow();
    w.PointOf("\"hub\"");
    MeasureUiThread(state, [&] { w.view->Language()->FindReferences(); });
    state.counters["places"] = w.view->Language()->ReferencesList()->model()->rowCount();
}

} // namespace

BENCHMARK(BM_CheckOfTheScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CompletionAfterAKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HoverAfterAKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HoverAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReferencesOfTheHub)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { g_window.reset(); });
}
