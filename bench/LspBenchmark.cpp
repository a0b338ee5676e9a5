// How soon after a document's quiet period its diagnostics are out, next to varnel-verify
// on the same file. Run by bench/lsp-diagnostics-ratio.sh, which prints the ratios.
//
// In process, on CPU time: the server's work from the end of the quiet period (the check,
// the diagnostics and the framed notification) against RunVerify, which is varnel-verify
// without its process start. As processes, on wall time: a varnel-lsp child's
// publishDiagnostics less the 200 ms quiet period after its didChange, against starting
// varnel-verify on the file and waiting for it.
#include "bench/ServerProcess.h"
#include "cli/StringSink.h"
#include "cli/VerifyCommand.h"
#include "generator/ScriptGenerator.h"
#include "lsp/JsonRpc.h"
#include "lsp/LanguageServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

const std::string kUri = "file:///bench/script.vnl";

// The script: a generated one of about the given size, ending in a statement with an
// error, so that there is a diagnostic to publish. Written to a file for varnel-verify.
struct BenchScript {
    std::string text;
    std::string path;
};

// The scripts by size, made once; their files go when the program ends.
class BenchScripts {
public:
    ~BenchScripts() {
        for (const auto& [megabytes, script] : m_scripts)
            std::remove(script.path.c_str());
    }
    const BenchScript& Get(std::size_t megabytes) {
        BenchScript& script = m_scripts[megabytes];
        if (script.text.empty()) {
            script.text = GenerateCommonScript(megabytes << 20);
            script.text += "$DefEnt [ \"last\" : \"Last\" ] : [ \"base_item\" ] : [ QUAKE2_MAP ]\n"
                           "{\n\tdef_att : owner : maybe\n}\n";
            script.path = "/tmp/varnel-lsp-bench-" + std::to_string(::getpid()) + "-" +
                          std::to_string(megabytes) + "mb.vnl";
            std::ofstream(script.path, std::ios::binary) << script.text;
        }
        return script;
    }

private:
    std::map<std::size_t, BenchScript> m_scripts;
};

const BenchScript& Script(std::size_t megabytes) {
    static BenchScripts scripts;
    return scripts.Get(megabytes);
}

json Initialize() {
    return {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}};
}

json DidOpen() {
    return {{"jsonrpc", "2.0"},
            {"method", "textDocument/didOpen"},
            {"params",
             {{"textDocument",
               {{"uri", kUri}, {"languageId", "varnel"}, {"version", 0}, {"text", ""}}}}}};
}

json DidChange(int version, const std::string& text) {
    return {{"jsonrpc", "2.0"},
            {"method", "textDocument/didChange"},
            {"params",
             {{"textDocument", {{"uri", kUri}, {"version", version}}},
              {"contentChanges", json::array({{{"text", text}}})}}}};
}

void BM_VerifyInProcess(benchmark::State& state) {
    const BenchScript& script = Script(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        StringSink out;
        StringSink err;
        benchmark::DoNotOptimize(RunVerify({script.path}, out, err));
    }
}

void BM_ServerInProcess(benchmark::State& state) {
    const BenchScript& script = Script(static_cast<std::size_t>(state.range(0)));
    std::string written; // what the stdio loop would write: the framed message
    std::ostringstream log;
    LanguageServer server(
        [&written](const json& message) { written = EncodeFrame(rpc::Serialize(message)); }, log);
    Clock::time_point now{};
    server.HandleMessage(Initialize().dump(), now);
    server.HandleMessage(DidOpen().dump(), now);
    int version = 0;
    for (auto _ : state) {
        state.PauseTiming(); // the edit arrives during the quiet period
        server.HandleMessage(DidChange(++version, script.text).dump(), now);
        now += LanguageServer::kSettleTime;
        state.ResumeTiming();
        server.RunDueChecks(now);
        server.PublishDiagnostics();
        benchmark::DoNotOptimize(written.data());
    }
    if (written.find("Unrecognized boolean value") == std::string::npos)
        state.SkipWithError("no diagnostic was published");
}

void BM_VerifyProcess(benchmark::State& state) {
    const BenchScript& script = Script(static_cast<std::size_t>(state.range(0)));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* const arguments[] = {const_cast<char*>(VARNEL_VERIFY_PROGRAM),
                               const_cast<char*>(script.path.c_str()), nullptr};
    for (auto _ : state) {
        const auto start = Clock::now();
        pid_t pid;
        if (::posix_spawn(&pid, VARNEL_VERIFY_PROGRAM, &actions, nullptr, arguments, environ)) {
            state.SkipWithError("cannot start varnel-verify");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    posix_spawn_file_actions_destroy(&actions);
}

void BM_ServerProcessAfterQuiet(benchmark::State& state) {
    const BenchScript& script = Script(static_cast<std::size_t>(state.range(0)));
    ServerProcess server(VARNEL_LSP_PROGRAM);
    server.Send(Initialize());
    server.Send(DidOpen());
    server.WaitFor("textDocument/publishDiagnostics");
    int version = 0;
    for (auto _ : state) {
        const std::string change = EncodeFrame(DidChange(++version, script.text).dump());
        const auto sent = Clock::now();
        server.SendFramed(change);
        const json published = server.WaitFor("textDocument/publishDiagnostics");
        const auto afterQuiet = Clock::now() - sent - LanguageServer::kSettleTime;
        state.SetIterationTime(std::chrono::duration<double>(afterQuiet).count());
        if (published["params"]["version"] != version)
            state.SkipWithError("diagnostics of another version");
    }
}

// Collects the median of each benchmark's repetitions, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = {run.GetAdjustedCPUTime(),
                                                         run.GetAdjustedRealTime()};
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        Print("in process, CPU time", "BM_ServerInProcess", "BM_VerifyInProcess", false);
        Print("as processes, wall time", "BM_ServerProcessAfterQuiet", "BM_VerifyProcess", true);
    }

private:
    void Print(const char* what, const std::string& server, const std::string& verify, bool wall) {
        if (!m_medians.contains(server) || !m_medians.contains(verify))
            return;
        const double serverTime = wall ? m_medians[server].second : m_medians[server].first;
        const double verifyTime = wall ? m_medians[verify].second : m_medians[verify].first;
        std::printf("ratio %s: varnel-lsp %.2f ms / varnel-verify %.2f ms = %.2fx\n", what,
                    serverTime, verifyTime, serverTime / verifyTime);
    }

    std::map<std::string, std::pair<double, double>> m_medians;
};

} // namespace

BENCHMARK(BM_VerifyInProcess)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerInProcess)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyProcess)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerProcessAfterQuiet)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
