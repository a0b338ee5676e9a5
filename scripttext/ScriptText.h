#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

// Script text is 8-bit: each byte is shown as the character of the same value (Latin-1),
// so that every byte survives editing.

// Stands for a CR byte that does not end a line, which the text control would otherwise
// turn into a line break. Bytes decode to U+0000..U+00FF only, so no file holds it.
inline constexpr char16_t kLoneCarriageReturn = 0xE00D;

inline QString FromScriptBytes(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The bytes of `text` with one LF per line break. Characters beyond 8 bits, which can only
// come from typing or pasting, are kept as UTF-8 rather than lost.
QByteArray ToScriptBytes(const QString& text);

// How many bytes ToScriptBytes writes for the character at `at` of `text`; `characters`
// is set to how many characters of `text` that is (2 for a surrogate pair, else 1).
qsizetype SavedByteCount(const QString& text, qsizetype at, qsizetype* characters);

// The same bytes as a std::string, converted straight into it: the checker takes them so.
std::string ToScriptString(const QString& text);
