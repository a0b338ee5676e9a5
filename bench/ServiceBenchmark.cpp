// What the language service's answers cost next to one check of the same script: completion
// and hover on a script of 100,000 classes (about 10 MB), references and rename of a class
// that 10,000 statements name as their base. In process, CPU time.
//
// "Cold" answers come from a script whose outline and statement links are not built yet, as
// the first request after a check finds it; "warm" ones from a script that has answered
// before.
#include "service/CheckedScript.h"
#include "service/Completion.h"
#include "service/Navigation.h"
#include "service/References.h"
#include "service/Rename.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

// Every tenth class is built on "hub", the others on the class before them; each has a
// key, and a comment pads the script to about 100 bytes a class.
std::string GenerateServiceScript(int classes) {
    std::string script = "$DefNames [ \"G\" ]\n"
                         "$DefEnt [ \"hub\" : NULL : @VIRTUAL ] : [] : [ G ]\n"
                         "{\n\tdef_key : string : \"model\" : \"Model\" : \"\"\n}\n";
    for (int i = 0; i < classes; ++i) {
        const std::string base = i % 10 == 0 ? "hub" : "class_" + std::to_string(i - 1);
        script += "$DefEnt [ \"class_" + std::to_string(i) + "\" : NULL : @VIRTUAL ] : [ \"" +
                  base + "\" ] : [ G ]\n{\n\tdef_key : string : \"k" + std::to_string(i % 7) +
                  "\" : \"K\" : \"\"\n}\n";
    }
    // The statement being typed: its base class is completed.
    script += "$DefEnt [ \"new\" : \"New\" ] : [ \"class_5";
    return script;
}

struct BenchScript {
    std::string text;
    CheckResult result;
};

const BenchScript& Script(int classes) {
    static std::map<int, BenchScript> scripts;
    BenchScript& script = scripts[classes];
    if (script.text.empty()) {
        script.text = GenerateServiceScript(classes);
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
SERVICE_BENCHMARK(BM_ReferencesWarm);
SERVICE_BENCHMARK(BM_RenameWarm);

} // namespace

BENCHMARK_MAIN();
