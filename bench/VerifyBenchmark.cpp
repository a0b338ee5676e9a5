// Verify of a large script in the editor against the verifier's own path on the same file:
// the editor's Verify should cost little more than varnel-verify. Both check the whole
// script in every run. BM_VerifyPaired gives the ratio; the other two time each alone.
#include "bench/BenchSupport.h"

#include "browser/TreeDialogBar.h"
#include "cli/StringSink.h"
#include "cli/VerifyCommand.h"
#include "editor/ConsoleView.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A script window without its frame, with the script open.
struct OpenScript {
    CVarnelDoc document;
    CTreeDialogBar bar;
    CConsoleView console;
    std::unique_ptr<CVarnelView> view;

    bool Open(const QString& path) {
        QString error;
        if (!document.OnOpenDocument(path, &error))
            return false;
        bar.InitTree();
        view = std::make_unique<CVarnelView>(&document, &bar, &console);
        view->OnInitialUpdate();
        return true;
    }
    void Verify() {
        // A successful Verify ends in its modal report: close it as soon as it shows.
        QTimer::singleShot(0, [] {
            if (QWidget* report = QApplication::activeModalWidget())
                report->close();
        });
        view->OnVerify();
        benchmark::DoNotOptimize(bar.LastTree());
    }
};

// What varnel-verify does for a file, without starting a process.
bool RunVerifier(const std::string& path) {
    StringSink out;
    StringSink err;
    const bool verified = RunVerify({path}, out, err) == 0;
    benchmark::DoNotOptimize(out.Text().size());
    return verified;
}

void BM_VerifyInEditor(benchmark::State& state) {
    OpenScript script;
    if (!script.Open(GeneratedScriptFile(static_cast<std::size_t>(state.range(0))))) {
        state.SkipWithError("cannot open the script");
        return;
    }
    for (auto _ : state)
        script.Verify();
}

void BM_VerifierOnTheSameFile(benchmark::State& state) {
    const std::string path =
        GeneratedScriptFile(static_cast<std::size_t>(state.range(0))).toStdString();
    for (auto _ : state)
        if (!RunVerifier(path))
            state.SkipWithError("the script did not verify");
}

// The two in turns on the UI thread's CPU time, after one untimed Verify and one untimed
// verifier run: the document is opened once, as a user opens a script once and verifies it
// again and again, and neither side pays for the process's first use of its memory.
void BM_VerifyPaired(benchmark::State& state) {
    const QString path = GeneratedScriptFile(static_cast<std::size_t>(state.range(0)));
    OpenScript script;
    if (!script.Open(path)) {
        state.SkipWithError("cannot open the script");
        return;
    }
    const std::string file = path.toStdString();
    script.Verify();
    RunVerifier(file);
    const PairedCosts costs = RunInTurns(
        state, [&] { return CpuMicrosecondsOf([&] { script.Verify(); }); },
        [&] { return CpuMicrosecondsOf([&] { RunVerifier(file); }); });
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["editor_ms"] = costs.first / rounds / 1000;
    state.counters["verifier_ms"] = costs.second / rounds / 1000;
    state.counters["ratio"] = costs.first / costs.second;
}

} // namespace

BENCHMARK(BM_VerifyInEditor)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifierOnTheSameFile)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyPaired)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
