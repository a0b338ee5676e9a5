/*
 * Turns each checked file into workflow command lines written straight to the sink: one for an
 * empty script, otherwise one per diagnostic. File chooses by status and hands each diagnostic to
 * WriteFinding, which escapes the path and code as properties and the message as message text. A
 * file that is neither empty nor checked produces no output.
 */
#include "cli/GithubReport.h"

#include "language/ReportTexts.h"

namespace {

// Writes `text` with the bytes that the command syntax reserves as %XX: in a message "%" and the
// line ends, in a property also ":" and ",". Bytes above 127 become their UTF-8 pair.
void WriteEscaped(TextSink& out, std::string_view text, bool property) {
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        // The top two bits go into the first byte and the other six into the second: 0xE9 becomes
        // 0xC3 0xA9.
        if (value >= 0x80) {
            out << static_cast<char>(0xC0 | (value >> 6))
                << static_cast<char>(0x80 | (value & 0x3F));
            continue;
        }
        switch (byte) {
        // Escaping the percent sign itself keeps a literal "%0A" in the text from being read as a
        // line end: it goes out as "%250A".
        case '%': out << "%25"; break;
        case '\r': out << "%0D"; break;
        case '\n': out << "%0A"; break;
        case ':': out << (property ? "%3A" : ":"); break;
        case ',': out << (property ? "%2C" : ","); break;
        default: out << byte; break;
        }
    }
}

} // namespace

void GithubReport::File(const std::string& path, const CheckedFile& file) {
    if (file.status == CheckedFile::Status::Empty) {
        m_out << "::error file=";
        WriteEscaped(m_out, path, true);
        m_out << "::" << report::EmptyScript << '\n';
    }
    if (file.status != CheckedFile::Status::Checked)
        return;
    for (const Diagnostic& diagnostic : file.result.diagnostics)
        WriteFinding(path, diagnostic);
}

void GithubReport::WriteFinding(const std::string& path, const Diagnostic& diagnostic) {
    const TextPosition place = PlaceOf(diagnostic);
    m_out << (diagnostic.kind == DiagnosticKind::Error ? "::error file=" : "::warning file=");
    WriteEscaped(m_out, path, true);
    m_out << ",line=" << place.line;
    if (place.column > 0)
        m_out << ",col=" << place.column;
    if (!diagnostic.code.empty()) {
        m_out << ",title=";
        WriteEscaped(m_out, diagnostic.code, true);
    }
    m_out << "::";
    WriteEscaped(m_out, diagnostic.message, false);
    m_out << '\n';
}
