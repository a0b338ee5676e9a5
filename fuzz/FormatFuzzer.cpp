// The formatter on any bytes: a script the check refuses is refused; one it accepts is
// formatted, and the result reads as the same tokens with the same comments and strings, checks
// the same (lines aside), and formats to itself; read through a window, it formats the same.
#include "format/FormatScript.h"
#include "tests/format/FormatInvariants.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace format_invariants;
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const FormatResult result = FormatScript(script);
    // Read through a small window, as a file is, it formats the same.
    Require(FormatThroughWindow(script, 1 + size % 61, 1 + size % 7) == FormatWhole(script));
    const bool accepted = CheckScript(script).accepted;
    Require(result.formatted == accepted);
    if (!accepted) {
        Require(result.text.empty());
        return 0;
    }
    Require(Tokens(result.text) == Tokens(script));
    Require(Content(result.text) == Content(script));
    Require(CheckSummary(result.text) == CheckSummary(script));
    const FormatResult again = FormatScript(result.text);
    Require(again.formatted && again.text == result.text);
    return 0;
}
