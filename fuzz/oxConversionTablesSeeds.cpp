// Seeds of the conversion-tool target: robots of zero to three links, with
// and without rate limits, point-polygon, ASE or ASC geometry, through the system
// or the simulation conversion tool.

#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/oxConversionTablesInput.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

// Builds the text tables of small robots and joins them, behind a flag byte, into named seeds that
// the conversion target can split again. The system, state and point-polygon texts are each
// generated from a link count, which has to be the same within a seed for the tables to fit
// together. The ASE and ASC texts are fixed single meshes, since one file serves every body.
std::string systemText(unsigned int n, bool rates) {
  std::ostringstream s;
  s << n << "\n";
  for (unsigned int i = 0; i < n; ++i) s << 0.1 * i << " 0 0 0 0 0\n";
  for (unsigned int i = 0; i < n; ++i) s << "0 0 0.5 0 0.1 0\n";
  // For three links, both remainders run 0, 1, 2, so the last row reads "2 0.5 0.1 0.3 2".
  for (unsigned int i = 0; i < n; ++i) s << i % 3 << " 0.5 0.1 0.3 " << i % 5 << "\n";
  for (unsigned int i = 0; i < n; ++i) s << "0 0 0.25\n";
  for (unsigned int i = 0; i < n; ++i) s << 1 + i << " ";
  s << "\n";
  for (unsigned int i = 0; i < n; ++i) s << "1 2 3 9 4 5 9 9 6\n";
  s << "0 0 -9.81\n";
  // Five rows with one value per link: two links make the first "0.1 0.1".
  for (char const* value : {"0.1", "0.2", "10", "-1", "1"}) {
    for (unsigned int i = 0; i < n; ++i) s << value << " ";
    s << "\n";
  }
  // The optional row comes last, after all the fixed tables; three links give "rateLimits 1.5 1.5
  // 1.5".
  if (rates) {
    s << "rateLimits";
    for (unsigned int i = 0; i < n; ++i) s << " 1.5";
    s << "\n";
  }
  return s.str();
}

// Two rows of one value per link: for three links "0 0.1 0.2" and "-0 -0.1 -0.2".
std::string state(unsigned int n) {
  std::ostringstream s;
  for (unsigned int i = 0; i < n; ++i) s << 0.1 * i << " ";
  s << "\n";
  for (unsigned int i = 0; i < n; ++i) s << -0.1 * i << " ";
  s << "\n";
  return s.str();
}

// Writes n + 1 blocks, one for the base and one per link, each with four vertices, a triangle and
// a quad. The fourth vertex lies one unit higher, so the quad is not flat.
std::string blocks(unsigned int n) {
  std::ostringstream s;
  for (unsigned int i = 0; i <= n; ++i)
    s << "4 2\n0 0 " << i << "\n1 0 " << i << "\n1 1 " << i << "\n0 1 " << i + 1 << "\n3 0 1 2\n4 0 1 2 3\n";
  return s.str();
}

// Two triangles share the edge from vertex 0 to vertex 2; the declared counts match the rows
// listed.
std::string ase() {
  return "*MESH {\n *MESH_NUMVERTEX 4\n *MESH_NUMFACES 2\n *MESH_VERTEX_LIST {\n"
         "  *MESH_VERTEX 0 0 0 0\n  *MESH_VERTEX 1 1 0 0\n  *MESH_VERTEX 2 0 1 0\n  *MESH_VERTEX 3 0 0 1\n "
         "}\n"
         " *MESH_FACE_LIST {\n  *MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 0\n"
         "  *MESH_FACE 1: A: 0 B: 2 C: 3 AB: 1 BC: 1 CA: 0\n }\n"
         " *MESH_TVERTLIST {\n  *MESH_TVERT 0 0 0 0\n  *MESH_TVERT 1 1 0 0\n  *MESH_TVERT 2 0 1 0\n"
         "  *MESH_TVERT 3 1 1 0\n }\n}\n";
}

std::string asc() {
  return "Named object: \"tri\"\nTri-mesh, Vertices: 3     Faces: 1\nVertex list:\n"
         "Vertex 0:  X:1.5     Y:-2     Z:0     U:0.25     V:0.75\n"
         "Vertex 1:  X:2     Y:0     Z:0     U:1     V:0\n"
         "Vertex 2:  X:0     Y:1     Z:0     U:0     V:1\n"
         "Face list:\nFace 0:    A:0 B:1 C:2 AB:1 BC:1 CA:1\n";
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  // The count line stands alone here, without the gravity and other rows systemText would add, and
  // blocks(0) still gives the base its geometry.
  seeds.add("baseOnly", OxFuzz::joinConversionInput(0, "0\n", "", blocks(0)));
  seeds.add("oneLink", OxFuzz::joinConversionInput(0, systemText(1, false), state(1), blocks(1)));
  seeds.add("threeLinksWithRates", OxFuzz::joinConversionInput(0, systemText(3, true), state(3), blocks(3)));
  seeds.add("twoLinksAse",
            OxFuzz::joinConversionInput(OxFuzz::TheConversionAse, systemText(2, true), state(2), ase()));
  seeds.add("simulationThreeLinks", OxFuzz::joinConversionInput(OxFuzz::TheConversionSimulation,
                                                                systemText(3, true), state(3), blocks(3)));
  seeds.add("simulationTwoLinksAse",
            OxFuzz::joinConversionInput(OxFuzz::TheConversionSimulation | OxFuzz::TheConversionAse,
                                        systemText(2, false), state(2), ase()));
  // The ASC bit is enough by itself, as the target takes that route before it looks at the
  // simulation bit.
  seeds.add("simulationOneLinkAsc",
            OxFuzz::joinConversionInput(OxFuzz::TheConversionAsc, systemText(1, true), state(1), asc()));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
