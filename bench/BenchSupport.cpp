/*
 * Gives widget benchmarks an input file, a plain editor to compare with, CPU timing and a main
 * function. RunWidgetBenchmarks creates the QApplication that ShowBareEditor and PaintPending
 * need. Costs are differences of two ThreadCpuMicroseconds readings, so work done on other threads
 * is not counted.
 */
#include "bench/BenchSupport.h"

#include "generator/ScriptGenerator.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>

const QString& GeneratedScriptFile(std::size_t megabytes) {
    // Overrides every caller's size: set to 1, requests for 10 and 50 share one 1 MB file. Unset
    // reads as 0 and keeps the argument.
    if (const int chosen = qEnvironmentVariableIntValue("VARNEL_BENCH_MEGABYTES"); chosen > 0)
        megabytes = static_cast<std::size_t>(chosen);
    static QTemporaryDir dir;
    static std::map<std::size_t, QString> paths;
    // An empty path marks a size not yet written; map nodes stay put, so returned references
    // survive later insertions.
    QString& path = paths[megabytes];
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("generated-%1mb.vnl").arg(megabytes));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const std::string script = GenerateCommonScript(megabytes << 20);
        file.write(script.data(), static_cast<qint64>(script.size()));
    }
    return path;
}

std::unique_ptr<QPlainTextEdit> ShowBareEditor(const QString& path, QSize size) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    auto editor = std::make_unique<QPlainTextEdit>();
    editor->setPlainText(QString::fromLatin1(file.readAll()));
    editor->resize(size);
    editor->show();
    PaintPending();
    return editor;
}

double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

PairedCosts RunInTurns(benchmark::State& state, const std::function<double()>& first,
                       const std::function<double()>& second) {
    PairedCosts costs;
    // The order alternates, first-second then second-first, so an even number of iterations shares
    // the lead equally.
    bool firstLeads = true;
    for (auto _ : state) {
        if (firstLeads)
            costs.first += first();
        costs.second += second();
        if (!firstLeads)
            costs.first += first();
        firstLeads = !firstLeads;
    }
    return costs;
}

double CpuMicrosecondsOf(const std::function<void()>& work) {
    const double start = ThreadCpuMicroseconds();
    work();
    return ThreadCpuMicroseconds() - start;
}

void PaintPending() {
    // The second pass handles events posted while the first one ran.
    QApplication::processEvents();
    QApplication::processEvents();
}

int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& beforeQuit) {
    // Must precede the QApplication, whose constructor picks the platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Widgets must go before `application` is destroyed on return.
    if (beforeQuit)
        beforeQuit();
    return 0;
}
