#ifndef OX_GEOMETRY_OXBASESHAPEDATACACHE_H
#define OX_GEOMETRY_OXBASESHAPEDATACACHE_H

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "geometry/oxGeomTokens.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlCompoundType.h"

class OxManipulatorSystem;

namespace OxShapeDataCacheDetail {
/// The extents the allocating lookup gives the levels on the path of one
/// pair: manipulators, links of m1 and m2 (base row included), shapes of
/// link l1 of m1 and of link l2 of m2.
struct PathExtents {
  unsigned int manipulators = 0;
  unsigned int links1 = 0;
  unsigned int links2 = 0;
  unsigned int shapes1 = 0;
  unsigned int shapes2 = 0;
};
/// False when the system has no manipulator m1 or m2, or no link l1 of m1
/// or l2 of m2 (-2 is the base link).
bool pathExtents(OxManipulatorSystem const& system, unsigned int m1, unsigned int l1, unsigned int m2,
                 unsigned int l2, PathExtents& extents);
/// The shape counts of every link row of every manipulator of the system
/// (row 0 the base link, row l + 1 link l); a missing link counts 0.
void shapeCounts(OxManipulatorSystem const& system, std::vector<std::vector<unsigned int> >& counts);
}  // namespace OxShapeDataCacheDetail

/// One value of T per ordered pair of shape keys of a manipulator system,
/// in nested arrays data[m1][m2][l1'][l2'][s1][s2] indexed by the
/// manipulator, link and shape indices of the two keys (the base link -2,
/// and -1, at row 0; link l at row l + 1). A pair is stored once with the
/// higher manipulator index first (makeKeysCompatible()); keys of one
/// manipulator keep the caller's order.
///
/// Lookups never allocate: a key outside the current extents, the invalid
/// key (-1, -1, -1) and a key with an unset link index (-1) on either side
/// find nothing. The allocating
/// lookups grow only the path to the one cell, sized to the system, and
/// refuse (null) keys naming a manipulator, link or shape the system lacks.
/// The array is mutable because the const operations of the proximity
/// queries write into it. No XML member: the form is empty and any two
/// caches compare equal.
template <class T>
class OxBaseShapeDataCache : public OxXmlCompoundType {
public:
  typedef std::vector<std::vector<std::vector<std::vector<std::vector<std::vector<T> > > > > > DataArray;

  OxBaseShapeDataCache() = default;
  OxBaseShapeDataCache(OxBaseShapeDataCache const& other) : OxXmlCompoundType(other), m_data(other.m_data) {}
  OxBaseShapeDataCache& operator=(OxBaseShapeDataCache const& other) {
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      m_data = other.m_data;
      ++m_layoutGeneration;
    }
    return *this;
  }
  ~OxBaseShapeDataCache() override = default;

  bool operator==(OxBaseShapeDataCache const& other) const { return OxXmlCompoundType::operator==(other); }

  OxXmlObject* clone() const override { return new OxBaseShapeDataCache(*this); }
  OxXmlObject* newObject() const override { return new OxBaseShapeDataCache(); }
  bool equality(OxXmlObject const* other) const override {
    return other != nullptr && typeid(*other) == typeid(*this) &&
           *this == *static_cast<OxBaseShapeDataCache const*>(other);
  }
  /// The empty cache written, read back, assigned and copied.
  bool selfTest() const override {
    return OxXml::roundTripSelfTest(testObject(), "OxBaseShapeDataCache.xml",
                                    OxGeom::OxClosestPointCacheToken);
  }
  static OxBaseShapeDataCache testObject() { return OxBaseShapeDataCache(); }

  void registerComponents() override {}

  /// Makes the cell of the pair when missing and assigns value; false for a
  /// refused key (see allocateAndGetData).
  virtual bool allocateAndSetData(OxShapeStateCacheKey const& key1, OxShapeStateCacheKey const& key2,
                                  OxManipulatorSystem const& system, T const& value) const {
    T* cell = allocate(key1, key2, system);
    if (!cell) return false;
    *cell = value;
    return true;
  }
  /// The cell of the pair, made when missing; null for the invalid key, a
  /// key with an unset link index or a key the system does not have. Valid
  /// until the next allocating call.
  virtual T const* allocateAndGetData(OxShapeStateCacheKey const& key1, OxShapeStateCacheKey const& key2,
                                      OxManipulatorSystem const& system) const {
    return allocate(key1, key2, system);
  }

  /// Assigns value to the existing cell of the pair; false when there is none.
  virtual bool setData(OxShapeStateCacheKey const& key1, OxShapeStateCacheKey const& key2,
                       T const& value) const {
    T* cell = find(key1, key2);
    if (!cell) return false;
    *cell = value;
    return true;
  }
  /// The existing cell of the pair, or null.
  virtual T const* getData(OxShapeStateCacheKey const& key1, OxShapeStateCacheKey const& key2) const {
    return find(key1, key2);
  }
  virtual T* allocateAndGetData(OxShapeStateCacheKey const& key1, OxShapeStateCacheKey const& key2,
                                OxManipulatorSystem const& system) {
    return allocate(key1, key2, system);
  }
  virtual T* getData(OxShapeStateCacheKey const& key1, OxShapeStateCacheKey const& key2) {
    return find(key1, key2);
  }
  /// Sizes every level to the system: all pairs of manipulators, links
  /// (base first) and shapes. Cells whose indices survive keep their
  /// contents, new ones are default. True.
  virtual bool resizeDatabaseToSystem(OxManipulatorSystem const& system) {
    ++m_layoutGeneration;
    std::vector<std::vector<unsigned int> > counts;
    OxShapeDataCacheDetail::shapeCounts(system, counts);
    std::size_t const n = counts.size();
    T const fresh = newCellValue();
    m_data.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      m_data[i].resize(n);
      for (std::size_t j = 0; j < n; ++j) {
        auto& links = m_data[i][j];
        links.resize(counts[i].size());
        for (std::size_t a = 0; a < counts[i].size(); ++a) {
          links[a].resize(counts[j].size());
          for (std::size_t b = 0; b < counts[j].size(); ++b) {
            links[a][b].resize(counts[i][a]);
            for (auto& row : links[a][b]) row.resize(counts[j][b], fresh);
          }
        }
      }
    }
    return true;
  }
  virtual bool makeIndicesCompatible(unsigned int&, unsigned int&) const { return true; }
  /// Puts the key with the higher manipulator index first; always true.
  virtual bool makeKeysCompatible(OxShapeStateCacheKey& key1, OxShapeStateCacheKey& key2) const {
    if (key1.manipID() < key2.manipID()) std::swap(key1, key2);
    return true;
  }
  /// Moves on whenever cells may have moved or gone (a path grown, a
  /// resize, an assignment): a caller that held a cell across calls which
  /// might allocate looks it up again only when this changed meanwhile.
  std::uint64_t layoutGeneration() const { return m_layoutGeneration; }

protected:
  /// The indices of a pair's cell: the two keys ordered by
  /// makeKeysCompatible(), their links as given and as rows.
  struct CellIndex {
    unsigned int m1, m2, link1, link2, l1, l2, s1, s2;
  };
  /// The invalid key, and a key whose link index is unset (-1), name no
  /// link: -1 would otherwise land in the base link's row. Tested on the
  /// copies, whose getters need no virtual call.
  static bool refused(OxShapeStateCacheKey const& key) {
    return key == OxShapeStateCacheKey::invalidKey() || key.linkID() == 0xFFFFFFFFu;
  }
  /// False for a refused key.
  bool cellIndex(OxShapeStateCacheKey const& key1, OxShapeStateCacheKey const& key2, CellIndex& cell) const {
    OxShapeStateCacheKey first(key1);
    OxShapeStateCacheKey second(key2);
    if (refused(first) || refused(second)) return false;
    makeKeysCompatible(first, second);
    cell.m1 = first.manipID();
    cell.m2 = second.manipID();
    cell.link1 = first.linkID();
    cell.link2 = second.linkID();
    cell.l1 = linkRow(cell.link1);
    cell.l2 = linkRow(cell.link2);
    cell.s1 = first.shapeID();
    cell.s2 = second.shapeID();
    return true;
  }
  /// The cell when the array reaches it, else null.
  T* existing(CellIndex const& c) const {
    if (c.m1 >= m_data.size() || c.m2 >= m_data[c.m1].size()) return nullptr;
    auto& links = m_data[c.m1][c.m2];
    if (c.l1 >= links.size() || c.l2 >= links[c.l1].size()) return nullptr;
    auto& shapes = links[c.l1][c.l2];
    if (c.s1 >= shapes.size() || c.s2 >= shapes[c.s1].size()) return nullptr;
    return &shapes[c.s1][c.s2];
  }
  T* find(OxShapeStateCacheKey const& key1, OxShapeStateCacheKey const& key2) const {
    CellIndex cell;
    return cellIndex(key1, key2, cell) ? existing(cell) : nullptr;
  }
  T* allocate(OxShapeStateCacheKey const& key1, OxShapeStateCacheKey const& key2,
              OxManipulatorSystem const& system) const {
    CellIndex c;
    if (!cellIndex(key1, key2, c)) return nullptr;
    if (T* cell = existing(c)) return cell;
    // Everything is checked before anything grows, so a refused key leaves
    // the array as it was.
    OxShapeDataCacheDetail::PathExtents extents;
    if (!OxShapeDataCacheDetail::pathExtents(system, c.m1, c.link1, c.m2, c.link2, extents) ||
        c.s1 >= extents.shapes1 || c.s2 >= extents.shapes2)
      return nullptr;
    ++m_layoutGeneration;
    if (c.m1 >= m_data.size() || c.m2 >= m_data[c.m1].size()) {
      m_data.resize(extents.manipulators);
      for (auto& row : m_data) row.resize(extents.manipulators);
    }
    auto& links = m_data[c.m1][c.m2];
    if (c.l1 >= links.size() || c.l2 >= links[c.l1].size()) {
      links.resize(extents.links1);
      for (auto& row : links) row.resize(extents.links2);
    }
    auto& shapes = links[c.l1][c.l2];
    if (c.s1 >= shapes.size() || c.s2 >= shapes[c.s1].size()) {
      shapes.resize(extents.shapes1);
      T const fresh = newCellValue();
      for (auto& row : shapes) row.resize(extents.shapes2, fresh);
    }
    return &shapes[c.s1][c.s2];
  }
  /// What a cell made by the allocating lookup holds.
  virtual T newCellValue() const { return T(); }
  /// The base link (-2) at row 0, link l at row l + 1.
  static unsigned int linkRow(unsigned int link) { return link == 0xFFFFFFFEu ? 0u : link + 1u; }

  mutable DataArray m_data;
  /// Subclasses that change m_data themselves move it on too.
  mutable std::uint64_t m_layoutGeneration = 0;
};

#endif
