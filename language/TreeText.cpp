/*
 * Walks the definition tree in tree order and hands each item to a callback as an indent followed
 * by a line. One string is refilled for every line, so the view of a line holds only until the
 * callback returns; TreeText copies the pieces into its result.
 */
#include "language/TreeText.h"

#include "language/TreeOrder.h"

#include <charconv>
#include <string_view>

namespace {

using Write = std::function<void(std::string_view)>;

void WriteIndent(const Write& write, std::size_t blanks) {
    static constexpr std::string_view kBlanks = "                                                "
                                                "                                                ";
    // An indent longer than kBlanks goes out in several pieces; the rest, possibly empty, follows
    // in the last one.
    for (; blanks > kBlanks.size(); blanks -= kBlanks.size())
        write(kBlanks);
    write(kBlanks.substr(0, blanks));
}

void WriteLine(const Write& write, std::string& line, std::string_view kind, std::string_view name,
               std::string_view smartName, bool quoteSmartName, int number) {
    line.assign(kind);
    line += name;
    if (quoteSmartName) {
        line += " \"";
        line += smartName;
        line += '"';
    }
    line += " (line ";
    // The longest 32-bit number, -2147483648, takes 11 characters, so to_chars cannot run out of
    // room and its error code is not looked at.
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    line.append(digits, written.ptr);
    line += ")\n";
    write(line);
}

} // namespace

void WriteTreeText(const DefinitionTree& tree, const Write& write) {
    const DefinitionNode& root = tree.Root();
    std::string line; // reused for every line
    WriteLine(write, line, "[game] ", tree.RootGame(), {}, false, root.m_nLine);

    // The root's line is already written, with the game as its name, so the walk starts at its
    // first child.
    for (const DefinitionNode* node = root.FirstChild(); node; node = NextInTreeOrder(node, root)) {
        WriteIndent(write, static_cast<std::size_t>(node->Depth()) * 2);
        if (node->IsEntity())
            WriteLine(write, line, "[entity] ", node->m_strName, node->SmartName(), true,
                      node->m_nLine);
        else
            WriteLine(write, line, "[class] ", node->m_strName, {}, false, node->m_nLine);
    }
}

std::string TreeText(const DefinitionTree& tree) {
    std::string text;
    WriteTreeText(tree, [&text](std::string_view piece) { text += piece; });
    return text;
}
