// The check that recovers from errors against the check that stops: on a valid script both read
// the same statements, and the recovery's extra work is holding each statement's reports; on a
// script with an error in every other statement the recovery must stay linear in the size.
#include "generator/ScriptGenerator.h"

#include "language/ScriptCheck.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

const std::string& ValidScript(std::size_t megabytes) {
    static std::map<std::size_t, std::string> cache;
    std::string& script = cache[megabytes];
    if (script.empty())
        script = GenerateCommonScript(megabytes * kMegabyte);
    return script;
}

const std::string& ScriptWithErrors(std::size_t errors) {
    static std::map<std::size_t, std::string> cache;
    std::string& script = cache[errors];
    if (script.empty())
        script = GenerateErrorScript(errors);
    return script;
}

CheckOptions Options(bool recover, std::size_t errorLimit) {
    CheckOptions options;
    options.recoverFromErrors = recover;
    options.errorLimit = errorLimit;
    return options;
}

// Arguments: 0 for the check that stops, 1 for the recovering one; the script's megabytes.
void BM_CheckValidScript(benchmark::State& state) {
    const CheckOptions options = Options(state.range(0) != 0, CheckOptions::kDefaultErrorLimit);
    const std::string& script = ValidScript(static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) {
        const CheckResult result = CheckScript(script, options);
        benchmark::DoNotOptimize(result.accepted);
        if (!result.accepted)
            state.SkipWithError("generated script did not verify");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}

// Argument: the errors in the script, every one of them reported.
void BM_RecoverManyErrors(benchmark::State& state) {
    const std::size_t errors = static_cast<std::size_t>(state.range(0));
    const CheckOptions options = Options(true, errors);
    const std::string& script = ScriptWithErrors(errors);
    for (auto _ : state) {
        const CheckResult result = CheckScript(script, options);
        benchmark::DoNotOptimize(result.accepted);
        if (result.diagnostics.size() != errors)
            state.SkipWithError("not every error was reported");
        state.counters["entities"] = result.EntityCount();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}

} // namespace

BENCHMARK(BM_CheckValidScript)
    ->ArgNames({"recover", "MB"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 50})
    ->Args({1, 50})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoverManyErrors)
    ->ArgName("errors")
    ->Arg(1000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
