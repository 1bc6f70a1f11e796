// Seeds of the Tecplot grid target: ordered and FEBRICK volumes through both
// building paths, with a colour table written by the toolkit's own writer,
// comment lines, refinement blocks and the header forms the reader accepts.

#include <sstream>
#include <string>

#include "convertSystem/oxConvertTokens.h"
#include "fuzz/oxTecplotFileInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/spatial/oxXmlVectorVector.h"

namespace {

// Fills one stream per coordinate, since block packing lists all x, then all y, then all z. As i
// runs fastest, point (i, j, k) has the number 1 + i + nx * (j + ny * k), on which the corner
// lists in twoBricks rest.
std::string lattice(unsigned nx, unsigned ny, unsigned nz) {
  std::ostringstream x, y, z;
  for (unsigned k = 0; k < nz; ++k)
    for (unsigned j = 0; j < ny; ++j)
      for (unsigned i = 0; i < nx; ++i) {
        x << i << " ";
        y << j << " ";
        z << k << " ";
      }
  return x.str() + "\n" + y.str() + "\n# z\n" + z.str() + "\n";
}

// T and P hold one value per brick, not twelve like the coordinates. Corners count from 1: the
// first brick takes 1 2 5 4 at k = 0 and, six further on, 7 8 11 10 at k = 1.
std::string twoBricks() {
  return "TITLE = \"two\"\nVARIABLES = \"X\", \"Y\", \"Z\", \"T\", \"P\"\n"
         "ZONE T=\"z\", N=12, E=2, ZONETYPE=FEBRICK, DATAPACKING=BLOCK\n" +
         lattice(3, 2, 2) + "2 9\n0.5 0.25\n1 2 5 4 7 8 11 10\n2 3 6 5 8 9 12 11\n";
}

// T is nodal here, so it needs 3 * 2 * 2 = 12 values, as many as lattice makes points.
std::string ordered() {
  return "VARIABLES = \"X\"\n\"Y\"\n\"Z\"\n\"T\"\nZONE T=\"grid\" I=3, J=2, K=2, ZONETYPE=Ordered, "
         "VARLOCATION=([4]=NODAL), DATAPACKING=BLOCK\n" +
         lattice(3, 2, 2) + "1 2 3 4 5 6 7 8 9 10 11 12\n";
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  OxXmlVectorVector table;
  table.pushBack(OxVector(1, 0, 0));
  table.pushBack(OxVector(0, 1, 0));
  table.pushBack(OxVector(0, 0, 1));
  std::string lut;
  table.writeToBuffer(lut, OxConvert::OxConvertNamespace + "lutTable");

  std::string const description =
      "BOXPD 1 1 1\nBOXMD 1 1 1\nMETHOD STRETCHED\nBP 1 1 1\nBM 1 1 1\nNP 4 4 4\nNM 4 4 4\n"
      "REFINE\nVERT1 0 0 0\nVERT2 1 1 1\nDIVS 2 2 2\nEnd\n";
  // Shared by all four seeds: a part that is not assigned again carries over, so the order of the
  // assignments matters.
  OxFuzz::TecplotFileInput input;
  input.configuration = "# polygons\ngrid.dat \"T\" 0.25 0 \"lut.xml\"\n" + description;
  input.data = twoBricks();
  input.lut = lut;
  seeds.add("febrick-polygons", input.bytes());
  input.configuration = "grid.dat \"P\" 0.5 1 \"lut.xml\"\n" + description;
  seeds.add("febrick-grid", input.bytes());
  input.configuration = "grid.dat \"T\" 0 1 \"lut.xml\"\n";
  input.data = ordered();
  seeds.add("ordered-grid", input.bytes());
  // Repeats VERT1 and has no End, unlike the block in description; the data is still that of
  // ordered().
  input.configuration = "grid.dat\nREFINE\nVERT1 0 0 0\nVERT1 1 1 1\nbad\n";
  seeds.add("ordered-polygons", input.bytes());
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
