#pragma once

#include <cstddef>
#include <string>

// Generated scripts for measuring the checker; both verify without warnings.

// The common shape: a $DefNames, a $DefGlobal, a few base classes, and very many entities
// under one base, each with keys, an attribute and a flag set. About `bytes` long.
std::string GenerateCommonScript(std::size_t bytes);

// Long chains of derived classes, each class building on the one before it, with a small
// entity at the end of every chain. About `bytes` long.
std::string GenerateChainScript(std::size_t bytes, int chainLength = 1000);
