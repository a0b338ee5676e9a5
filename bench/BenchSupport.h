#pragma once

#include <QSize>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

class QPlainTextEdit;

namespace benchmark {
class State;
}

// What the editor's benchmarks share: a generated script on disk, a bare QPlainTextEdit
// to compare with, and a clock that other processes on the machine do not move.

// A generated script of about `megabytes` MB of the common shape, written once per run.
// VARNEL_BENCH_MEGABYTES sets another size, for the short runs of the test suite.
const QString& GeneratedScriptFile(std::size_t megabytes);

// A bare QPlainTextEdit with the file's text, shown at `size` and painted.
std::unique_ptr<QPlainTextEdit> ShowBareEditor(const QString& path, QSize size);

// The calling thread's CPU time, in microseconds.
double ThreadCpuMicroseconds();

// What two rivals cost in all, each as it measures itself (microseconds).
struct PairedCosts {
    double first = 0;
    double second = 0;
};

// Runs `first` and `second` once in every iteration of `state`, the two taking the lead in
// turns, and adds up the costs they return.
PairedCosts RunInTurns(benchmark::State& state, const std::function<double()>& first,
                       const std::function<double()>& second);

// The calling thread's CPU time that `work` takes, in microseconds.
double CpuMicrosecondsOf(const std::function<void()>& work);

// Lets the widgets handle what is pending, paints included.
void PaintPending();

// The main function of a benchmark program with widgets: runs the chosen benchmarks under a
// QApplication (on the offscreen platform unless QT_QPA_PLATFORM names another), then calls
// `beforeQuit`, where widgets kept across benchmarks are to be destroyed.
int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& beforeQuit = {});
