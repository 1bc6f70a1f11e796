#ifndef OX_GEOMETRY_OXCONVEXHULL_H
#define OX_GEOMETRY_OXCONVEXHULL_H

#include <vector>

class OxGJKTriangle;
class OxPolygon;
class OxTriangle;
class OxVector;
class OxXmlVectorVector;
template <class ElementType>
class OxXmlVectorType;

/// The convex hull of n three-dimensional points (x, y, z after each other),
/// triangulated with joggled input ("Qt QJ Pp"): three point ids per triangle
/// go to `indices`, which must hold 6n + 12 entries, and `count` becomes the
/// number of triangles. False, with count 0, when qhull gives up (too few or
/// degenerate points); its memory is freed and qhull prints its reason on
/// standard error.
bool qHull(double* points, int n, int*& indices, int& count);

/// The hull of n points of the given dimension with qhull's default options:
/// the vertex ids of every facet go to `indices` (the caller makes it large
/// enough; 4n + 8 entries in the plane). Returns, and sets `count` to, the
/// number of ids divided by the dimension; -1, with count 0, when qhull
/// gives up.
int qHull(double* points, int n, int dimension, int*& indices, int& count);

/// Convex hulls of point sets, handed back as the facets of a mesh, as
/// on-hull flags or as the hull points. Every hull runs on its own re-entrant
/// qhull state, so hulls on different threads do not meet; one OxConvexHull
/// (it reuses its buffers) serves one thread at a time.
class OxConvexHull {
public:
  OxConvexHull() = default;
  OxConvexHull(OxConvexHull const&) = delete;
  OxConvexHull& operator=(OxConvexHull const&) = delete;
  virtual ~OxConvexHull();

  /// One flag per point: true for a hull vertex. False when the hull fails
  /// or names an id outside the points (the flags set so far remain).
  virtual bool computeConvexHull(OxXmlVectorVector const& points, std::vector<bool>& onHull) const;
  /// The hull vertices in input order; false, `hullPoints` unchanged, when
  /// the flags cannot be found.
  virtual bool computeConvexHull(OxXmlVectorVector const& points, OxXmlVectorVector& hullPoints) const;
  /// The faces of a first polytope: entry j gets the ids (a, b, c) of qhull
  /// facet j, in qhull's order; the list is resized to the facet count and
  /// the other members of entries already there are kept. With `onHull`
  /// the flags are filled as by the flag overload. False when the hull fails
  /// (the list is then left as it was).
  virtual bool computeConvexHull(std::vector<OxVector> const& points, std::vector<OxGJKTriangle>& triangles,
                                 std::vector<bool>* onHull) const;
  /// The hull triangles as polygons, each with the point ids (c, b, a) of the
  /// qhull facet (a, b, c), so that they turn the other way round. False
  /// when the hull fails.
  virtual bool computeConvexHull(OxXmlVectorVector const& points, OxXmlVectorType<OxPolygon>& polygons) const;
  /// The hull triangles as index triangles (c, b, a) of each qhull facet
  /// (a, b, c), turned like the polygons; false when the hull fails.
  virtual bool computeConvexHull(OxXmlVectorVector const& points,
                                 OxXmlVectorType<OxTriangle>& triangles) const;
  /// The hull vertices of n planar points (x, y after each other), in
  /// increasing order of their index; false when the hull fails.
  virtual bool compute2DConvexHull(double const* points, unsigned int const& n,
                                   std::vector<unsigned int>& hullIndices) const;

  /// Hulls of eighteen sample points, through qHull and through this object,
  /// and of five planar points; stops with false at the first check that
  /// fails.
  virtual bool selfTest() const;

  /// Capacities of the reused buffers, in entries.
  unsigned int pointBufferCapacity() const { return m_PointCapacity; }
  unsigned int indexBufferCapacity() const { return m_IndexCapacity; }

private:
  /// Copies the points into the point buffer and runs the triangulated hull;
  /// false when the set is too large for qhull's int ids or the hull fails.
  bool hullTriangles(OxXmlVectorVector const& points, int& count) const;
  bool hullTriangles(std::vector<OxVector> const& points, int& count) const;
  /// Copies n points through `at` into the point buffer and runs the hull.
  template <class PointAt>
  bool hullOf(unsigned int n, PointAt const& at, int& count) const;
  /// False when a facet id of the last hull lies outside [0, n).
  bool idsInRange(int count, unsigned int n) const;
  void reservePoints(unsigned int entries) const;
  void reserveIndices(unsigned int entries) const;

  mutable int* m_pIndices = nullptr;
  mutable unsigned int m_IndexCapacity = 0;
  mutable double* m_pPoints = nullptr;
  mutable unsigned int m_PointCapacity = 0;
  mutable std::vector<bool> m_PlanarHullFlags;
};

#endif
