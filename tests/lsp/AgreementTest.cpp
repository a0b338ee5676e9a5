// The server and varnel-verify read the same bytes the same way: for every script of the
// tests and examples, the diagnostics are the console lines of varnel-verify --all-errors and
// the symbols are its --tree output.
#include "cli/StringSink.h"
#include "cli/VerifyCommand.h"
#include "language/Diagnostic.h"
#include "tests/lsp/ServerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

std::vector<std::string> Scripts() {
    std::vector<std::string> scripts;
    for (const char* folder : {VARNEL_TEST_DATA, VARNEL_EXAMPLES})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".vnl")
                scripts.push_back(entry.path().string());
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

std::string Verify(const std::vector<std::string>& arguments) {
    StringSink out;
    StringSink err;
    RunVerify(arguments, out, err);
    EXPECT_EQ(err.Text(), "");
    return out.Text();
}

// The console line of a protocol diagnostic, as the verifier would print it.
std::string ConsoleLine(const json& diagnostic) {
    const DiagnosticKind kind =
        diagnostic["severity"] == 1 ? DiagnosticKind::Error : DiagnosticKind::Warning;
    return FormatDiagnostic(kind, diagnostic["message"].get<std::string>(),
                            diagnostic["range"]["start"]["line"].get<int>() + 1);
}

// The symbols in the verifier's tree format, one line per symbol, two blanks per level.
void AppendTreeLines(std::string& out, const json& symbols, int level) {
    for (const json& symbol : symbols) {
        out.append(static_cast<std::size_t>(level) * 2, ' ');
        out += symbol["kind"] == 19 ? "[entity] " : "[class] ";
        out += symbol["name"].get<std::string>();
        if (symbol.contains("detail"))
            out += " \"" + symbol["detail"].get<std::string>() + "\"";
        out += " (line " +
               std::to_string(symbol["selectionRange"]["start"]["line"].get<int>() + 1) + ")\n";
        AppendTreeLines(out, symbol["children"], level + 1);
    }
}

class AgreesWithVerify : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        session.Initialize();
        session.Open(kUri, ReadFile(GetParam()));
    }
    ServerSession session;
};

TEST_P(AgreesWithVerify, DiagnosticsAreTheConsoleLines) {
    session.Advance(LanguageServer::kSettleTime);
    const std::vector<json> published = session.TakePublished();
    ASSERT_EQ(published.size(), 1u);
    std::string lines;
    for (const json& diagnostic : published[0]["params"]["diagnostics"]) {
        EXPECT_EQ(diagnostic["source"], "varnel");
        EXPECT_TRUE(diagnostic["code"].get<std::string>().starts_with("V")) << diagnostic;
        lines += ConsoleLine(diagnostic);
    }

    // The verifier prints the same lines, then its report when the script verified.
    const std::string verified = Verify({"--all-errors", GetParam()});
    ASSERT_TRUE(verified.starts_with(lines)) << "server:\n" << lines << "verify:\n" << verified;
    const std::string rest = verified.substr(lines.size());
    EXPECT_TRUE(rest.empty() || rest.starts_with("Verification of the ")) << rest;
}

TEST_P(AgreesWithVerify, SymbolsAreTheTreeBelowTheGameLine) {
    const json symbols = session.Request("textDocument/documentSymbol",
                                         {{"textDocument", {{"uri", kUri}}}})["result"];
    std::string tree;
    AppendTreeLines(tree, symbols, 1);

    const std::string verified = Verify({"--tree", GetParam()});
    const std::size_t gameLine = verified.rfind("[game] ");
    ASSERT_NE(gameLine, std::string::npos) << verified;
    const std::string below = verified.substr(verified.find('\n', gameLine) + 1);
    EXPECT_EQ(tree, below);
}

INSTANTIATE_TEST_SUITE_P(Scripts, AgreesWithVerify, testing::ValuesIn(Scripts()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = fs::path(info.param).stem().string();
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
