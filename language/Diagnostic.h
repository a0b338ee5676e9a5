#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class DiagnosticKind { Error, Warning };

// A place in a script: a line and a column, both counted from 1. Only LF ends a line. A column
// counts bytes from the line's first byte: a script is 8-bit text, one character per byte.
struct TextPosition {
    int line = 0;
    int column = 0;
};

// One finding of a check: an error, which ends the check, or a warning of the definition
// tree. The console shows each as one line (FormatDiagnostic); editors mark the token.
struct Diagnostic {
    static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

    DiagnosticKind kind = DiagnosticKind::Error;
    std::string message;
    int line = 0; // 1-based; only LF ends a line
    // Byte range [tokenBegin, tokenEnd) in the checked script of the token the finding is
    // about, quotes included; kNoOffset when the finding names no token of the script.
    std::size_t tokenBegin = kNoOffset;
    std::size_t tokenEnd = kNoOffset;
    // The finding's stable code ("V101"), from the message table (Messages.h), which it
    // outlives; a code never changes meaning.
    std::string_view code;
    // Where that token begins, and where it ends (just past its last byte); {0, 0} without a
    // token. It may begin on a line before `line`, which is how far the check had read: a
    // definition's warnings come once its header has ended, an error about a quoted string
    // written over two lines when the string has.
    TextPosition tokenFrom;
    TextPosition tokenTo;

    bool HasToken() const { return tokenBegin != kNoOffset; }
};

// One console line per finding: "ERROR ::   message   :: On line N\n" or the same
// with "WARNING ::   ". The message is written as given, blanks and line breaks included.
std::string FormatDiagnostic(DiagnosticKind kind, std::string_view message, int line);
std::string FormatDiagnostic(const Diagnostic& diagnostic);
