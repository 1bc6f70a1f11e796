#ifndef OX_GEOMETRY_OXFACETCORNERS_H
#define OX_GEOMETRY_OXFACETCORNERS_H

#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

#include "geometry/meshes/oxDefaultInitAllocator.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlVectorType.h"

/// The point indices of a mesh's facets in one flat list, facet after facet
/// in facet order: the groups in order, each group's facets from 0 on. The
/// vertex-to-facet table and the corner rings are filled from it, so that a
/// mesh reads its facets once. Facet j's (group, facet) address is kept as
/// the runs of facets of one group, and its corner offsets only once a facet
/// is not a triangle: until then facet j's corners start at 3j. Addresses
/// and offsets are then looked up without a scattered read for each.
class OxFacetCorners {
public:
  using FacetPair = OxXmlPairType<OxXmlBasicType<unsigned>, OxXmlBasicType<unsigned>>;
  using FacetPairList = OxXmlVectorType<FacetPair>;
  using FacetPairTable = OxXmlVectorType<FacetPairList>;
  /// The corner rings and their starts: sized, then written through, so
  /// not zeroed first.
  using RingList = std::vector<unsigned, OxDefaultInitAllocator<unsigned>>;

  /// Room for `facets` triangles, the common case; larger facets grow it.
  explicit OxFacetCorners(unsigned facets);

  void addCorner(unsigned pointIndex) {
    if (m_Count == m_Room) grow(1);
    m_Corners[m_Count++] = pointIndex;
  }
  /// Where the corners of up to `triangles` more triangles go, to be written
  /// there and closed by addTriangles: a run of triangles is then written
  /// without a room test and a facet's bookkeeping for each.
  unsigned* triangleRoom(unsigned triangles) {
    std::size_t const more = 3 * static_cast<std::size_t>(triangles);
    if (m_Room - m_Count < more) grow(more);
    return m_Corners.get() + m_Count;
  }
  /// Closes `count` triangles written at triangleRoom(): the next facets in
  /// facet order, all of group `group`, as endFacet would close each.
  void addTriangles(unsigned group, unsigned count) {
    if (count == 0) return;
    if (m_Runs.empty() || m_Runs.back().group != group) m_Runs.push_back(Run{m_FacetCount, group});
    m_FacetCount += count;
    // Offsets are kept once a facet was not a triangle; until then facet j's
    // corners start at 3j, as they still do.
    for (unsigned k = 0; k < count && !m_Starts.empty(); ++k)
      m_Starts.push_back(static_cast<unsigned>(m_Count + 3 * (static_cast<std::size_t>(k) + 1)));
    m_Count += 3 * static_cast<std::size_t>(count);
  }
  /// Closes the facet whose corners were added since the last one: facet
  /// `facet` of group `group`, the next one in facet order.
  void endFacet(unsigned group, unsigned facet) {
    unsigned const j = m_FacetCount++;
    if (m_Runs.empty() || m_Runs.back().group != group) m_Runs.push_back(Run{j, group});
    assert(facet == j - m_Runs.back().first);
    (void)facet;
    if (!m_Starts.empty())
      m_Starts.push_back(static_cast<unsigned>(m_Count));
    else if (m_Count != 3 * (static_cast<std::size_t>(j) + 1))
      keepStarts();
  }

  /// Counts, from here on, the corners of each of `points` vertices as the
  /// caller adds them (countCorner), while it has them at hand:
  /// fillVertexFacetTable for that many vertices then takes these counts and
  /// makes no pass over the corners for them. Every corner added must then
  /// be counted once, and be below `points`.
  void countCornersOf(unsigned points) { m_CornersOfVertex.assign(points, 0); }
  void countCorner(unsigned pointIndex) {
    assert(pointIndex < m_CornersOfVertex.size());
    ++m_CornersOfVertex[pointIndex];
  }

  /// One entry per vertex of `n`: the facets that name the vertex, once for
  /// each time they name it; corners not below n are left out. `ringStarts`
  /// and `ringPoints` get, per vertex, the corners of those facets in entry
  /// order. Entries that keep their length are overwritten in place.
  void fillVertexFacetTable(unsigned n, FacetPairTable& table, RingList& ringStarts,
                            RingList& ringPoints) const;

private:
  /// Facets from `first` on belong to `group`, up to the next run's first.
  struct Run {
    unsigned first;
    unsigned group;
  };
  /// The offsets of the facets so far, all triangles but the last.
  void keepStarts();
  /// Room for at least `more` corners beyond the ones held.
  void grow(std::size_t more);
  /// fillVertexFacetTable for a list of triangles only, or of any facets;
  /// of facets in one run (one group), or in several.
  template <bool AllTriangles, bool OneRun>
  void fill(unsigned n, FacetPairTable& table, RingList& ringStarts, RingList& ringPoints) const;

  unsigned m_FacetCount = 0;
  std::vector<Run> m_Runs;
  // Empty while every facet is a triangle; then one offset per facet and the end.
  std::vector<unsigned> m_Starts;
  // The corners, m_Count of them, in room for m_Room; grown only by a facet
  // that is not a triangle, or by more facets than announced.
  std::unique_ptr<unsigned[]> m_Corners;
  std::size_t m_Count = 0;
  std::size_t m_Room = 0;
  // The corners of each vertex, as counted by countCorner; empty unless counted.
  std::vector<unsigned> m_CornersOfVertex;
};

#endif
