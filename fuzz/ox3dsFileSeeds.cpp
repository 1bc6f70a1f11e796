// Seeds of the 3DS target: small files written by the tests' chunk writer,
// each under every load option.

#include <string>

#include "fuzz/ox3dsFileInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "tests/support/ox3dsChunkWriter.h"

namespace {

// Builds a unit square in the z = 0 plane from four vertices and two faces, (0,1,2) and (1,3,2),
// which share the edge 1-2. The texture coordinates are one pair per vertex in the same order, so
// a change to the vertices needs the same change there.
Ox3dsChunkWriter::Object triangle(std::string const& name, std::string const& material, bool textured) {
  Ox3dsChunkWriter::Object o;
  o.name = name;
  o.vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
  o.faces = {0, 1, 2, 1, 3, 2};
  if (textured) o.textureCoordinates = {0, 0, 1, 0, 0, 1, 1, 1};
  o.material = material;
  return o;
}

void material(Ox3dsChunkWriter& w, std::string const& name) {
  w.begin(0xAFFF);
  w.nameChunk(0xA000, name);
  w.byteColor(0xA010, 51, 0, 0, true);
  w.byteColor(0xA020, 255, 0, 0, true);
  w.floatColor(0xA030, 0.25f, 0.5f, 0.75f);
  w.percentage(0xA040, 30);
  w.floatPercentage(0xA041, 12.0f);
  w.percentage(0xA050, 50);
  // The texture name is nested inside this chunk, so two end() calls follow: the first closes
  // 0xA200, the second the material opened at the top.
  w.begin(0xA200);
  w.nameChunk(0xA300, name + ".png");
  w.end();
  w.end();
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  std::string files[4];
  Ox3dsChunkWriter red;
  red.beginFile();
  material(red, "red");
  red.object(triangle("tri", "red", true));
  red.endFile();
  files[0] = red.bytes();
  Ox3dsChunkWriter chain;
  chain.beginFile();
  material(chain, "red");
  material(chain, "blue");
  chain.object(triangle("a", "red", true));
  chain.object(triangle("b", "", false));
  // "missing" matches neither material written above, so this object refers to a name the file
  // does not define.
  chain.object(triangle("c", "missing", true));
  chain.endFile();
  files[1] = chain.bytes();
  Ox3dsChunkWriter lost;
  lost.beginFile(false);
  lost.object(triangle("lost", "", false));
  lost.object(triangle("kept", "", true));
  lost.endFile();
  files[2] = lost.bytes();
  // Must come after files[1] is filled: it keeps the first half of those bytes, so the input stops
  // partway through.
  files[3] = files[1].substr(0, files[1].size() / 2);
  char const* names[4] = {"red", "chain", "lost", "cut"};
  // The options run through 0, 3 and 6: no flag, then combined objects with cutting meshes, then
  // cutting meshes with direct triangles. Four files give twelve seeds, from "red-0" to "cut-6".
  for (int i = 0; i < 4; ++i)
    for (int options = 0; options < 8; options += 3)
      seeds.add(std::string(names[i]) + "-" + std::to_string(options),
                std::string(1, char(options)) + files[i]);
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
