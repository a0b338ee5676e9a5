#include "cli/GnuReport.h"

#include "language/ReportTexts.h"

namespace {

// A message on one line: the line break of a quoted name written over two lines, and a
// carriage return, as the two characters \n and \r.
void WriteOnOneLine(TextSink& out, std::string_view message) {
    std::size_t from = 0;
    for (std::size_t at = message.find_first_of("\n\r"); at != std::string_view::npos;
         at = message.find_first_of("\n\r", from)) {
        out << message.substr(from, at - from) << (message[at] == '\n' ? "\\n" : "\\r");
        from = at + 1;
    }
    out << message.substr(from);
}

} // namespace

void GnuReport::File(const std::string& path, const CheckedFile& file) {
    if (file.status == CheckedFile::Status::Empty)
        m_out << path << ":1: error: " << report::EmptyScript << '\n';
    if (file.status != CheckedFile::Status::Checked)
        return;
    for (const Diagnostic& diagnostic : file.result.diagnostics)
        WriteFinding(path, diagnostic);
}

void GnuReport::WriteFinding(const std::string& path, const Diagnostic& diagnostic) {
    const TextPosition place = PlaceOf(diagnostic);
    m_out << path << ':' << place.line;
    if (place.column > 0)
        m_out << ':' << place.column;
    m_out << (diagnostic.kind == DiagnosticKind::Error ? ": error: " : ": warning: ");
    WriteOnOneLine(m_out, diagnostic.message);
    if (!diagnostic.code.empty())
        m_out << " [" << diagnostic.code << ']';
    m_out << '\n';
}
