#ifndef OX_FUZZ_OX3DSFILEINPUT_H
#define OX_FUZZ_OX3DSFILEINPUT_H

// The input of the 3DS target, shared with its seeds: the first byte holds
// the load options, the rest is the file.

#include <cstdint>

namespace OxFuzz {

/// All objects merged into one shape instead of one link each.
std::uint8_t const The3dsCombineObjects = 1;
/// Cutting meshes instead of triangle meshes.
std::uint8_t const The3dsCuttingMeshes = 2;
/// The triangle meshes built directly (loadToManipulatorTri) after the read.
std::uint8_t const The3dsDirectTriangles = 4;

}  // namespace OxFuzz

#endif
