// Verify of a large script in the editor against the verifier's own path on the same file:
// the editor's Verify should cost little more than varnel-verify. Both check the whole
// script in every run; the editor's document is opened once, as a user opens it once and
// verifies it again and again.
#include "bench/BenchSupport.h"

#include "browser/TreeDialogBar.h"
#include "cli/VerifyCommand.h"
#include "editor/ConsoleView.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

void BM_VerifyInEditor(benchmark::State& state) {
    const QString path = GeneratedScriptFile(static_cast<std::size_t>(state.range(0)));
    CVarnelDoc document;
    QString error;
    if (!document.OnOpenDocument(path, &error)) {
        state.SkipWithError("cannot open the script");
        return;
    }
    CTreeDialogBar bar;
    bar.InitTree();
    CConsoleView console;
    CVarnelView view(&document, &bar, &console);
    view.OnInitialUpdate();
    for (auto _ : state) {
        // A successful Verify ends in its modal report: close it as soon as it shows.
        QTimer::singleShot(0, [] {
            if (QWidget* report = QApplication::activeModalWidget())
                report->close();
        });
        view.OnVerify();
        benchmark::DoNotOptimize(bar.LastTree());
    }
}

// What varnel-verify does for the same file, without starting a process.
void BM_VerifierOnTheSameFile(benchmark::State& state) {
    const std::string path =
        GeneratedScriptFile(static_cast<std::size_t>(state.range(0))).toStdString();
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (RunVerify({path}, out, err) != 0)
            state.SkipWithError("the script did not verify");
        benchmark::DoNotOptimize(out.str().size());
    }
}

} // namespace

BENCHMARK(BM_VerifyInEditor)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifierOnTheSameFile)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
