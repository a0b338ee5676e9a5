// varnel-gen-script SHAPE SIZE > FILE
// Writes a generated script, for timing varnel-verify against other tools on one file.
#include "generator/ScaleScript.h"
#include "generator/ScriptGenerator.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

// Kept in step by hand with the names that Generate accepts; SIZE means megabytes for the first
// two shapes and a count for the others.
constexpr const char* kUsage =
    "Usage: varnel-gen-script SHAPE SIZE > FILE\n"
    "  common MEGABYTES    many entities under one base\n"
    "  chains MEGABYTES    chains of 1000 derived classes\n"
    "  entities COUNT      COUNT entities with keys, attributes, flags\n"
    "  deep LEVELS         one chain, an entity \"item\" on every level\n"
    "  top-level COUNT     COUNT classes side by side\n"
    "  siblings COUNT      classes and entities in turn under one base\n"
    "  sparse-head COUNT   a 300 KB comment, then classes as a binary tree\n"
    "  late-burst COUNT    a few long entities, then classes under one base\n"
    "  deep-chains COUNT   chains of 1000 classes, an entity \"item\" on every level\n"
    "  errors COUNT        COUNT statements with one error each, a valid entity after each\n";

// Tries the fixed names first, then those ScaleShapeNamed knows. An unknown shape returns false
// and leaves `script` untouched.
bool Generate(std::string_view shape, std::size_t size, std::string& script) {
    // Shifting by 20 turns megabytes into bytes: 10 becomes 10,485,760.
    if (shape == "common")
        script = GenerateCommonScript(size << 20);
    else if (shape == "chains")
        script = GenerateChainScript(size << 20);
    else if (shape == "entities")
        script = GenerateEntityScript(size);
    else if (shape == "deep")
        script = GenerateDeepChainScript(size);
    else if (shape == "errors")
        script = GenerateErrorScript(size);
    else if (const auto scale = ScaleShapeNamed(shape))
        script = GenerateScaleScript(*scale, size).text;
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string script;
    // The argument count is tested first, so argv[1] and argv[2] are read only when both are
    // there.
    if (argc != 3 || !Generate(argv[1], std::strtoull(argv[2], nullptr, 10), script)) {
        // Goes to stderr, since stdout is usually redirected into the script file.
        std::cerr << kUsage;
        return 2;
    }
    std::cout.write(script.data(), static_cast<std::streamsize>(script.size()));
    // Exit status 1 means the output stream has failed, as distinct from 2 for wrong usage.
    return std::cout ? 0 : 1;
}
