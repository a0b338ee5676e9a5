#pragma once

#include <cstddef>
#include <string>

// Generated scripts for measuring the checker; all but GenerateErrorScript's verify without
// warnings.

// The common shape: a $DefNames, a $DefGlobal, a few base classes, and very many entities
// under one base, each with keys, an attribute and a flag set. About `bytes` long.
std::string GenerateCommonScript(std::size_t bytes);

// Long chains of derived classes, each class building on the one before it, with a small
// entity at the end of every chain. About `bytes` long.
std::string GenerateChainScript(std::size_t bytes, int chainLength = 1000);

// `count` entities under one base, each with an attribute, two keys and a flag set of two
// flags: about 290 bytes an entity, the shape of a large game's script.
std::string GenerateEntityScript(std::size_t count);

// One chain of `levels` classes, each derived from the one before it, with an entity of
// the same name under every class: the shape that makes lookups choose between many nodes
// of one name at every depth.
std::string GenerateDeepChainScript(std::size_t levels);

// `errors` statements whose header fails, one error each, every one followed by a valid entity
// with a body: a check that goes on after errors skips the rest of every failing statement and
// records every entity.
std::string GenerateErrorScript(std::size_t errors);

// `classes` classes for the language service's figures: every tenth one built on "hub", the
// others on the class before them, each with a key, about 100 bytes a class; then the header of
// a statement being typed, whose base class name "class_5" is not closed yet.
std::string GenerateClassesScript(int classes);
