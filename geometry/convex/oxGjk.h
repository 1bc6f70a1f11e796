#ifndef OX_GEOMETRY_OXGJK_H
#define OX_GEOMETRY_OXGJK_H

#include <string>
#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/convex/oxGjkTriangle.h"

class OxCoordinateSystemTransformation;
class OxShape;

/// What the GJK engine needs of a convex shape: its support point, the point
/// of the shape farthest along a direction. Direction and result are in the
/// shape's own frame; the direction need not be unit length and may be zero.
class OxGJKSupport {
public:
  virtual ~OxGJKSupport() = default;
  virtual OxVector computeSupportPoint(OxVector const& direction) const = 0;
};

/// Distance of two convex shapes known through their support points, by the
/// Gilbert-Johnson-Keerthi iteration on the Minkowski difference A - B with
/// Johnson's sub-algorithm on a simplex of at most four slots (a slot set is
/// a four-bit mask), and the penetration of touching or overlapping shapes by
/// an expanding polytope.
///
/// Frames: a placement maps a point p of its shape's frame to R p + t in the
/// common frame. The closest vector v, the Minkowski points and the proximity
/// vector are in the common frame (v = witness A - witness B, placed); the
/// witness points come back each in its own shape's frame.
///
/// Sign: a gap above the tolerance is returned as |v|; a gap at or below it
/// as exactly 0 without penetration, and as minus the penetration depth when
/// the penetration is asked for and succeeds.
///
/// An iteration works in fixed-size members only; the polytope lists are
/// reserved once (500 faces and points), and a point's list of triangles when
/// it first takes one, and all are reused: a query allocates only for points
/// beyond those that the engine's earlier polytopes reached.
class OxGJK {
public:
  OxGJK();
  /// Copies everything but the warm-start cache and the polytope scratch.
  OxGJK(OxGJK const& other);
  virtual ~OxGJK();
  /// Copies what equality compares; the target's cache and scratch stay.
  OxGJK& operator=(OxGJK const& other);

  /// Masks, tolerance, tables, point arrays, iteration limit and the
  /// polytope; exact.
  virtual bool operator==(OxGJK const& other) const;
  bool operator!=(OxGJK const& other) const { return !(*this == other); }

  /// The distance of shape a placed by xfA and shape b placed by xfB (see
  /// the class comment for frames and sign). `proximity`, when not null and
  /// not zero, is the closest vector of the previous query of the pair (the
  /// warm start), and receives this query's closest (or penetration) vector.
  ///
  /// A loop stopped early by a degenerate simplex (no sub-simplex holds the
  /// closest point) or by a distance that grows by rounding answers when
  /// its two bounds have met within 1e-6 (relative above a distance of 1):
  /// the distance its simplex attains and the separation its support planes
  /// prove (lowerBound()). Short of that, a degenerate simplex goes on from
  /// the nearest of its sub-simplices with positive weights; where none is
  /// nearer, bounds within 1e-5 of the length of the simplex points (the
  /// sub-algorithm's rounding) answer too. Returns false, with the last
  /// estimate in the outputs, when they have not, at the iteration limit,
  /// when a support point is not finite, or when an asked-for penetration
  /// fails on shapes not proven apart; the distance is then the non-negative
  /// estimate of the loop, attained by its simplex (an upper bound). Shapes
  /// proven apart but within the tolerance touch: 0, whatever the polytope.
  virtual bool distance(OxGJKSupport const& a, OxGJKSupport const& b,
                        OxCoordinateSystemTransformation const& xfA,
                        OxCoordinateSystemTransformation const& xfB, bool computePenetration,
                        OxVector& witnessA, OxVector& witnessB, double& distance, OxVector* proximity);
  /// The same for two shapes, through their computeSupportPoint.
  bool distance(OxShape const& a, OxShape const& b, OxCoordinateSystemTransformation const& xfA,
                OxCoordinateSystemTransformation const& xfB, bool computePenetration, OxVector& witnessA,
                OxVector& witnessB, double& distance, OxVector* proximity);
  /// Times the simplex step's small solves, then checks distances and
  /// penetrations of boxes, spheres and polytopes with known answers on
  /// engines of its own (timed loops of the same queries, two sweeps into
  /// contact); prints progress lines on standard output, the timers through
  /// the message sink and one line per failing sweep step. True when every
  /// check holds. This engine is not used.
  virtual bool selfTest() const;
  /// Relative stopping tolerance and contact threshold (1e-8).
  virtual double const& tolerance() const;
  virtual void setTolerance(double tolerance);
  /// Limit of the distance loop and of the polytope expansion (120).
  virtual void setMaxIterations(unsigned int limit);
  virtual unsigned int maxIterations() const;

  virtual void updateDotProduct();
  virtual void updateSubDeterminants();
  virtual bool repeatPoint(OxVector const& w) const;
  virtual bool closestInUnion(OxVector& v);
  virtual bool minConvex(int mask) const;
  /// Witness points of the mask's weighted slots, each in its shape's frame;
  /// an empty mask gives zero vectors.
  virtual void pointsInLocal(int mask, OxVector& a, OxVector& b) const;
  virtual void closestPoint(unsigned int mask, OxVector& v) const;
  virtual bool vectorToEdge(int i, int j, OxVector& point) const;
  virtual bool splitEdge(OxGJKSupport const& a, OxGJKSupport const& b,
                         OxCoordinateSystemTransformation const& xfA,
                         OxCoordinateSystemTransformation const& xfB, int triangle, int edge);
  /// Fills the face's nearest point, squared distance and weights; true.
  virtual bool distanceToTriangle(OxGJKTriangle& triangle);
  /// Penetration vector (common frame) and witnesses (each in its shape's
  /// frame) from the simplex the distance loop left; false leaves the
  /// outputs as they were.
  virtual bool penetration(OxGJKSupport const& a, OxGJKSupport const& b,
                           OxCoordinateSystemTransformation const& xfA,
                           OxCoordinateSystemTransformation const& xfB, OxVector& witnessA,
                           OxVector& witnessB, OxVector& penetrationVector);
  virtual bool edgeSharedBy(int triangle, int edge, int& other, int& otherEdge) const;
  virtual bool splitTriangle(OxGJKSupport const& a, OxGJKSupport const& b,
                             OxCoordinateSystemTransformation const& xfA,
                             OxCoordinateSystemTransformation const& xfB, int triangle,
                             OxVector const& direction, double minHeight, bool skipProgressCheck);
  /// Clears the masks and both tables; the point arrays keep their values.
  virtual void reset();
  virtual void resetPenetration();
  virtual void debugInverse(int mask);
  virtual void saveCache() const;
  /// Refused (false, nothing changes) when no save came first in this query.
  virtual bool restoreFromCache();
  /// Writes the polytope; does nothing when the file cannot be opened.
  virtual void dump(std::string const& fileName) const;
  /// Writes the four simplex points; does nothing when the file cannot be
  /// opened.
  virtual void dumpSimplex(std::string const& fileName) const;
  /// Distance from the origin to the triangle (or, with planeOnly, to its
  /// plane).
  virtual double distanceToTriangle(OxVector const& p0, OxVector const& p1, OxVector const& p2,
                                    bool planeOnly) const;
  virtual bool assignNeighborTrisVec();

  // Read access for the callers that inspect a finished query.
  /// The separation the last query proved: no point of the two shapes is
  /// nearer than this (0 when no support plane separated them). It holds
  /// for a failed query too, so that a collision test can still decide.
  double lowerBound() const { return m_lowerBound; }
  unsigned int simplexMask() const { return m_simplexMask; }
  OxVector const& simplexPoint(unsigned int slot) const { return m_simplexPoints[slot & 3]; }
  std::vector<OxGJKTriangle> const& triangles() const { return m_triangles; }
  std::vector<OxVector> const& polytopePoints() const { return m_polytopePoints; }

  /// Internal form of a placement: rotation matrix rows and translation.
  struct Placement {
    double r[9];
    OxVector t;
    bool rotates;
    void set(OxCoordinateSystemTransformation const& xf);
    OxVector apply(OxVector const& p) const;
    /// R-transposed d: a common-frame direction in the shape's frame.
    OxVector toLocal(OxVector const& d) const;
  };

protected:
  /// Whether the bounds of a loop that stopped early have met.
  bool withinBounds(double upper, double lower) const;
  /// The same, or within the rounding that the size of the simplex points
  /// explains.
  bool withinRounding(double upper, double lower) const;
  /// After a degenerate simplex: the nearest of the union's sub-simplices
  /// that hold the newest point with positive weights, when it is nearer than
  /// upper (it becomes the simplex, v its closest vector).
  bool nearerInUnion(OxVector& v, double upper);
  /// Minkowski support point for d: the support of a for d and of b for -d.
  void minkowskiSupport(OxGJKSupport const& a, OxGJKSupport const& b, OxVector const& d, OxVector& sa,
                        OxVector& sb, OxVector& w) const;
  /// Appends a point to the three polytope lists; inline, as the expansion
  /// adds one at every split.
  void addPolytopePoint(OxVector const& sa, OxVector const& sb, OxVector const& w) {
    m_polytopePoints.push_back(w);
    m_polytopeSupportA.push_back(sa);
    m_polytopeSupportB.push_back(sb);
  }
  /// The triangle list of a polytope point, given room for 16 triangles
  /// when it takes its first; one that outgrows them keeps its larger room.
  std::vector<unsigned int>& trianglesOf(unsigned int point) {
    std::vector<unsigned int>& list = m_vertexTriangles[point];
    if (list.capacity() == 0) list.reserve(16);
    return list;
  }
  void answerFromTriangle(OxGJKTriangle const& t, OxVector& witnessA, OxVector& witnessB,
                          OxVector& penetrationVector) const;
  /// Weights of the 3 x 3 system of three points against (1, 0, 0).
  void triangleWeights(OxVector const& p0, OxVector const& p1, OxVector const& p2, double w[3]) const;

  OxVector m_supportPointsA[4];
  OxVector m_supportPointsB[4];
  OxVector m_simplexPoints[4];
  unsigned int m_simplexMask;
  unsigned int m_newestSlot;
  unsigned int m_newestMask;
  unsigned int m_unionMask;
  double m_subDeterminants[16][4];
  double m_dotProducts[4][4];
  double m_tolerance;
  unsigned int m_maxIterations;

  // Warm-start cache of one query; written by the const saveCache.
  mutable OxVector m_cacheSupportA[4];
  mutable OxVector m_cacheSupportB[4];
  mutable OxVector m_cacheSimplex[4];
  mutable unsigned int m_cacheMasks[4];
  mutable bool m_cacheValid;

  // Placements of the running query.
  Placement m_placeA;
  Placement m_placeB;

  // Polytope of the penetration.
  std::vector<OxGJKTriangle> m_triangles;
  std::vector<OxVector> m_polytopePoints;
  std::vector<OxVector> m_polytopeSupportA;
  std::vector<OxVector> m_polytopeSupportB;
  std::vector<std::vector<unsigned int> > m_vertexTriangles;
  unsigned int m_vertexCount;
  unsigned int m_triangleReserve;
  unsigned int m_pointReserve;
  OxGJKTriangle m_scratchTriangle;
  // Set by splitEdge: false when its new support point brought no progress
  // and the polytope stayed as it was.
  bool m_edgeSplitChanged = false;
  // Not compared or copied: a result of the last query.
  double m_lowerBound = 0.0;
  // The placements a running distance query has set its members from, so
  // that its penetration does not set them again; null outside a query.
  OxCoordinateSystemTransformation const* m_placedA = nullptr;
  OxCoordinateSystemTransformation const* m_placedB = nullptr;
};

#endif
