/*
 * Builds script text in memory by appending numbered statements, so the same arguments give the
 * same text. Some generators write until the text reaches a size in bytes, the others write a set
 * number of statements. Each begins by declaring the name that its statements then list in the
 * last brackets of their headers, and a base class is written before what builds on it.
 */
#include "generator/ScriptGenerator.h"

namespace {

const char* const kHead = "$DefNames [ \"QUAKE2_MAP\" ]\n"
                          "$DefGlobal [ \"QUAKE2_MAP\" ]\n{\n"
                          "\tdef_solid\t: \"worldspawn\"\n\tdef_point\t: \"info_null\"\n"
                          "\tpalette\t\t: \"pics/colormap.pcx\"\n\tdef_gft\t\t: \"QUAKE2_MAP\"\n"
                          "\tdef_pakdir\t: \"baseq2\"\n\tdef_etn\t: \"targetname\"\n"
                          "\tdef_etk\t: \"target\"\n}\n";

// An empty base gives `[]`, a top-level class. Every class written here has the same light key, so
// a chain of them defines it again at each link.
void AppendBaseClass(std::string& script, const std::string& name, const std::string& base) {
    script += "$DefEnt [ \"" + name + "\" : NULL : @VIRTUAL ] : ";
    script += base.empty() ? std::string("[]") : "[ \"" + base + "\" ]";
    script +=
        " : [ QUAKE2_MAP ]\n{\n\tdef_key : integer : \"light\" : \"Brightness\" : \"300\"\n}\n";
}

// The index makes the name unique, item_7 for 7, and is also the value of the count key. The base
// is put in quotes even when empty, so it has to name a class.
void AppendEntity(std::string& script, std::size_t index, const std::string& base) {
    const std::string id = std::to_string(index);
    script += "$DefEnt [ \"item_" + id + "\" : \"Item " + id + "\" ] : [ \"" + base +
              "\" ] : [ QUAKE2_MAP ]\n{\n"
              "\tdef_att : size : \"-16 -16 -16, 16 16 16\"\n"
              "\tdef_key : string : \"target\" : \"Target\" : \"\"\n"
              "\tdef_key : integer : \"count\" : \"Amount\" : \"" +
              id +
              "\"\n"
              "\t$DefFlags [ \"spawnflags\" : \"Flags\" ]\n\t{\n"
              "\t\tdef_flg : \"Trigger spawn\" : 1 : false\n"
              "\t\tdef_flg : \"No touch\" : 2 : false\n\t}\n}\n";
}

} // namespace

std::string GenerateCommonScript(std::size_t bytes) {
    std::string script = kHead;
    // The extra 1,024 bytes leave room for the last statement, which can run past `bytes`.
    script.reserve(bytes + 1024);
    for (const char* base : {"base_item", "base_light", "base_monster", "base_weapon"})
        AppendBaseClass(script, base, "");
    // The size is tested before each entity, so an entity can carry the text past `bytes` by less
    // than its own length. When the head and the four classes already reach it, no entity is
    // written.
    for (std::size_t index = 0; script.size() < bytes; ++index)
        AppendEntity(script, index, "base_item");
    return script;
}

std::string GenerateChainScript(std::size_t bytes, int chainLength) {
    std::string script = kHead;
    script.reserve(bytes + 1024);
    for (std::size_t chain = 0; script.size() < bytes; ++chain) {
        std::string previous;
        // The size test cuts the last chain short, and the entity then hangs from the last link
        // written. The outer test has just passed, so with a chainLength of 1 or more the first
        // link is written and `previous` names a class.
        for (int link = 0; link < chainLength && script.size() < bytes; ++link) {
            std::string name = "c" + std::to_string(chain) + "_" + std::to_string(link);
            AppendBaseClass(script, name, previous);
            previous = std::move(name);
        }
        AppendEntity(script, chain, previous);
    }
    return script;
}

// Counts entities, not bytes: base_npc comes on top, and a count of 0 leaves just the head and
// that class.
std::string GenerateEntityScript(std::size_t count) {
    std::string script = kHead;
    script.reserve(count * 300 + 1024);
    AppendBaseClass(script, "base_npc", "");
    for (std::size_t index = 0; index < count; ++index) {
        const std::string id = std::to_string(index);
        script += "$DefEnt [ \"npc_" + id + "\" : \"Npc " + id +
                  "\" ] : [ \"base_npc\" ] : [ QUAKE2_MAP ]\n{\n"
                  " def_att : owner : true\n"
                  " def_key : integer : \"health\" : \"Health\" : \"" +
                  id +
                  "\"\n"
                  " def_key : string : \"target\" : \"Target\" : \"\"\n"
                  " $DefFlags [ \"spawnflags\" : \"Flags\" ]\n {\n"
                  "  def_flg : \"Ambush\" : 1 : false\n"
                  "  def_flg : \"Deaf\" : 2 : true\n }\n}\n";
    }
    return script;
}

std::string GenerateDeepChainScript(std::size_t levels) {
    std::string script = kHead;
    script.reserve(levels * 130 + 1024);
    std::string previous;
    for (std::size_t level = 0; level < levels; ++level) {
        std::string name = "level_" + std::to_string(level);
        script += "$DefEnt [ \"" + name + "\" : NULL : @VIRTUAL ] : ";
        script += previous.empty() ? std::string("[]") : "[ \"" + previous + "\" ]";
        script += " : [ QUAKE2_MAP ] {}\n"
                  "$DefEnt [ \"item\" : \"Item\" ] : [ \"" +
                  name + "\" ] : [ QUAKE2_MAP ] {}\n";
        // Moved only now, because both statements above use the name. Level 2 writes level_2 on
        // level_1, then an item under level_2.
        previous = std::move(name);
    }
    return script;
}

std::string GenerateErrorScript(std::size_t errors) {
    std::string script =
        "$DefNames [ \"G\" ]\n$DefEnt [ \"base\" : NULL : @VIRTUAL ] : [] : [ G ] {}\n";
    script.reserve(errors * 160 + 128);
    for (std::size_t i = 0; i < errors; ++i) {
        const std::string n = std::to_string(i);
        // The bare word oops stands where the bracketed base list belongs, which is what makes the
        // header fail.
        script += "$DefEnt [ \"bad" + n + "\" : \"Bad\" ] : oops : [ G ] { def_att : size : 1 }\n";
        script += "$DefEnt [ \"e" + n + "\" : \"E" + n +
                  "\" ] : [ \"base\" ] : [ G ] {\n def_key : string : \"k\" : \"K\" : \"v\"\n}\n";
    }
    return script;
}

std::string GenerateClassesScript(int classes) {
    std::string script = "$DefNames [ \"G\" ]\n"
                         "$DefEnt [ \"hub\" : NULL : @VIRTUAL ] : [] : [ G ]\n"
                         "{\n\tdef_key : string : \"model\" : \"Model\" : \"\"\n}\n";
    for (int i = 0; i < classes; ++i) {
        // Chains of ten hang from the hub: class_0 to class_9, then class_10 starts again at the
        // hub. Key names repeat every seven classes, so class_7 defines k0 again below class_0.
        const std::string base = i % 10 == 0 ? "hub" : "class_" + std::to_string(i - 1);
        script += "$DefEnt [ \"class_" + std::to_string(i) + "\" : NULL : @VIRTUAL ] : [ \"" +
                  base + "\" ] : [ G ]\n{\n\tdef_key : string : \"k" + std::to_string(i % 7) +
                  "\" : \"K\" : \"\"\n}\n";
    }
    // The text ends inside the string, with no closing quote or line end. With more than 50
    // classes the typed name is both a whole class name and the start of class_50; with fewer than
    // six it matches none.
    script += "$DefEnt [ \"new\" : \"New\" ] : [ \"class_5";
    return script;
}
