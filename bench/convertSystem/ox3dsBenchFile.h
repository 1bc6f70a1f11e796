/*
 * Builds a whole 3DS file in memory as a string of bytes. One chunk writer takes the materials
 * first and then the grid objects, each of which picks its material by name in turn. The order of
 * calls makes the nesting, so every begin is matched by an end, and endFile comes before the bytes
 * are taken.
 */
#ifndef OX_BENCH_CONVERTSYSTEM_OX3DSBENCHFILE_H
#define OX_BENCH_CONVERTSYSTEM_OX3DSBENCHFILE_H

#include <cmath>
#include <string>

#include "tests/support/ox3dsChunkWriter.h"

/// A 3DS file of `objects` textured height-field grids of `rows` x `columns`
/// quads (two triangles each), four materials shared among them: the default
/// makes 50 objects of 4000 triangles, 200,000 in all.
inline std::string ox3dsBenchFile(int objects = 50, int rows = 40, int columns = 50) {
  Ox3dsChunkWriter w;
  w.beginFile();
  char const* const materials[4] = {"red", "green", "blue", "grey"};
  for (int m = 0; m < 4; ++m) {
    w.begin(0xAFFF);
    w.nameChunk(0xA000, materials[m]);
    w.byteColor(0xA020, m == 0 ? 255 : 40, m == 1 ? 255 : 40, m == 2 ? 255 : 40, true);
    w.percentage(0xA040, 30);
    w.percentage(0xA050, 10);
    w.end();
  }
  for (int o = 0; o < objects; ++o) {
    Ox3dsChunkWriter::Object object;
    object.name = "grid" + std::to_string(o);
    object.material = materials[o % 4];
    for (int i = 0; i <= rows; ++i)
      for (int j = 0; j <= columns; ++j) {
        float const x = float(j) / columns, y = float(i) / rows;
        // Grid o covers x from o to o + 1, so the objects lie side by side.
        object.vertices.push_back(x + float(o));
        object.vertices.push_back(y);
        object.vertices.push_back(0.1f * std::sin(6.0f * x + float(o)) * std::cos(4.0f * y));
        object.textureCoordinates.push_back(x);
        object.textureCoordinates.push_back(y);
      }
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < columns; ++j) {
        // Vertices are numbered row by row: with 50 columns, corner(1, 0) is 51. Indices are 16
        // bits wide, so (rows + 1) * (columns + 1) must not exceed 65,536; the default needs
        // 2,091.
        auto const corner = [&](int r, int c) { return static_cast<std::uint16_t>(r * (columns + 1) + c); };
        object.faces.insert(object.faces.end(), {corner(i, j), corner(i, j + 1), corner(i + 1, j + 1)});
        object.faces.insert(object.faces.end(), {corner(i, j), corner(i + 1, j + 1), corner(i + 1, j)});
      }
    w.object(object);
  }
  w.endFile();
  return w.bytes();
}

#endif
