// Seeds of the VEC target: meshes written by the converter, and small files
// with strips, cylinders and comments that the writer does not make.

#include <sstream>

#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"

namespace {

// The box goes through the converter's own writer, while the other two files are spelled out by
// hand. Adjacent string literals join without a separator, so a number list split across source
// lines needs its space inside the quotes.
void makeSeeds(OxFuzz::SeedWriter& seeds) {
  OxVecPhysicalExtentConverter const converter;
  OxPolyPhysicalExtent box = OxPolyPhysicalExtent::testBox(1, 1, 1, "red");
  // The box names its surface "red"; the map entry under the same key supplies the colour for that
  // name.
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("red")), OxDataMap::redColor());
  box.setSurfaces(surfaces);
  std::ostringstream written;
  converter.writeExtentToStream(box, written);
  seeds.add("box", written.str());
  // Six points and six normals, with two strips of three corners each and a comment line between
  // their index rows.
  seeds.add(
      "strip",
      "-7\n7.4\nPOINT_FLAG NORMAL_FLAG END_FLAG\n6\n0 0 0 0\n1 1 0 0\n2 0 1 0\n3 1 1 0\n4 0 2 0\n5 1 2 0\n"
      "6\n0 0 0 1\n1 0 0 1\n2 0 0 1\n3 0 0 1\n4 0 0 1\n5 0 0 1\n"
      "1\nMLE_TRISTRIP\n2\n2 5\nEND_FLAG\n6\n0\nSMOOTH\nDISPLAY_SOLID\n0 1 2\n# strip two\n3 4 5\n0 1 2 3 4 "
      "5\n");
  // Its header has neither POINT_FLAG nor NORMAL_FLAG, and the file ends in an UNKNOWN line.
  seeds.add("cylinder",
            "# Version\n-7.5\n7.40\nEND_FLAG MATERIAL_FLAG\n1\n0.2 0.2 0.2\n0.8 0.8 0.8 1\n0 0 0\n0 0 "
            "0\n0\n0\n0\n0\n"
            "2\nMLE_CYL_PRIM\n2 2 1 1\n6\n3\n0 0 1\nx\nEND_FLAG\n0\nSMOOTH\nDISPLAY_SOLID\nUNKNOWN\n");
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
