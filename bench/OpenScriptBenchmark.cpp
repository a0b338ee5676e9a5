// Opening a script in the editor (read, show, silent check, tree) against loading the
// same text into a bare QPlainTextEdit. Both read the file from disk in every run.
#include "bench/BenchSupport.h"

#include "browser/TreeDialogBar.h"
#include "editor/ConsoleView.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"

#include <QFile>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

namespace {

void BM_OpenInEditor(benchmark::State& state) {
    const QString& path = GeneratedScriptFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        CVarnelDoc document;
        QString error;
        if (!document.OnOpenDocument(path, &error))
            state.SkipWithError("cannot open the script");
        CTreeDialogBar bar;
        bar.InitTree();
        CConsoleView console;
        CVarnelView view(&document, &bar, &console);
        view.OnInitialUpdate();
        benchmark::DoNotOptimize(bar.LastTree());
    }
}

void BM_OpenInBarePlainTextEdit(benchmark::State& state) {
    const QString& path = GeneratedScriptFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QPlainTextEdit editor;
        editor.setPlainText(QString::fromLatin1(file.readAll()));
        benchmark::DoNotOptimize(editor.blockCount());
    }
}

// Both shown at the same size and painted once, in turns, timed in the thread's CPU time:
// the editor's gutter and the colours of the lines on screen are part of its open.
double OpenShownInEditor(const QString& path) {
    const double start = ThreadCpuMicroseconds();
    {
        CVarnelDoc document;
        QString error;
        document.OnOpenDocument(path, &error);
        CTreeDialogBar bar;
        bar.InitTree();
        CConsoleView console;
        CVarnelView view(&document, &bar, &console);
        view.resize(800, 600);
        view.show();
        view.OnInitialUpdate();
        PaintPending();
    }
    return ThreadCpuMicroseconds() - start;
}

double OpenShownInBarePlainTextEdit(const QString& path) {
    const double start = ThreadCpuMicroseconds();
    ShowBareEditor(path, QSize(800, 600));
    return ThreadCpuMicroseconds() - start;
}

// One untimed pair first, so that neither side pays for the process's first use of its
// memory; then the two take the lead in turns.
void BM_OpenShownPaired(benchmark::State& state) {
    const QString& path = GeneratedScriptFile(static_cast<std::size_t>(state.range(0)));
    OpenShownInEditor(path);
    OpenShownInBarePlainTextEdit(path);
    const PairedCosts costs = RunInTurns(
        state, [&] { return OpenShownInEditor(path); },
        [&] { return OpenShownInBarePlainTextEdit(path); });
    const auto runs = static_cast<double>(state.iterations());
    state.counters["editor_ms"] = costs.first / runs / 1e3;
    state.counters["bare_ms"] = costs.second / runs / 1e3;
    state.counters["ratio"] = costs.first / costs.second;
}

} // namespace

BENCHMARK(BM_OpenShownPaired)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_OpenInEditor)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_OpenInBarePlainTextEdit)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
