#pragma once

#include "cli/TextSink.h"

#include <cstdint>
#include <string_view>

// Writes one JSON document to a sink as it goes: nothing of it is held but the writer's place.
// The caller opens and closes objects and arrays in order and names each member before its
// value; the writer puts the commas between.
//
// Strings are a script's 8-bit text: each byte stands for the character of the same value
// (ISO 8859-1), so that any bytes make valid JSON. Bytes above 127 and control characters are
// written as \u escapes, and so the document is plain ASCII.
class JsonWriter {
public:
    explicit JsonWriter(TextSink& out) : m_out(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Names the member whose value comes next.
    void Key(std::string_view name);

    void String(std::string_view bytes);
    void Number(std::int64_t number);
    void Bool(bool value);
    void Null();

    // The next value (or member) starts on a new line: one line per element of a long list
    // keeps the document readable and its differences small, without indenting a deep tree.
    void BreakLine() { m_breakLine = true; }

private:
    // What comes before a value or a member: a comma after the one before, a line break.
    void Separate();
    void WriteEscaped(std::string_view bytes);

    TextSink& m_out;
    bool m_needComma = false;
    bool m_afterKey = false;
    bool m_breakLine = false;
};

// `key`: `value`, for the common members.
inline void WriteMember(JsonWriter& json, std::string_view key, std::string_view value) {
    json.Key(key);
    json.String(value);
}

inline void WriteMember(JsonWriter& json, std::string_view key, std::int64_t value) {
    json.Key(key);
    json.Number(value);
}
