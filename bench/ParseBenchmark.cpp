/*
 * Times CheckScript on generated text of 1, 10 and 100 megabytes in two shapes. Both benchmarks
 * pass their shape to RunParse, which gets the text from Script and checks it afresh in every run;
 * a script that is not accepted marks the run as an error.
 */
#include "generator/ScriptGenerator.h"

#include "language/ScriptCheck.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

// Scripts are generated once per size and shape, outside the timed loop.
const std::string& Script(bool chains, std::size_t megabytes) {
    static std::map<std::pair<bool, std::size_t>, std::string> cache;
    // A new key gets an empty string here, which the test below takes as not generated yet.
    // References into a std::map outlive later insertions, so callers may keep the one returned.
    auto& script = cache[{chains, megabytes}];
    if (script.empty())
        script = chains ? GenerateChainScript(megabytes * kMegabyte)
                        : GenerateCommonScript(megabytes * kMegabyte);
    return script;
}

// A whole check for every run, as the verifier makes it.
void RunParse(benchmark::State& state, bool chains) {
    const std::string& script = Script(chains, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const CheckResult result = CheckScript(script);
        benchmark::DoNotOptimize(result.accepted);
        if (!result.accepted)
            state.SkipWithError("generated script did not verify");
        // Assigned in every run, not summed, so it ends as the count of one check.
        state.counters["definitions"] = result.ClassCount() + result.EntityCount();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}

void BM_ParseCommonShape(benchmark::State& state) {
    RunParse(state, false);
}
void BM_ParseClassChains(benchmark::State& state) {
    RunParse(state, true);
}

} // namespace

BENCHMARK(BM_ParseCommonShape)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseClassChains)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
