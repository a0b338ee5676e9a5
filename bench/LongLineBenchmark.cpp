// A script of one long line in the script view: showing the window, Ctrl+End and a key
// press, with the line shown cut short as the editor does now ("Cut") and with the whole line
// in the view as before ("Whole"). Run on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/bench/long_line_benchmark
#include "bench/BenchSupport.h"
#include "browser/TreeDialogBar.h"
#include "editor/ConsoleView.h"
#include "editor/VarnelDoc.h"
#include "editor/VarnelView.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

enum class Shown { Cut, Whole };
enum class Step { Show, CtrlEnd, KeyPress };

QByteArray OneLine(std::size_t kilobytes) {
    QByteArray line;
    line.reserve(static_cast<qsizetype>(kilobytes << 10));
    for (std::size_t i = 0; i < (kilobytes << 10); ++i)
        line += "$DefEnt [ \"a\" : \"b\" ] {} "[i % 26];
    return line;
}

// A view on the line, as the editor opens it, or with the whole line put into it.
struct Window {
    QTemporaryDir dir;
    CVarnelDoc document;
    CTreeDialogBar bar;
    CConsoleView console;
    std::unique_ptr<CVarnelView> view;

    Window(std::size_t kilobytes, Shown shown) {
        const QString path = dir.filePath(QStringLiteral("line.txt"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(OneLine(kilobytes));
        file.close();
        QString error;
        document.OnOpenDocument(path, &error);
        if (shown == Shown::Whole)
            document.TextDocument()->setPlainText(QString::fromLatin1(OneLine(kilobytes)));
        bar.InitTree();
        view = std::make_unique<CVarnelView>(&document, &bar, &console);
        view->resize(800, 600);
        view->setReadOnly(shown == Shown::Cut);
    }
    void Show() {
        view->show();
        (void)QTest::qWaitForWindowExposed(view.get());
        QCoreApplication::processEvents();
    }
};

void BM_LongLine(benchmark::State& state) {
    const auto kilobytes = static_cast<std::size_t>(state.range(0));
    const auto shown = static_cast<Shown>(state.range(1));
    const auto step = static_cast<Step>(state.range(2));
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>(kilobytes, shown);
        if (step != Step::Show)
            window->Show();
        state.ResumeTiming();
        switch (step) {
        case Step::Show: window->Show(); break;
        case Step::CtrlEnd:
            QTest::keyClick(window->view.get(), Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
            break;
        case Step::KeyPress:
            QTest::keyClick(window->view.get(), Qt::Key_Left);
            QCoreApplication::processEvents();
            break;
        }
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(shown == Shown::Cut ? "cut" : "whole") + ", " +
                   (step == Step::Show      ? "show"
                    : step == Step::CtrlEnd ? "ctrl+end"
                                            : "key"));
}

// The same sizes both ways, up to the 10 MB line that took the editor minutes.
void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (int step = 0; step < 3; ++step) {
        for (int kilobytes : {64, 256, 1024, 10240}) {
            benchmark->Args({kilobytes, static_cast<int>(Shown::Whole), step});
            benchmark->Args({kilobytes, static_cast<int>(Shown::Cut), step});
        }
    }
}

} // namespace

BENCHMARK(BM_LongLine)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
