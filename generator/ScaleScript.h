#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Scripts shaped to change the structure of the checker's tree at scale: very many classes
// side by side, under one parent, in deep chains, and behind a head that looks nothing like
// the rest. Each verifies without a warning.
enum class ScaleShape {
    TopLevel,   // classes with no base, one after the other
    Siblings,   // classes and entities in turn under one base
    SparseHead, // a 300 KB comment, then classes as a binary tree
    LateBurst,  // a few long entities, then classes under one base
    DeepChains, // chains of 1,000 classes, an entity of one name on every level
};

struct ScaleScript {
    std::string text;
    int classes = 0;
    int entities = 0;
};

// A script of `shape` with about `definitions` classes and entities in all.
ScaleScript GenerateScaleScript(ScaleShape shape, std::size_t definitions);

// The shape's name on the command line ("top-level", "siblings", "sparse-head", "late-burst",
// "deep-chains"), and back.
std::string_view ScaleShapeName(ScaleShape shape);
std::optional<ScaleShape> ScaleShapeNamed(std::string_view name);

inline constexpr ScaleShape kScaleShapes[] = {ScaleShape::TopLevel, ScaleShape::Siblings,
                                              ScaleShape::SparseHead, ScaleShape::LateBurst,
                                              ScaleShape::DeepChains};
