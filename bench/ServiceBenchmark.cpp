// What the language service's answers cost next to one check of the same script: completion
// and hover on a script of 100,000 classes (about 10 MB), references and rename of a class
// that 10,000 statements name as their base. In process, CPU time.
//
// "Cold" answers come from a script whose outline and statement links are not built yet, as
// the first request after a check finds it; "warm" ones from a script that has answered
// before.
#include "generator/ScriptGenerator.h"
#include "service/CheckedScript.h"
#include "service/Completion.h"
#include "service/Navigation.h"
#include "service/References.h"
#include "service/Rename.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

struct BenchScript {
    std::string text;
    CheckResult result;
};

// The script of `classes` classes and the header being typed at its end (which fails), or,
// `verifying`, without that header.
const BenchScript& Script(int classes, bool verifying = false) {
    static std::map<std::pair<int, bool>, BenchScript> scripts;
    BenchScript& script = scripts[{classes, verifying}];
    if (script.text.empty()) {
        script.text = GenerateClassesScript(classes);
        if (verifying)
            script.text.erase(script.text.rfind("$DefEnt"));
        script.result = CheckScript(script.text, CheckedScript::RecoveringCheck());
    }
    return script;
}

std::size_t HubOffset(const std::string& text) {
    return text.find("\"hub\"") + 1;
}

void BM_Check(benchmark::State& state) {
    const BenchScript& script = Script(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckScript(script.text, CheckedScript::RecoveringCheck()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.text.size()));
}

void BM_Completion(benchmark::State& state) {
    const BenchScript& script = Script(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CompleteAt(script.text, script.text.size(), script.result.tree.get()));
}

void BM_HoverCold(benchmark::State& state) {
    const BenchScript& script = Script(static_cast<int>(state.range(0)));
    const std::size_t last = script.text.rfind("[ \"class_") + 3;
    for (auto _ : state) {
        const CheckedScript checked(script.text, script.result);
        benchmark::DoNotOptimize(HoverAt(checked, last));
    }
}

void BM_HoverWarm(benchmark::State& state) {
    const BenchScript& script = Script(static_cast<int>(state.range(0)));
    const std::size_t last = script.text.rfind("[ \"class_") + 3;
    const CheckedScript checked(script.text, script.result);
    for (auto _ : state)
        benchmark::DoNotOptimize(HoverAt(checked, last));
}

void BM_ReferencesCold(benchmark::State& state) {
    const BenchScript& script = Script(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const CheckedScript checked(script.text, script.result);
        benchmark::DoNotOptimize(ReferencesAt(checked, HubOffset(script.text)));
    }
}

// The same on the script that verifies: the check recorded where every statement stands.
void BM_ReferencesColdVerifying(benchmark::State& state) {
    const BenchScript& script = Script(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        const CheckedScript checked(script.text, script.result);
        benchmark::DoNotOptimize(ReferencesAt(checked, HubOffset(script.text)));
    }
}

void BM_RenameColdVerifying(benchmark::State& state) {
    const BenchScript& script = Script(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        const CheckedScript checked(script.text, script.result);
        benchmark::DoNotOptimize(Rename(checked, HubOffset(script.text), "renamed_hub"));
    }
}

void BM_ReferencesWarm(benchmark::State& state) {
    const BenchScript& script = Script(static_cast<int>(state.range(0)));
    const CheckedScript checked(script.text, script.result);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReferencesAt(checked, HubOffset(script.text)));
}

void BM_RenameWarm(benchmark::State& state) {
    const BenchScript& script = Script(static_cast<int>(state.range(0)));
    const CheckedScript checked(script.text, script.result);
    for (auto _ : state)
        benchmark::DoNotOptimize(Rename(checked, HubOffset(script.text), "renamed_hub"));
}

// 1,000 classes for the smoke run, 100,000 (10,000 of them on "hub") to measure.
#define SERVICE_BENCHMARK(name)                                                                    \
    BENCHMARK(name)->ArgName("classes")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)

SERVICE_BENCHMARK(BM_Check);
SERVICE_BENCHMARK(BM_Completion);
SERVICE_BENCHMARK(BM_HoverCold);
SERVICE_BENCHMARK(BM_HoverWarm);
SERVICE_BENCHMARK(BM_ReferencesCold);
SERVICE_BENCHMARK(BM_ReferencesColdVerifying);
SERVICE_BENCHMARK(BM_RenameColdVerifying);
SERVICE_BENCHMARK(BM_ReferencesWarm);
SERVICE_BENCHMARK(BM_RenameWarm);

} // namespace

BENCHMARK_MAIN();
