// The reports of every format on findings made up here, codes included: what each format writes
// for a finding with and without a token or a code, for an empty script and a file that cannot
// be read, and how it escapes what it writes. JSON and SARIF are read back with a JSON parser.
#include "cli/JsonWriter.h"
#include "cli/ScriptReport.h"
#include "cli/StringSink.h"
#include "language/Messages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Without `from` the token fields keep their defaults, which gives a finding that has a line but
// no column. `line` is the finding's own line and may differ from the token's.
Diagnostic Finding(DiagnosticKind kind, std::string_view code, std::string message, int line,
                   TextPosition from = {}, TextPosition to = {}) {
    Diagnostic diagnostic;
    diagnostic.kind = kind;
    diagnostic.code = code;
    diagnostic.message = std::move(message);
    diagnostic.line = line;
    if (from.line > 0) {
        diagnostic.tokenBegin = 10; // any offsets: the reports write the positions
        diagnostic.tokenEnd = 12;
        diagnostic.tokenFrom = from;
        diagnostic.tokenTo = to;
    }
    return diagnostic;
}

CheckedFile Checked(std::vector<Diagnostic> diagnostics, bool accepted = false) {
    CheckedFile file;
    file.status = CheckedFile::Status::Checked;
    file.result = CheckScript("$DefNames [ \"G\" ]\n$DefEnt [ \"c\" : NULL : @VIRTUAL ] : [] : "
                              "[ G ] {}\n$DefEnt [ \"e\" : \"E\" ] : [ \"c\" ] : [ G ] {}\n");
    file.result.accepted = accepted;
    file.result.diagnostics = std::move(diagnostics);
    return file;
}

// For files without a checked result. The complaint is the text a report passes on when the file
// could not be opened; an empty script needs none.
CheckedFile WithStatus(CheckedFile::Status status, std::string complaint = {}) {
    CheckedFile file;
    file.status = status;
    file.complaint = std::move(complaint);
    return file;
}

// The SARIF test repeats both values literally, as the driver's version and as the start of the
// rules' help addresses, so they have to change together.
const ProgramInfo kProgram{"9.8", "file:///opt/varnel/share/doc/varnel/varnel.html"};

// The report of `files`, each with its path, in `format`.
std::string Report(ReportFormat format,
                   const std::vector<std::pair<std::string, CheckedFile>>& files,
                   bool tree = false) {
    VerifyOptions options;
    options.format = format;
    options.tree = tree;
    // The options list the same paths, in the same order, as the File calls below.
    for (const auto& file : files)
        options.files.push_back(file.first);
    StringSink out;
    const std::unique_ptr<ScriptReport> report = MakeReport(options, kProgram, out);
    // Begin, one File per entry and End have to run in this order, and the text is taken only
    // after End, when a JSON document is closed and can be parsed.
    report->Begin();
    for (const auto& [path, file] : files)
        report->File(path, file);
    report->End();
    return out.Text();
}

// The end column is the one after the token: yes takes columns 33 to 35, so its end is 36.
const Diagnostic kError = Finding(DiagnosticKind::Error, "X101", "\"yes\" - Unrecognized boolean",
                                  14, {14, 33}, {14, 36});
const Diagnostic kWarningWithoutCode =
    Finding(DiagnosticKind::Warning, "", "\"Dog\" - Duplicate smart name", 21, {20, 5}, {20, 10});
const Diagnostic kNoToken = Finding(DiagnosticKind::Error, "X900", "Stopped after 3 errors", 9);
const Diagnostic kTwoLines =
    Finding(DiagnosticKind::Error, "", "\"ye\ns\r\" - Unrecognized", 8, {7, 20}, {8, 4});

// One row of the table below: a single file, and the whole text the report must consist of.
struct LineCase {
    const char* name;
    ReportFormat format;
    std::string path;
    CheckedFile file;
    std::string expected;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter;
// otherwise it would dump the bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

// The findings copied here must stay defined above the table, since objects of one source file are
// initialized in the order they are written. An empty expected text means that the format prints
// nothing at all for that file.
const LineCase kLineCases[] = {
    {"gnu: error at its token, with its code", ReportFormat::Gnu, "a.vnl", Checked({kError}),
     "a.vnl:14:33: error: \"yes\" - Unrecognized boolean [X101]\n"},
    {"gnu: warning at its token, which is on an earlier line", ReportFormat::Gnu, "a.vnl",
     Checked({kWarningWithoutCode}), "a.vnl:20:5: warning: \"Dog\" - Duplicate smart name\n"},
    {"gnu: no token, no column", ReportFormat::Gnu, "a.vnl", Checked({kNoToken}),
     "a.vnl:9: error: Stopped after 3 errors [X900]\n"},
    {"gnu: line breaks in a message stay on one line", ReportFormat::Gnu, "a.vnl",
     Checked({kTwoLines}), "a.vnl:7:20: error: \"ye\\ns\\r\" - Unrecognized\n"},
    {"gnu: empty script", ReportFormat::Gnu, "e.vnl", WithStatus(CheckedFile::Status::Empty),
     "e.vnl:1: error: The script is empty.\n"},
    {"gnu: a verified script writes nothing", ReportFormat::Gnu, "a.vnl", Checked({}, true), ""},
    {"gnu: unreadable file writes nothing", ReportFormat::Gnu, "x.vnl",
     WithStatus(CheckedFile::Status::CannotOpen, "cannot open x.vnl: No such file"), ""},
    {"github: error with col and title", ReportFormat::Github, "a.vnl", Checked({kError}),
     "::error file=a.vnl,line=14,col=33,title=X101::\"yes\" - Unrecognized boolean\n"},
    {"github: warning without code has no title", ReportFormat::Github, "a.vnl",
     Checked({kWarningWithoutCode}),
     "::warning file=a.vnl,line=20,col=5::\"Dog\" - Duplicate smart name\n"},
    {"github: no token, no col", ReportFormat::Github, "a.vnl", Checked({kNoToken}),
     "::error file=a.vnl,line=9,title=X900::Stopped after 3 errors\n"},
    {"github: properties escape % CR LF : and comma, messages % CR LF", ReportFormat::Github,
     "d,1/a:b%.vnl", Checked({kTwoLines}),
     "::error file=d%2C1/a%3Ab%25.vnl,line=7,col=20::\"ye%0As%0D\" - Unrecognized\n"},
    {"github: bytes above 127 become UTF-8", ReportFormat::Github, "\xE9.vnl",
     Checked({Finding(DiagnosticKind::Error, "", "\"caf\xE9\": 100%, done", 1, {1, 1}, {1, 7})}),
     "::error file=\xC3\xA9.vnl,line=1,col=1::\"caf\xC3\xA9\": 100%25, done\n"},
    {"github: empty script is an error on the file", ReportFormat::Github, "e.vnl",
     WithStatus(CheckedFile::Status::Empty), "::error file=e.vnl::The script is empty.\n"},
};

class ReportLines : public testing::TestWithParam<LineCase> {};

TEST_P(ReportLines, WriteOneLinePerFinding) {
    const LineCase& c = GetParam();
    EXPECT_EQ(Report(c.format, {{c.path, c.file}}), c.expected);
}

// Test names may hold only letters, digits and underscores, so other characters are replaced:
// "gnu: empty script" becomes gnu__empty_script. Two rows whose names differ only in such
// characters would collide.
INSTANTIATE_TEST_SUITE_P(Formats, ReportLines, testing::ValuesIn(kLineCases), [](const auto& info) {
    std::string name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // have.
    for (const char byte : std::string_view(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(byte)) ? byte : '_';
    return name;
});

// Every byte in a string reads back as the character of the same value, and the document is
// ASCII.
TEST(JsonWriter, EveryByteIsTheLatin1CharacterOfItsValue) {
    std::string bytes;
    // The counter is an int because a byte-sized one could never reach 256 and the loop would not
    // end. The string includes the zero byte, the quote and the backslash.
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    StringSink out;
    JsonWriter writer(out);
    writer.BeginArray();
    // The same bytes are written once as a value and once as a key, so both ways through the
    // writer have to escape them.
    writer.String(bytes);
    writer.BeginObject();
    writer.Key(bytes);
    writer.Null();
    writer.EndObject();
    writer.EndArray();
    std::string utf8;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte < 0x80) {
            utf8 += static_cast<char>(byte);
        } else {
            // Values from 0x80 on take two bytes in UTF-8. For 0xE9 the first is 0xC0 | 3 = 0xC3
            // and the second 0x80 | 0x29 = 0xA9.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    const json document = json::parse(out.Text());
    EXPECT_EQ(document[0].get<std::string>(), utf8);
    EXPECT_TRUE(document[1].contains(utf8));
    // Without the cast a signed char above 127 would be negative and pass the comparison.
    for (const char byte : out.Text())
        EXPECT_LT(static_cast<unsigned char>(byte), 0x80);
}

// The inner empty array and object check that closing a container counts as one value of its
// parent. BreakLine does not count as a value: the comma after false is written before the line
// break, and no second one follows it.
TEST(JsonWriter, CommasBetweenValuesAndMembersOnly) {
    StringSink out;
    JsonWriter writer(out);
    writer.BeginObject();
    WriteMember(writer, "a", 1);
    writer.Key("b");
    writer.BeginArray();
    writer.BeginArray();
    writer.EndArray();
    writer.Bool(false);
    writer.BreakLine();
    writer.BeginObject();
    writer.EndObject();
    writer.Number(-5);
    writer.EndArray();
    WriteMember(writer, "c", "d");
    writer.EndObject();
    EXPECT_EQ(out.Text(), "{\"a\":1,\"b\":[[],false,\n{},-5],\"c\":\"d\"}");
}

TEST(JsonReport, OneDocumentWithEveryFile) {
    const std::string text = Report(
        ReportFormat::Json, {{"ok.vnl", Checked({kWarningWithoutCode}, true)},
                             {"bad.vnl", Checked({kError, kNoToken})},
                             {"empty.vnl", WithStatus(CheckedFile::Status::Empty)},
                             {"gone.vnl", WithStatus(CheckedFile::Status::CannotOpen,
                                                     "cannot open gone.vnl: No such file")}});
    const json document = json::parse(text);
    EXPECT_EQ(document["format"], "varnel-verify");
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["columnUnit"], "byte");
    const json& files = document["files"];
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0]["status"], "verified");
    EXPECT_EQ(files[0]["accepted"], true);
    EXPECT_EQ(files[0]["gameName"], "G");
    // Classes, entities and symbols are counted from the script in Checked, errors and warnings
    // from the findings put in afterwards. The warning does not keep the file from being verified.
    EXPECT_EQ(files[0]["counts"],
              json::parse(R"({"classes":1,"entities":1,"symbols":34,"errors":0,"warnings":1})"));
    EXPECT_EQ(files[0]["diagnostics"][0],
              json::parse(R"({"severity":"warning","code":null,"message":"\"Dog\" - Duplicate)"
                          R"( smart name","line":20,"column":5,"endLine":20,"endColumn":10})"));
    EXPECT_EQ(files[1]["status"], "failed");
    EXPECT_EQ(files[1]["accepted"], false);
    EXPECT_EQ(files[1]["counts"]["errors"], 2);
    EXPECT_EQ(files[1]["diagnostics"][0]["code"], "X101");
    // The objects are compared whole, so this also proves that a finding without a token has no
    // column, endLine or endColumn member, rather than null ones.
    EXPECT_EQ(files[1]["diagnostics"][1],
              json::parse(R"({"severity":"error","code":"X900","message":"Stopped after 3)"
                          R"( errors","line":9})"));
    EXPECT_EQ(files[2]["status"], "empty");
    EXPECT_EQ(files[2]["gameName"], nullptr);
    EXPECT_EQ(files[2]["diagnostics"], json::array());
    EXPECT_EQ(files[3]["status"], "unreadable");
    EXPECT_EQ(files[3]["error"], "cannot open gone.vnl: No such file");
    // Looking up a missing key with [] is not allowed on a const json value, so absence is tested
    // with contains.
    EXPECT_FALSE(files[0].contains("tree"));
}

TEST(JsonReport, TreeAsNestedObjects) {
    const json document =
        json::parse(Report(ReportFormat::Json, {{"ok.vnl", Checked({}, true)}}, true));
    EXPECT_EQ(document["files"][0]["tree"],
              json::parse(R"({"kind":"game","name":"G","line":1,"children":[
                  {"kind":"class","name":"c","line":2,"children":[
                      {"kind":"entity","name":"e","line":3,"smartName":"E","children":[]}]}]})"));
}

// A chain of classes deeper than any recursion would survive comes out nested as deep.
TEST(JsonReport, DeepTreeIsWrittenWithoutRecursion) {
    constexpr int kDepth = 200000;
    std::string script = "$DefEnt [ \"c0\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n";
    for (int level = 1; level < kDepth; ++level)
        script += "$DefEnt [ \"c" + std::to_string(level) + "\" : NULL : @VIRTUAL ] : [ \"c" +
                  std::to_string(level - 1) + "\" ] : [ G ] {}\n";
    CheckedFile file;
    file.status = CheckedFile::Status::Checked;
    file.result = CheckScript(script);
    const std::string text = Report(ReportFormat::Json, {{"deep.vnl", std::move(file)}}, true);
    const std::string deepest = "{\"kind\":\"class\",\"name\":\"c" + std::to_string(kDepth - 1) +
                                "\",\"line\":" + std::to_string(kDepth) + ",\"children\":[]}";
    const std::size_t at = text.find(deepest);
    ASSERT_NE(at, std::string::npos);
    std::string closings;
    // There are kDepth pairs to close: kDepth - 1 classes above the deepest one, and the game at
    // the root. The deepest class's own pair is already part of `deepest`. What follows closes the
    // file, the list of files and the document, so the tree must be the file's last member.
    for (int level = 0; level < kDepth; ++level)
        closings += "]}"; // the ancestors' lists of children and themselves, the root's last
    EXPECT_EQ(text.substr(at + deepest.size()), closings + "}]}\n");
}

// Codes the message table lacks (X...) are described by their first finding's message without
// the name it begins with; the table's codes by the table's text.
TEST(SarifReport, ResultsRulesAndInvocation) {
    // Shares its code with kError but not its message, so it must reuse the first rule instead of
    // adding another.
    const Diagnostic secondOfX101 = Finding(DiagnosticKind::Error, "X101",
                                            "\"no\" - Unrecognized boolean", 30, {30, 2}, {30, 4});
    // The name at the start of this message has no quotes; the rule's text must leave it out all
    // the same.
    const Diagnostic unquotedName = Finding(DiagnosticKind::Error, "X102",
                                            "size2 - Unsupported attribute", 31, {31, 2}, {31, 7});
    // A code from the message table: the finding says 5 errors, while the rule has the table's
    // general text with N.
    const Diagnostic limit = Finding(DiagnosticKind::Error, msg::Of(msg::ErrorLimit).code,
                                     msg::ErrorLimitReached(5), 32);
    const json log = json::parse(Report(
        ReportFormat::Sarif,
        {{"dir/a b.vnl",
          Checked({kError, kWarningWithoutCode, kNoToken, secondOfX101, unquotedName, limit})},
         {"empty.vnl", WithStatus(CheckedFile::Status::Empty)},
         {"/abs/gone.vnl", WithStatus(CheckedFile::Status::CannotOpen,
                                      "cannot open /abs/gone.vnl: No such file")}}));
    EXPECT_EQ(log["version"], "2.1.0");
    ASSERT_EQ(log["runs"].size(), 1u);
    const json& run = log["runs"][0];
    const json& driver = run["tool"]["driver"];
    EXPECT_EQ(driver["name"], "varnel-verify");
    EXPECT_EQ(driver["version"], "9.8");
    const std::string guide = "file:///opt/varnel/share/doc/varnel/varnel.html";
    const std::string limitCode(msg::Of(msg::ErrorLimit).code);
    // Rules stand in the order in which their codes first appear. The warning without a code adds
    // none, so six findings give four rules.
    EXPECT_EQ(driver["rules"],
              json::parse(R"([
        {"id":"X101","shortDescription":{"text":"Unrecognized boolean"},"helpUri":")" +
                          guide + R"(#X101"},
        {"id":"X900","shortDescription":{"text":"Stopped after 3 errors"},"helpUri":")" +
                          guide + R"(#X900"},
        {"id":"X102","shortDescription":{"text":"Unsupported attribute"},"helpUri":")" +
                          guide + R"(#X102"},
        {"id":")" + limitCode +
                          R"(","shortDescription":{"text":"Stopped after N errors; the rest)"
                          R"( of the script was not checked"},"helpUri":")" +
                          guide + "#" + limitCode + R"("}])"));
    const json& results = run["results"];
    // Six findings and the empty script make seven; the file that cannot be opened is no result
    // but a notification of the run.
    ASSERT_EQ(results.size(), 7u);
    EXPECT_EQ(results[0], json::parse(R"({"ruleId":"X101","ruleIndex":0,"level":"error",
        "message":{"text":"\"yes\" - Unrecognized boolean"},
        "locations":[{"physicalLocation":{"artifactLocation":{"uri":"dir/a%20b.vnl"},
            "region":{"startLine":14,"startColumn":33,"endLine":14,"endColumn":36}}}]})"));
    EXPECT_FALSE(results[1].contains("ruleId"));
    EXPECT_EQ(results[1]["level"], "warning");
    // ruleIndex counts in the list of rules, not of results: the third result belongs to the
    // second rule.
    EXPECT_EQ(results[2]["ruleIndex"], 1);
    EXPECT_EQ(results[2]["locations"][0]["physicalLocation"]["region"],
              json::parse(R"({"startLine":9})"));
    EXPECT_EQ(results[3]["ruleIndex"], 0);
    EXPECT_EQ(results[4]["ruleIndex"], 2);
    EXPECT_EQ(results[5]["ruleIndex"], 3);
    EXPECT_EQ(results[6]["message"]["text"], "The script is empty.");
    // The empty script is reported on the file as a whole, so its location has no region.
    EXPECT_EQ(results[6]["locations"][0]["physicalLocation"],
              json::parse(R"({"artifactLocation":{"uri":"empty.vnl"}})"));
    const json& invocation = run["invocations"][0];
    // One unreadable file is enough to make the run unsuccessful. Its absolute path becomes a file
    // address, while the relative paths above stay relative.
    EXPECT_EQ(invocation["executionSuccessful"], false);
    EXPECT_EQ(invocation["toolExecutionNotifications"], json::parse(R"([{"level":"error",
        "message":{"text":"cannot open /abs/gone.vnl: No such file"},
        "locations":[{"physicalLocation":{"artifactLocation":{"uri":"file:///abs/gone.vnl"}}}]}])"));
}

// Errors found in a script are results and do not count against the run; only a file that cannot
// be read does.
TEST(SarifReport, EveryFileReadIsASuccessfulRun) {
    const json log = json::parse(Report(ReportFormat::Sarif, {{"a.vnl", Checked({kError})}}));
    EXPECT_EQ(log["runs"][0]["invocations"][0]["executionSuccessful"], true);
    // A byte is written as one character, so a column counted in bytes is also right in code
    // points.
    EXPECT_EQ(log["runs"][0]["columnKind"], "unicodeCodePoints");
}

} // namespace
