#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A byte range in the script; `begin == kNone` when the part is missing.
struct ByteSpan {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t begin = kNone;
    std::size_t end = kNone;
    bool Found() const { return begin != kNone; }
    bool Contains(std::size_t offset) const { return Found() && begin <= offset && offset < end; }
    bool operator==(const ByteSpan&) const = default;
};

enum class StatementKind { Names, Global, Entity };

// A `{ ... }` body: the offsets of its braces. A body written "{}" has both in one token.
struct BodyBraces {
    std::size_t open = ByteSpan::kNone;
    std::size_t close = ByteSpan::kNone;
    bool Closed() const { return close != ByteSpan::kNone; }
    bool operator==(const BodyBraces&) const = default;
};

// Where one statement lies in the text. Names are views into the checked text.
struct StatementOutline {
    StatementKind kind = StatementKind::Entity;
    ByteSpan extent; // from the keyword to the end of its last token
    // $DefEnt only: the quoted KEY-NAME and BASE-CLASS tokens (quotes included) with their
    // texts, and the "]" that closes the game list, whose line the checker records.
    ByteSpan keyName;
    std::string_view keyNameText;
    ByteSpan baseClass;
    std::string_view baseClassText;
    std::size_t gameListClose = ByteSpan::kNone;
    BodyBraces body;
    bool operator==(const StatementOutline&) const = default;
};

// A $DefFlags or $DefOptions block inside a statement body.
struct FlagBlockOutline {
    std::size_t keyword = 0;
    BodyBraces body;
};

// The statements and flag blocks of a script, in text order, as far as their shape can be
// told from the tokens. It names where things are, not whether they are right: that is
// the checker's job alone. An unfinished statement ends where the next statement keyword
// starts, so that a half-typed statement does not swallow the rest of the script.
struct ScriptOutline {
    std::vector<StatementOutline> statements;
    std::vector<FlagBlockOutline> flagBlocks;
};

ScriptOutline ReadOutline(std::string_view text);
