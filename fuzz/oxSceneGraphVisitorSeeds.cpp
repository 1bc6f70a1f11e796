// Seeds of the scene-graph visitor target: graphs of every primitive set
// type and mode, placed, textured and shared (see oxSceneGraphInput.h).

#include <cstdint>
#include <initializer_list>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"

namespace {

// Input bytes, written as the builder reads them.
class Bytes {
public:
  Bytes& b(std::initializer_list<int> values) {
    for (int v : values) m_text.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& s16(int value) { return b({value & 0xFF, (value >> 8) & 0xFF}); }
  /// A value v as the builder maps it: (byte - 128) / 8.
  Bytes& v(double value) { return b({static_cast<int>(value * 8 + 128)}); }
  std::string const& text() const { return m_text; }

private:
  std::string m_text;
};

/// A geometry of n Vec3 vertices without indices, normals or texture, then
/// the given primitive-set bytes (count first), without state.
Bytes& plainGeometry(Bytes& in, int n, int sets) {
  in.b({0, n});
  for (int i = 0; i < n; ++i) in.v(i % 2).v(i / 2).v(0.5 * i);
  return in.b({0, 0, 0, sets});
}

std::string arraysSeed(int mode, int first, int count) {
  Bytes in;
  in.b({3, 0, 0});
  plainGeometry(in, 9, 1).b({0, mode}).s16(first).s16(count).b({0, 0});
  return in.text();
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  for (int mode : {0, 1, 4, 5, 6, 7, 9})
    seeds.add("arrays-mode" + std::to_string(mode), arraysSeed(mode, 0, 9));
  seeds.add("arrays-past-the-end", arraysSeed(4, 3, 9));

  Bytes lengths;
  lengths.b({3, 0, 0});
  plainGeometry(lengths, 9, 1).b({1, 5}).s16(0).b({3}).s16(4).s16(2).s16(3).b({0});
  seeds.add("lengths-strips", lengths.text());

  for (int type : {2, 3, 4}) {
    Bytes elements;
    elements.b({3, 0, 0});
    plainGeometry(elements, 4, 1).b({type, 4, 6});
    for (int i : {0, 1, 2, 2, 1, 3}) type == 3 ? elements.b({i}) : elements.s16(i);
    elements.b({0});
    seeds.add("elements-type" + std::to_string(type), elements.text());
  }

  // Placed under a transform, with normals, texture coordinates, vertex
  // indices and a material and texture on geode and geometry; then shared.
  Bytes full;
  full.b({1}).v(1).v(2).v(3).v(0.5).v(0).v(0).v(1).v(2).v(2).v(2);
  full.b({3, 3}).v(0.5).v(0.5).v(0.5).v(1).v(2).b({0, 1});
  full.b({0, 1, 4});
  for (int i : {0, 1, 2, 3}) full.v(i % 2).v(i / 2).v(0);
  full.b({1, 4}).s16(0).s16(1).s16(2).s16(3);
  full.b({1, 4});
  for (int i = 0; i < 4; ++i) full.v(0).v(0).v(1);
  full.b({0, 4});
  full.b({1, 4});
  for (int i = 0; i < 4; ++i) full.v(i % 2).v(i / 2);
  full.b({1, 0, 7}).s16(0).s16(4).b({0});
  full.b({1, 1}).v(1).v(0).v(0).v(1).v(3);
  full.b({2, 0, 4, 2});
  seeds.add("placed-textured-shared", full.text());
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
