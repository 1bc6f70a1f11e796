// Seeds of the ASE target: a small scene with materials, sub-materials, a
// diffuse bitmap, two objects with normals and texture faces. The first byte
// chooses triangle (0) or cutting (1) meshes.

#include <string>

#include "fuzz/support/oxFuzzSupport.h"

namespace {

// The adjacent literals join into one text with nothing added between them, so line breaks come
// only from the written \n; some pieces end in a space that indents the next line. Face 0 of
// "base" has material id 1 under MATERIAL_REF 0, whose list holds sub-materials 0 and 1. The
// second object, "arm", differs on purpose of coverage: it has no normals, texture faces or
// material reference, and its MESH_SMOOTHING carries no value.
std::string const theScene =
    "*3DSMAX_ASCIIEXPORT 200\n*MATERIAL_LIST {\n*MATERIAL_COUNT 1\n*MATERIAL 0 {\n"
    " *MATERIAL_AMBIENT 0.1 0.2 0.3\n *MATERIAL_DIFFUSE 0.4 0.5 0.6\n *MATERIAL_SPECULAR 0.9 0.9 0.9\n"
    " *MATERIAL_SHINE 0.2\n *MATERIAL_TRANSPARENCY 0.1\n *MAP_DIFFUSE {\n  *BITMAP \"C:\\maps\\wood.bmp\"\n "
    "}\n"
    " *NUMSUBMTLS 2\n *SUBMATERIAL 0 {\n  *MATERIAL_DIFFUSE 1 0 0\n }\n *SUBMATERIAL 1 {\n"
    "  *MATERIAL_DIFFUSE 0 1 0\n }\n}\n}\n"
    "*GEOMOBJECT {\n *NODE_NAME \"base\"\n *MESH {\n  *MESH_NUMVERTEX 3\n  *MESH_NUMFACES 1\n"
    "  *MESH_VERTEX_LIST {\n   *MESH_VERTEX 0 0 0 0\n   *MESH_VERTEX 1 1 0 0\n   *MESH_VERTEX 2 0 1 0\n  }\n"
    "  *MESH_FACE_LIST {\n   *MESH_FACE 0:  A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1 *MESH_SMOOTHING 1 *MESH_MTLID "
    "1\n  }\n"
    "  *MESH_NUMTVERTEX 3\n  *MESH_TVERTLIST {\n   *MESH_TVERT 0 0 0 0\n   *MESH_TVERT 1 1 0 0\n"
    "   *MESH_TVERT 2 0 1 0\n  }\n  *MESH_NUMTVFACES 1\n  *MESH_TFACELIST {\n   *MESH_TFACE 0 0 1 2\n  }\n"
    "  *MESH_NORMALS {\n   *MESH_FACENORMAL 0 0 0 1\n    *MESH_VERTEXNORMAL 0 0 0 1\n"
    "    *MESH_VERTEXNORMAL 1 0 0 1\n    *MESH_VERTEXNORMAL 2 0 0 1\n  }\n }\n *MATERIAL_REF 0\n}\n"
    "*GEOMOBJECT {\n *NODE_NAME \"arm\"\n *MESH {\n  *MESH_NUMVERTEX 3\n  *MESH_NUMFACES 1\n"
    "  *MESH_VERTEX_LIST {\n   *MESH_VERTEX 0 0 0 1\n   *MESH_VERTEX 1 1 0 1\n   *MESH_VERTEX 2 0 1 1\n  }\n"
    "  *MESH_FACE_LIST {\n   *MESH_FACE 0:  A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1 *MESH_SMOOTHING *MESH_MTLID 0\n "
    " }\n"
    " }\n}\n";

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  // The count-and-character constructor is needed for the zero byte: a string made from the
  // literal "\0" would be empty, and the target would take the scene's first character as its flag
  // byte.
  seeds.add("scene", std::string(1, '\0') + theScene);
  // The target looks only at the lowest bit of this byte, so 1 selects the cutting road.
  seeds.add("cutting", std::string(1, '\1') + theScene);
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
