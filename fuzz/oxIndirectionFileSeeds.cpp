// Seeds of the indirection-file target: one small robot per loader, with its
// system, state and geometry texts.

#include <string>

#include "fuzz/oxIndirectionFileInput.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

std::string const theSystem =
    "1\n0 0 0 0 0 0\n0 0 0.5 0 0 0\n0 0.5 0 0.1 0\n0 0 0\n1\n1 0 0 0 1 0 0 0 1\n0 0 -9.81\n"
    "0.1\n0.2\n10\n-1\n1\nrateLimits 2\n";
std::string const theState = "0.1\n-0.5\n";
// Two blocks of four points and two faces; the second differs only in the points' last coordinate,
// 1 instead of 0.
std::string const theSquares =
    "4 2\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n3 0 1 2\n3 0 2 3\n4 2\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n3 0 1 2\n3 0 2 3\n";
std::string const theAse =
    "*GEOMOBJECT {\n *MESH {\n  *MESH_NUMVERTEX 3\n  *MESH_NUMFACES 1\n  *MESH_VERTEX_LIST {\n"
    "   *MESH_VERTEX 0 0 0 0\n   *MESH_VERTEX 1 1 0 0\n   *MESH_VERTEX 2 0 1 0\n  }\n"
    "  *MESH_FACE_LIST {\n   *MESH_FACE 0: A: 0 B: 1 C: 2\n  }\n  *MESH_TVERT 0 0 0\n }\n}\n";

// After the indirection text, the texts must follow the order of TheIndirectionFileNames, since
// the target pairs them by position: theSystem becomes robot.sys, theState robot.state.
void makeSeeds(OxFuzz::SeedWriter& seeds) {
  seeds.add("pntp",
            OxFuzz::joinIndirectionInput(0, {"# arm\npp: robot.geo\nsys: robot.sys\nstate:\trobot.state\n",
                                             theSystem, theState, theSquares, "", ""}));
  // base.3ds and link.3ds are not among the files that the target writes.
  seeds.add("s3ds", OxFuzz::joinIndirectionInput(
                        1, {"p3ds: robot.geo\nsys: robot.sys\nstate: robot.state\n", theSystem, theState,
                            "base.3ds NULL 1\nlink.3ds base.3ds 1\n", "", ""}));
  // The geometry text names link.ase, the slot that theAse fills, so the mesh is there to be read.
  seeds.add("sase",
            OxFuzz::joinIndirectionInput(
                2, {"pase: robot.geo\nsys: robot.sys\nstate: robot.state\ntxtr: robot.txtr\n", theSystem,
                    theState, "NULL 1 1 1\nlink.ase 1 1 1\n", theAse, "none\nlink.jpg\n"}));
  // A single text: splitIndirectionInput fills the other five with empty ones, and gone.state is
  // not a name the target writes.
  seeds.add("missing", OxFuzz::joinIndirectionInput(2, {"sys: robot.sys state: gone.state\r\n"}));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
