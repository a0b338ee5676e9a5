// Opening a script in the editor (read, show, silent check, tree) against loading the
// same text into a bare QPlainTextEdit. Both read the file from disk in every run.
#include "bench/ScriptGenerator.h"

#include "browser/TreeDialogBar.h"
#include "editor/ConsoleView.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString& ScriptFile(std::size_t megabytes) {
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("bench.vnl"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const std::string script = GenerateCommonScript(megabytes << 20);
        file.write(script.data(), static_cast<qint64>(script.size()));
    }
    return path;
}

void BM_OpenInEditor(benchmark::State& state) {
    const QString& path = ScriptFile(static_cast<std::size_t>(state.range(0)));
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
    const QString& path = ScriptFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QPlainTextEdit editor;
        editor.setPlainText(QString::fromLatin1(file.readAll()));
        benchmark::DoNotOptimize(editor.blockCount());
    }
}

} // namespace

BENCHMARK(BM_OpenInEditor)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_OpenInBarePlainTextEdit)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
