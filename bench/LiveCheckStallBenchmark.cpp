// How long a check while typing of a 10 MB script, the writing of its recovery copy, and
// Format Script hold the UI thread. After each key, a 1 ms heartbeat timer runs until the check's
// result is shown (or the copy is written); the longest time between two beats is the longest a key
// press typed meanwhile would have waited. It is reported as the UI thread's CPU time (what the
// editor's own code costs) and as wall time, which also holds the waits of a shared machine: the
// same heartbeat then runs as long again with no check under way, and its longest gap is reported
// beside it as the machine's own.
#include "bench/BenchSupport.h"

#include "browser/TreeDialogBar.h"
#include "editor/CheckFeedback.h"
#include "editor/CheckMarkers.h"
#include "editor/ConsoleView.h"
#include "editor/DocumentCheck.h"
#include "editor/DocumentRecovery.h"
#include "editor/LiveChecker.h"
#include "editor/RecoveryStore.h"
#include "editor/ScriptFormatting.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"
#include "files/PosixFileSystem.h"
#include "files/RecoveryFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

struct Stall {
    double cpuMs = 0;
    double wallMs = 0;
    double durationMs = 0;
};

// A shown script window with the 10 MB script (or `path`), the caret in its middle.
struct Window {
    CVarnelDoc document;
    QWidget window;
    CTreeDialogBar* bar = new CTreeDialogBar(&window);
    CConsoleView* console = new CConsoleView(&window);
    CVarnelView* view = nullptr;

    explicit Window(const QString& path = GeneratedScriptFile(10)) {
        QString error;
        document.OnOpenDocument(path, &error);
        bar->InitTree();
        view = new CVarnelView(&document, bar, console, &window);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(bar);
        layout->addWidget(view, 1);
        console->hide();
        window.resize(1000, 700);
        window.show();
        view->OnInitialUpdate();
        QTextCursor caret(
            document.TextDocument()->findBlockByNumber(document.TextDocument()->blockCount() / 2));
        caret.movePosition(QTextCursor::EndOfBlock);
        view->setTextCursor(caret);
        view->centerCursor();
        // The tree as a user may have it: the root open, and the class with the 27,000
        // entities of the script.
        QTreeView* tree = bar->TreeControl();
        const QModelIndex root = tree->model()->index(0, 0);
        tree->expand(root);
        tree->expand(tree->model()->index(0, 0, root));
        PaintPending();
    }
};

// Beats every millisecond until `loop` quits, and keeps the longest gaps.
Stall Heartbeat(QEventLoop& loop) {
    Stall longest;
    QElapsedTimer wall;
    wall.start();
    double lastWall = 0;
    double lastCpu = ThreadCpuMicroseconds();
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const double nowWall = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        const double nowCpu = ThreadCpuMicroseconds();
        longest.wallMs = std::max(longest.wallMs, nowWall - lastWall);
        longest.cpuMs = std::max(longest.cpuMs, (nowCpu - lastCpu) / 1e3);
        lastWall = nowWall;
        lastCpu = nowCpu;
    });
    beat.start();
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    longest.durationMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    return longest;
}

// Types a key, then beats until `done` has been sent and what it sets off has settled (the
// tree view's layout after a check belongs to the check as well).
template <typename Sender, typename Signal>
Stall TypeAndWaitFor(Window& w, Qt::Key key, Sender* sender, Signal done) {
    QTest::keyClick(w.view, key);
    QEventLoop loop;
    QObject::connect(sender, done, &loop,
                     [&loop] { QTimer::singleShot(100, &loop, &QEventLoop::quit); });
    return Heartbeat(loop);
}

// Beats as long again with nothing to do.
Stall Idle(double milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(milliseconds), &loop, &QEventLoop::quit);
    return Heartbeat(loop);
}

std::unique_ptr<Window> g_window; // opened once for all runs
std::unique_ptr<Window> g_failingWindow;

// The 10 MB script with a stray word before `errors` of its statements, spread evenly: the
// check while typing goes on after each and reports them all.
QString ScriptWithErrors(int errors) {
    QFile file(GeneratedScriptFile(10));
    file.open(QIODevice::ReadOnly);
    QList<QByteArray> lines = file.readAll().split('\n');
    QList<qsizetype> statements;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith("$DefEnt"))
            statements.append(i);
    const qsizetype step = std::max<qsizetype>(1, statements.size() / errors);
    for (qsizetype i = 0, put = 0; i < statements.size() && put < errors; i += step, ++put)
        lines[statements[i]].prepend("stray ");
    static QTemporaryDir folder;
    QFile failing(folder.filePath(QStringLiteral("errors.vnl")));
    failing.open(QIODevice::WriteOnly);
    failing.write(lines.join('\n'));
    return failing.fileName();
}

// Keys typed in turns, each followed by `waitForIt` and as long again of idle beats.
template <typename TypeAndWait>
void MeasureStalls(benchmark::State& state, TypeAndWait typeAndWait) {
    Stall worst;
    Stall idleWorst;
    double cpuSum = 0;
    double keys = 0;
    for (auto _ : state) {
        // An "x" typed, then taken back: the script stays as it is.
        const Stall stall =
            typeAndWait(static_cast<int>(keys++) % 2 == 0 ? Qt::Key_X : Qt::Key_Backspace);
        worst.cpuMs = std::max(worst.cpuMs, stall.cpuMs);
        worst.wallMs = std::max(worst.wallMs, stall.wallMs);
        cpuSum += stall.cpuMs;
        const Stall idle = Idle(stall.durationMs);
        idleWorst.cpuMs = std::max(idleWorst.cpuMs, idle.cpuMs);
        idleWorst.wallMs = std::max(idleWorst.wallMs, idle.wallMs);
    }
    state.counters["longest_stall_cpu_ms"] = worst.cpuMs;
    state.counters["longest_stall_wall_ms"] = worst.wallMs;
    state.counters["mean_longest_cpu_ms"] = cpuSum / keys;
    state.counters["idle_longest_cpu_ms"] = idleWorst.cpuMs;
    state.counters["idle_longest_wall_ms"] = idleWorst.wallMs;
}

Window& TheWindow() {
    if (!g_window)
        g_window = std::make_unique<Window>();
    return *g_window;
}

void MeasureCheckStalls(benchmark::State& state, Window& w) {
    DocumentCheck* check = w.view->Feedback()->Check();
    check->SetCheckWhileTyping(true);
    check->Live()->SetDelay(50);
    MeasureStalls(state, [&w, check](Qt::Key key) {
        return TypeAndWaitFor(w, key, check->Live(), &LiveChecker::checked);
    });
}

void BM_LiveCheckStall(benchmark::State& state) {
    MeasureCheckStalls(state, TheWindow());
}

// The same with 1,000 failing statements, each of which the check marks.
void BM_LiveCheckStallWithErrors(benchmark::State& state) {
    if (!g_failingWindow)
        g_failingWindow = std::make_unique<Window>(ScriptWithErrors(1000));
    MeasureCheckStalls(state, *g_failingWindow);
    state.counters["errors"] = static_cast<double>(
        g_failingWindow->view->Feedback()->Check()->Last()->markers->ErrorTokens().size());
}

// The recovery copy alone: the check while typing is off, and each key's copy is written to
// a folder of the run's own (on the disk of the temporary folder) before the next key.
void BM_RecoveryCopyStall(benchmark::State& state) {
    Window& w = TheWindow();
    w.view->Feedback()->Check()->SetCheckWhileTyping(false);
    QTemporaryDir stateHome;
    auto folder = std::make_unique<RecoveryFolder>(
        PosixFileSystem::Instance(), stateHome.filePath(QStringLiteral("recovery")).toStdString());
    std::string reason;
    if (!folder->Open(reason)) {
        state.SkipWithError(reason.c_str());
        return;
    }
    RecoveryStore store(std::move(folder));
    auto* recovery = new DocumentRecovery(&w.document, &store);
    MeasureStalls(state, [&w, &store](Qt::Key key) {
        return TypeAndWaitFor(w, key, &store, &RecoveryStore::written);
    });
    delete recovery;
    w.view->Feedback()->Check()->SetCheckWhileTyping(true);
}

// The 10 MB script with every line indented by two blanks, which the formatter takes away: the
// edit spans the whole script.
QString ScriptWithEveryLineIndented() {
    QFile file(GeneratedScriptFile(10));
    file.open(QIODevice::ReadOnly);
    QByteArray bytes = file.readAll();
    bytes.replace("\n", "\n  ");
    static QTemporaryDir folder;
    QFile indented(folder.filePath(QStringLiteral("indented.vnl")));
    indented.open(QIODevice::WriteOnly);
    indented.write(bytes);
    return indented.fileName();
}

// Counts the paintings of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Format Script on the 10 MB script as generated (range 0: a few lines change) or with every
// line indented (range 1: every line changes), then undone, untimed, for the next run. The
// heartbeat runs from the command until the edit is shown; the view's paintings meanwhile are
// counted.
void BM_FormatScriptStall(benchmark::State& state) {
    QApplication::setCursorFlashTime(0); // a blinking caret would add paintings of its own
    Window w(state.range(0) == 0 ? GeneratedScriptFile(10) : ScriptWithEveryLineIndented());
    w.view->Feedback()->Check()->SetCheckWhileTyping(false);
    PaintCounter counter(w.view->viewport());
    Stall worst;
    double paints = 0;
    double runs = 0;
    for (auto _ : state) {
        PaintPending();
        counter.paints = 0;
        w.view->OnFormatScript();
        QEventLoop loop;
        QObject::connect(w.view->Formatting(), &ScriptFormatting::finished, &loop,
                         [&loop] { QTimer::singleShot(100, &loop, &QEventLoop::quit); });
        const Stall stall = Heartbeat(loop);
        worst.cpuMs = std::max(worst.cpuMs, stall.cpuMs);
        worst.wallMs = std::max(worst.wallMs, stall.wallMs);
        paints += counter.paints;
        ++runs;
        state.PauseTiming();
        w.view->document()->undo();
        state.ResumeTiming();
    }
    state.counters["longest_stall_cpu_ms"] = worst.cpuMs;
    state.counters["longest_stall_wall_ms"] = worst.wallMs;
    state.counters["paints_per_run"] = paints / runs;
}

} // namespace

BENCHMARK(BM_FormatScriptStall)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LiveCheckStall)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LiveCheckStallWithErrors)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RecoveryCopyStall)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] {
        g_window.reset();
        g_failingWindow.reset();
    });
}
