/*
 * Writes JSON text piece by piece, steered by three flags: whether a comma is due, whether a key
 * was just written and whether a line break was asked for. Each key and value first passes through
 * Separate, which turns the flags into punctuation, and then sets them for what follows. Nesting
 * is not tracked, so the caller must balance the Begin and End calls.
 */
#include "cli/JsonWriter.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The escape that stands for `byte` in a JSON string, or empty for a byte written as it is.
std::string_view EscapeOf(unsigned char byte, char (&buffer)[6]) {
    switch (byte) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\b': return "\\b";
    case '\f': return "\\f";
    default: break;
    }
    if (byte >= 0x20 && byte < 0x7F)
        return {};
    buffer[0] = '\\';
    buffer[1] = 'u';
    buffer[2] = '0';
    buffer[3] = '0';
    buffer[4] = kHexDigits[byte >> 4];
    buffer[5] = kHexDigits[byte & 0xF];
    return {buffer, 6};
}

} // namespace

void JsonWriter::Separate() {
    // A value after its key takes no comma: for a second member "b":2 the comma goes before "b",
    // and 2 follows the colon directly.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_needComma)
        m_out << ',';
    if (m_breakLine)
        m_out << '\n';
    m_breakLine = false;
}

void JsonWriter::BeginObject() {
    Separate();
    m_out << '{';
    m_needComma = false;
}

void JsonWriter::EndObject() {
    m_out << '}';
    m_needComma = true;
    // Drops a break asked for an element that never came, which would otherwise show up before the
    // next value or key.
    m_breakLine = false;
}

void JsonWriter::BeginArray() {
    Separate();
    m_out << '[';
    m_needComma = false;
}

void JsonWriter::EndArray() {
    m_out << ']';
    m_needComma = true;
    m_breakLine = false;
}

void JsonWriter::Key(std::string_view name) {
    Separate();
    WriteEscaped(name);
    m_out << ':';
    m_afterKey = true;
}

void JsonWriter::String(std::string_view bytes) {
    Separate();
    WriteEscaped(bytes);
    m_needComma = true;
}

void JsonWriter::Number(std::int64_t number) {
    Separate();
    m_out << number;
    m_needComma = true;
}

void JsonWriter::Bool(bool value) {
    Separate();
    m_out << (value ? std::string_view("true") : std::string_view("false"));
    m_needComma = true;
}

void JsonWriter::Null() {
    Separate();
    m_out << std::string_view("null");
    m_needComma = true;
}

// Runs of bytes that need no escape go out in one piece.
void JsonWriter::WriteEscaped(std::string_view bytes) {
    m_out << '"';
    std::size_t plainFrom = 0;
    char buffer[6];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::string_view escape = EscapeOf(static_cast<unsigned char>(bytes[i]), buffer);
        if (escape.empty())
            continue;
        // For the bytes a"b, the run "a" goes out with the escaped quote and plainFrom becomes 2,
        // which leaves "b" to the write after the loop.
        m_out << bytes.substr(plainFrom, i - plainFrom) << escape;
        plainFrom = i + 1;
    }
    m_out << bytes.substr(plainFrom) << '"';
}
