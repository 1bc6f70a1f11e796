#ifndef OX_GEOMETRY_OXMESHSUPPORTRUN_H
#define OX_GEOMETRY_OXMESHSUPPORTRUN_H

#include <cstdint>

#include "foundCore/oxVector.h"
#include "geometry/convex/oxGjk.h"

class OxBasePhysicalExtent;

/// The support points of one mesh for a run of directions over which the
/// mesh does not change, as a distance query asks for them. Each is the
/// mesh's supportPoint, with the same support index, marks and messages left
/// behind; the tests of the mesh's kind, flags and tables that every
/// supportPoint call makes are made once, and a convex mesh of at most 64
/// vertices climbs with its marks in a word of bits; a step once every
/// vertex is marked, or with one vertex left, looks no further. The marks
/// of the last climb reach the mesh's bytes when the run ends (no climb reads
/// the marks another left), or at every climb for a run that shares its mesh
/// with another one climbing meanwhile (a mesh's distance to itself), so
/// that the bytes hold the marks of the latest climb of either. A mesh the
/// run does not serve so (another kind, not convex, larger, vertices without
/// a table entry, no corner rings or rings naming an index beyond the
/// vertices) answers through the mesh base's supportPoint.
///
/// Making a run gives the corner rings the form the mesh's first climb
/// gives them. The run holds the mesh by reference and reads its tables at
/// every call: the mesh must outlive it and keep its vertices, facets and
/// tables.
///
/// As the engine's view of the mesh, its support point is the mesh base's
/// own, without the shape's deformation test and the virtual call behind it.
class OxMeshSupportRun final : public OxGJKSupport {
public:
  explicit OxMeshSupportRun(OxBasePhysicalExtent const& mesh, bool shared = false);
  /// Writes the marks of the last climb to the mesh.
  ~OxMeshSupportRun() override {
    if (m_marksPending) writePendingMarks();
  }
  OxMeshSupportRun(OxMeshSupportRun const&) = delete;
  OxMeshSupportRun& operator=(OxMeshSupportRun const&) = delete;
  /// The mesh base's supportPoint for the direction.
  OxVector computeSupportPoint(OxVector const& direction) const override;

private:
  /// The marks of the last climb, not yet written, to the mesh's bytes.
  void writePendingMarks() const;

  OxBasePhysicalExtent const& m_mesh;
  bool const m_shared;
  // The marks of the last climb while they are not yet in the mesh's bytes.
  mutable bool m_marksPending = false;
  mutable std::uint64_t m_marks = 0;
  // The vertices when the run climbs itself (1 to 64), else 0.
  unsigned m_count = 0;
  // Where a climb from vertex 0 starts: the first vertex with facets.
  unsigned m_firstUsed = 0;
};

#endif
