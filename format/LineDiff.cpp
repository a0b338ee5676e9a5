/*
 * Compares two texts by line and prints the differences as hunks. Both texts are split into lines,
 * the lines are turned into one list of kept, removed and added entries covering both texts from
 * start to end, and that list is then cut into hunks and printed. Lines stay views into the
 * caller's texts until the output is built, so both texts must stay alive and unchanged during the
 * call.
 */
#include "format/LineDiff.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr std::size_t kContext = 3;
// How many differences the search looks for before it shows the rest as one change: its
// memory grows with the square of that number.
constexpr std::ptrdiff_t kMaxEdits = 1000;

// Each line keeps its LF, so a last line without one differs from the same line with one: "a\nb"
// gives "a\n" and "b". Empty text gives no lines.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t size = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, size));
        text.remove_prefix(size);
    }
    return lines;
}

// The values are the characters AppendHunk prints in front of each line.
enum class Op : char { Same = ' ', Removed = '-', Added = '+' };

struct Edit {
    Op op;
    std::string_view line;
};

using Lines = std::vector<std::string_view>;

// The shortest edit script of a[ab, ae) into b[bb, be) (Myers), or nothing past kMaxEdits.
bool ShortestEdits(const Lines& a, std::size_t ab, std::size_t ae, const Lines& b, std::size_t bb,
                   std::size_t be, std::vector<Edit>& edits) {
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(ae - ab);
    const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(be - bb);
    const std::ptrdiff_t most = std::min(n + m, kMaxEdits);
    // Diagonals run from -most to most and each reads both neighbours, hence one spare slot at
    // either end.
    const std::ptrdiff_t offset = most + 1;
    std::vector<std::ptrdiff_t> v(static_cast<std::size_t>(2 * most + 3), 0);
    std::vector<std::vector<std::ptrdiff_t>> trace;
    for (std::ptrdiff_t d = 0; d <= most; ++d) {
        // trace[d] holds the state before round d, which is what the walk back needs to undo edit
        // d.
        trace.push_back(v);
        // Diagonal k is x - y. After d edits k has the parity of d, so the neighbours read here
        // still hold the previous round's values and v can be updated in place.
        for (std::ptrdiff_t k = -d; k <= d; k += 2) {
            const bool down = k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1]);
            std::ptrdiff_t x = down ? v[offset + k + 1] : v[offset + k - 1] + 1;
            std::ptrdiff_t y = x - k;
            while (x < n && y < m && a[ab + x] == b[bb + y])
                ++x, ++y;
            v[offset + k] = x;
            if (x < n || y < m)
                continue;
            // Walk back through the trace, collecting the edits in reverse.
            std::vector<Edit> reversed;
            for (std::ptrdiff_t e = d; e > 0; --e) {
                const std::vector<std::ptrdiff_t>& before = trace[e];
                const std::ptrdiff_t kk = x - y;
                // Must choose exactly as the forward search did, ties included, or the walk leaves
                // the path found. For {B} against {C}, edit 2 is undone as adding C and edit 1 as
                // removing B.
                const bool wasDown =
                    kk == -e || (kk != e && before[offset + kk - 1] < before[offset + kk + 1]);
                const std::ptrdiff_t prevK = wasDown ? kk + 1 : kk - 1;
                const std::ptrdiff_t prevX = before[offset + prevK];
                const std::ptrdiff_t prevY = prevX - prevK;
                // Undoes the matching lines that followed the edit, stopping at the point just
                // behind it.
                for (; x > prevX + (wasDown ? 0 : 1) && y > prevY + (wasDown ? 1 : 0); --x, --y)
                    reversed.push_back({Op::Same, a[ab + x - 1]});
                if (wasDown)
                    reversed.push_back({Op::Added, b[bb + --y]});
                else
                    reversed.push_back({Op::Removed, a[ab + --x]});
            }
            for (; x > 0; --x, --y)
                reversed.push_back({Op::Same, a[ab + x - 1]});
            edits.insert(edits.end(), reversed.rbegin(), reversed.rend());
            return true;
        }
    }
    // n + m edits always suffice, so this is reached only when that sum exceeds kMaxEdits; `edits`
    // is still untouched, so the caller can add its own.
    return false;
}

std::vector<Edit> EditsOf(const Lines& a, const Lines& b) {
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // Leaving out the prefix keeps a line from being counted twice: {x} against {x, x} has prefix
    // 1 and suffix 0.
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    std::vector<Edit> edits;
    for (std::size_t i = 0; i < prefix; ++i)
        edits.push_back({Op::Same, a[i]});
    if (!ShortestEdits(a, prefix, a.size() - suffix, b, prefix, b.size() - suffix, edits)) {
        for (std::size_t i = prefix; i < a.size() - suffix; ++i)
            edits.push_back({Op::Removed, a[i]});
        for (std::size_t i = prefix; i < b.size() - suffix; ++i)
            edits.push_back({Op::Added, b[i]});
    }
    for (std::size_t i = a.size() - suffix; i < a.size(); ++i)
        edits.push_back({Op::Same, a[i]});
    return edits;
}

// `first` counts the lines before the range. An empty range names the line before it: first 4
// gives "4,0" for no lines but "5,2" for two.
void AppendRange(std::string& out, char side, std::size_t first, std::size_t count) {
    out += side;
    out += std::to_string(count == 0 ? first : first + 1);
    out += ',';
    out += std::to_string(count);
}

void AppendHunk(std::string& out, const std::vector<Edit>& edits, std::size_t from, std::size_t to,
                std::size_t oldLine, std::size_t newLine) {
    std::size_t oldCount = 0, newCount = 0;
    for (std::size_t i = from; i < to; ++i) {
        oldCount += edits[i].op != Op::Added;
        newCount += edits[i].op != Op::Removed;
    }
    out += "@@ ";
    AppendRange(out, '-', oldLine, oldCount);
    out += ' ';
    AppendRange(out, '+', newLine, newCount);
    out += " @@\n";
    for (std::size_t i = from; i < to; ++i) {
        out += static_cast<char>(edits[i].op);
        out += edits[i].line;
        if (edits[i].line.empty() || edits[i].line.back() != '\n')
            out += "\n\\ No newline at end of file\n";
    }
}

} // namespace

std::string UnifiedDiff(std::string_view oldText, std::string_view newText,
                        std::string_view oldName, std::string_view newName) {
    if (oldText == newText)
        return {};
    const std::vector<Edit> edits = EditsOf(SplitLines(oldText), SplitLines(newText));
    std::string out = "--- " + std::string(oldName) + "\n+++ " + std::string(newName) + "\n";
    std::size_t oldLine = 0, newLine = 0; // lines before edits[i]
    for (std::size_t i = 0; i < edits.size();) {
        if (edits[i].op == Op::Same) {
            ++oldLine, ++newLine, ++i;
            continue;
        }
        // A hunk: from kContext lines before this change to kContext lines after the last
        // change that is no more than 2 * kContext unchanged lines from the one before it.
        const std::size_t lead = std::min(kContext, std::min(oldLine, i));
        std::size_t end = i;
        // Stops after seven unchanged lines in a row. Changes six apart share a hunk; seven apart,
        // the two contexts take three lines each and cannot overlap.
        for (std::size_t same = 0; end < edits.size() && same <= 2 * kContext; ++end)
            same = edits[end].op == Op::Same ? same + 1 : 0;
        std::size_t last = end;
        while (last > i && edits[last - 1].op == Op::Same)
            --last;
        const std::size_t tail = std::min(edits.size(), last + kContext);
        AppendHunk(out, edits, i - lead, tail, oldLine - lead, newLine - lead);
        // Starts at i, not at the hunk's first line, because the leading context was counted
        // already.
        for (std::size_t j = i; j < tail; ++j) {
            oldLine += edits[j].op != Op::Added;
            newLine += edits[j].op != Op::Removed;
        }
        i = tail;
    }
    return out;
}
