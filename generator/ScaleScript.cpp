/*
 * Builds one script text by appending statements, all under the name G that the $DefNames line
 * declares. Each shape function grows the same ScaleScript and raises its counters along with its
 * text, so the counts tell what the text holds and a shape can carry on from them. A base is
 * written before the classes and entities that name it.
 */
#include "generator/ScaleScript.h"

namespace {

void AppendClass(ScaleScript& script, std::string_view name, std::string_view base) {
    script.text.append("$DefEnt [ \"").append(name).append("\" : NULL : @VIRTUAL ] : ");
    if (base.empty())
        script.text.append("[]");
    else
        script.text.append("[ \"").append(base).append("\" ]");
    script.text.append(" : [ G ] {}\n");
    ++script.classes;
}

void AppendEntity(ScaleScript& script, std::string_view name, std::string_view smartName,
                  std::string_view base) {
    script.text.append("$DefEnt [ \"").append(name).append("\" : \"").append(smartName);
    script.text.append("\" ] : [ \"").append(base).append("\" ] : [ G ] {}\n");
    ++script.entities;
}

std::size_t Definitions(const ScaleScript& script) {
    return static_cast<std::size_t>(script.classes + script.entities);
}

std::string Numbered(char prefix, std::size_t number) {
    return prefix + std::to_string(number);
}

void TopLevel(ScaleScript& script, std::size_t definitions) {
    for (std::size_t i = 0; i < definitions; ++i)
        AppendClass(script, Numbered('c', i), {});
}

// The base counts as the first definition, so 5 gives base, c1, e2, c3 and e4; 0 still writes the
// base.
void Siblings(ScaleScript& script, std::size_t definitions) {
    AppendClass(script, "base", {});
    for (std::size_t i = 1; i < definitions; ++i) {
        if (i % 2)
            AppendClass(script, Numbered('c', i), "base");
        else
            AppendEntity(script, Numbered('e', i), Numbered('E', i), "base");
    }
}

// Class i builds on class (i - 1) / 2.
void BinaryTree(ScaleScript& script, std::size_t definitions) {
    // Class 0 must skip the formula, since 0 - 1 wraps round in an unsigned type. Class 5 builds
    // on c2; a parent has the smaller number, so its statement comes first.
    for (std::size_t i = 0; i < definitions; ++i)
        AppendClass(script, Numbered('c', i), i == 0 ? std::string() : Numbered('c', (i - 1) / 2));
}

void SparseHead(ScaleScript& script, std::size_t definitions) {
    const std::string line = "// " + std::string(76, '-') + '\n';
    std::string comment;
    // Each line is 80 bytes, so the loop stops at 3,840 lines, exactly 307,200 bytes.
    while (comment.size() < (std::size_t{300} << 10))
        comment += line;
    script.text.insert(0, comment);
    BinaryTree(script, definitions);
}

// Eight entities of 1,000 keys each, some 60 bytes a key.
void LateBurst(ScaleScript& script, std::size_t definitions) {
    AppendClass(script, "base", {});
    for (int entity = 0; entity < 8 && Definitions(script) < definitions; ++entity) {
        const std::string id = std::to_string(entity);
        script.text +=
            "$DefEnt [ \"long" + id + "\" : \"Long " + id + "\" ] : [ \"base\" ] : [ G ]\n{\n";
        for (int key = 0; key < 1000; ++key) {
            const std::string k = std::to_string(key);
            script.text +=
                "\tdef_key : string : \"key" + k + "\" : \"Key " + k + "\" : \"" + k + "\"\n";
        }
        script.text += "}\n";
        ++script.entities;
    }
    // The start is read once, after the entities: with 100 definitions it is 9, for the base and
    // eight entities, and c9 to c99 fill the rest.
    for (std::size_t i = Definitions(script); i < definitions; ++i)
        AppendClass(script, Numbered('c', i), "base");
}

void DeepChains(ScaleScript& script, std::size_t definitions) {
    constexpr std::size_t kLevels = 1000;
    // Each level adds two definitions, so an odd count rounds up: 5 gives three levels and six
    // definitions.
    for (std::size_t level = 0; 2 * level < definitions; ++level) {
        const std::size_t chain = level / kLevels;
        const std::string name = "k" + std::to_string(chain) + "_" + std::to_string(level);
        // Levels number on across chains: level 1000 opens chain 1 as k1_1000 with no base, and
        // level 1001 builds on k1_1000.
        const std::string base =
            level % kLevels == 0 ? std::string()
                                 : "k" + std::to_string(chain) + "_" + std::to_string(level - 1);
        AppendClass(script, name, base);
        AppendEntity(script, "item", "Item", name);
    }
}

// Indexed by the enumerator's value, so the order must follow ScaleShape.
constexpr std::string_view kNames[] = {"top-level", "siblings", "sparse-head", "late-burst",
                                       "deep-chains"};

} // namespace

ScaleScript GenerateScaleScript(ScaleShape shape, std::size_t definitions) {
    ScaleScript script;
    // The fixed 600 KB is for what does not grow with the count: the long comment or the long
    // entities' keys.
    script.text.reserve(definitions * 64 + (std::size_t{600} << 10));
    script.text = "$DefNames [ \"G\" ]\n";
    switch (shape) {
    case ScaleShape::TopLevel: TopLevel(script, definitions); break;
    case ScaleShape::Siblings: Siblings(script, definitions); break;
    case ScaleShape::SparseHead: SparseHead(script, definitions); break;
    case ScaleShape::LateBurst: LateBurst(script, definitions); break;
    case ScaleShape::DeepChains: DeepChains(script, definitions); break;
    }
    return script;
}

std::string_view ScaleShapeName(ScaleShape shape) {
    return kNames[static_cast<int>(shape)];
}

// Matches the whole name, case included; any other name gives nullopt.
std::optional<ScaleShape> ScaleShapeNamed(std::string_view name) {
    for (const ScaleShape shape : kScaleShapes)
        if (ScaleShapeName(shape) == name)
            return shape;
    return std::nullopt;
}
