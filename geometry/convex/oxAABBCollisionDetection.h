#ifndef OX_GEOMETRY_OXAABBCOLLISIONDETECTION_H
#define OX_GEOMETRY_OXAABBCOLLISIONDETECTION_H

#include "foundCore/oxVector.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlPairType.h"

class OxBasePhysicalExtent;
class OxShape;

/// The mesh-proximity engine: tracks the nearest feature (vertex, line or
/// facet) of a mesh B to the tool-tip vertex of a mesh A from query to query,
/// walking one step through B's neighbour tables per call, and gives the
/// signed distance of the tip (negative inside, from the outward normal of
/// the nearest feature). A full scan of the vertices runs only on the first
/// query, after a reset, or when the remembered feature does not exist in
/// the mesh (a stored pair or closest type that names nothing).
///
/// Every point is in the frame of the mesh being queried. Not an XML object;
/// copies carry every field. Used by one thread at a time.
class OxAABBCollisionDetection {
public:
  using Pair = OxXmlPairType<OxXmlBasicType<unsigned int>, OxXmlBasicType<unsigned int>>;
  using ClosestType = OxShapeProximityData::OxClosestType;
  /// The closest type of a feature not yet known.
  static constexpr ClosestType OxClosestUnknown = static_cast<ClosestType>(3);
  static constexpr unsigned int m_TheNoIndex = 0xFFFFFFFFu;

  OxAABBCollisionDetection();
  OxAABBCollisionDetection(OxAABBCollisionDetection const& other);
  OxAABBCollisionDetection& operator=(OxAABBCollisionDetection const& other);
  virtual ~OxAABBCollisionDetection();
  /// Every field equal, vectors and the distance exactly.
  virtual bool operator==(OxAABBCollisionDetection const& other) const;

  virtual void setFirstCollisionCheck(bool const& v) { m_FirstCollisionCheck = v; }
  virtual bool const& firstCollisionCheck() const { return m_FirstCollisionCheck; }
  virtual void setAABBCollisionStatus(bool const& v) { m_CollisionStatus = v; }
  virtual bool const& aabbCollisionStatus() const { return m_CollisionStatus; }
  virtual void setNearestObjectPair(Pair const& v) { m_NearestObjectPair = v; }
  virtual Pair const& nearestObjectPair() const { return m_NearestObjectPair; }
  virtual void setPrevCoordSysTransform(OxCoordinateSystemTransformation const& v) { m_PrevPlacement = v; }
  virtual OxCoordinateSystemTransformation const& prevCoordSysTransform() const { return m_PrevPlacement; }
  virtual void setNearestPointInB(OxVector const& v) { m_NearestPointInB = v; }
  virtual OxVector const& nearestPointInB() const { return m_NearestPointInB; }
  virtual void setCurrToolPosition(OxVector const& v) { m_CurrToolPosition = v; }
  virtual OxVector const& currToolPosition() const { return m_CurrToolPosition; }
  virtual void setPrevToolPosition(OxVector const& v) { m_PrevToolPosition = v; }
  virtual OxVector const& prevToolPosition() const { return m_PrevToolPosition; }
  virtual void setCanBeProjectedOnTri(bool const& v) { m_CanBeProjectedOnTri = v; }
  virtual bool const& canBeProjectedOnTri() const { return m_CanBeProjectedOnTri; }
  virtual void setCanBeProjectedOnLine(bool const& v) { m_CanBeProjectedOnLine = v; }
  virtual bool const& canBeProjectedOnLine() const { return m_CanBeProjectedOnLine; }
  virtual OxVector const& pivotPosition() const { return m_PivotPosition; }
  virtual void setPivotPosition(OxVector const& v) { m_PivotPosition = v; }
  virtual OxVector const& collisionPt() const { return m_CollisionPt; }
  virtual void setCollisionPt(OxVector const& v) { m_CollisionPt = v; }
  virtual OxVector const& previousCollisionPt() const { return m_PreviousCollisionPt; }
  virtual void setPreviousCollisionPt(OxVector const& v) { m_PreviousCollisionPt = v; }
  virtual double const& collisionDistance() const { return m_CollisionDistance; }
  virtual void setCollisionDistance(double const& v) { m_CollisionDistance = v; }
  virtual bool const& isTooFarAway() const { return m_TooFarAway; }
  virtual void setIsTooFarAway(bool const& v) { m_TooFarAway = v; }

  /// Previous placement identity, pair (all ones, all ones), status false,
  /// first check true, previous collision point zero.
  virtual void reset();
  /// The vertex of the shape's mesh nearest to this engine's nearest point on
  /// the feature of the data's second closest type; all ones for an unknown
  /// feature or a shape without mesh.
  virtual unsigned int nearPointID(OxShape const& shape, OxShapeProximityData const& data) const;
  /// The signed distance of A's tool-tip vertex from B's mesh; xf places B
  /// in A's frame. On entry the closest type, pair and status of the previous
  /// query, on exit the new ones; tip in A's frame, nearest point in B's.
  /// False, with a message, when A has no mesh, no tip or a tip index beyond
  /// its vertices, or B has no mesh.
  virtual bool distance(OxShape const& a, OxShape const& b, OxCoordinateSystemTransformation const& xf,
                        OxCoordinateSystemTransformation& previous, OxVector& tip, ClosestType& closestType,
                        Pair& pair, bool& inside, double& distance, OxVector& nearestPoint);
  /// Runs nearest-feature and crossing queries on this engine against a box
  /// mesh and an open mesh; true when each gives its known answer. The
  /// engine keeps the state the queries leave.
  virtual bool selfTest();
  /// One walk step from the remembered feature, or the full vertex scan for
  /// an unknown one (also for a type or pair that names nothing in the mesh).
  virtual void findNearestPointAndDistanceFromTool(OxVector const& tool, OxBasePhysicalExtent const& mesh,
                                                   ClosestType& closestType, Pair& pair, double& distance,
                                                   OxVector& nearestPoint);
  /// Whether the tool may be inside the mesh, with the nearest point on the
  /// current feature refreshed.
  virtual bool pointIntersectPolyhedron(OxBasePhysicalExtent const& mesh, OxVector const& previousTool,
                                        OxVector const& tool, ClosestType& closestType, Pair& pair,
                                        bool& inside, OxVector& nearestPoint);
  virtual void pointClosestTypeCase(OxBasePhysicalExtent const& mesh, OxVector const& tool, Pair& pair,
                                    ClosestType& closestType, double& distance, OxVector& nearestPoint);
  virtual void lineClosestTypeCase(OxBasePhysicalExtent const& mesh, OxVector const& tool, Pair& pair,
                                   ClosestType& closestType, double& distance, OxVector& nearestPoint);
  virtual void facetClosestTypeCase(OxBasePhysicalExtent const& mesh, OxVector const& tool, Pair& pair,
                                    ClosestType& closestType, double& distance, OxVector& nearestPoint);
  /// The vertex of the feature nearest to the point; unchanged for an
  /// unknown feature.
  virtual void findClosestVertex(OxBasePhysicalExtent const& mesh, ClosestType const& closestType,
                                 Pair const& pair, OxVector const& point, unsigned int& index) const;
  /// Within the triangle (a, b, c) of unit normal n, by the signs of the
  /// three edge products (|s| <= 1e-9 counts as on the edge line).
  virtual bool pointIsWithinTriangle(OxVector const& p, OxVector const& a, OxVector const& b,
                                     OxVector const& c, OxVector const& n) const;
  /// The edge e0-e1 crosses the plane n.x + d = 0 inside the triangle; q the
  /// crossing.
  virtual bool edgeIntersectsWithTriangle(OxVector const& e0, OxVector const& e1, OxVector const& a,
                                          OxVector const& b, OxVector const& c, OxVector const& n,
                                          double const& d, OxVector& q) const;
  /// Distance from p to the segment a-b, q the nearest point; sets the
  /// projected-on-line flag when q lies strictly inside.
  virtual double distanceBetweenPointAndLine(OxVector const& p, OxVector const& a, OxVector const& b,
                                             OxVector& q);
  /// Distance from p to the triangle (a, b, c) of unit normal n, q the
  /// nearest point; sets the projected-on-triangle flag when the projection
  /// falls inside.
  virtual double distanceBetweenPointAndPolygon(OxVector const& p, OxVector const& a, OxVector const& b,
                                                OxVector const& c, OxVector const& n, OxVector& q);

private:
  /// Whether the feature named by (type, pair) exists in the mesh with the
  /// tables the walk reads.
  static bool featureExists(OxBasePhysicalExtent const& mesh, ClosestType type, Pair const& pair);
  /// The full vertex scan: nearest vertex, closest type 0.
  static void scanVertices(OxBasePhysicalExtent const& mesh, OxVector const& tool, ClosestType& closestType,
                           Pair& pair, double& distance, OxVector& nearestPoint);
  /// The three corners of facet (g, f) and its normal; false when any is
  /// missing.
  static bool facetCorners(OxBasePhysicalExtent const& mesh, unsigned g, unsigned f, OxVector const*& a,
                           OxVector const*& b, OxVector const*& c, OxVector const*& n);

  bool m_FirstCollisionCheck;
  Pair m_NearestObjectPair;
  OxCoordinateSystemTransformation m_PrevPlacement;
  bool m_CollisionStatus;
  OxVector m_NearestPointInB;
  OxVector m_CurrToolPosition;
  OxVector m_PrevToolPosition;
  bool m_CanBeProjectedOnTri;
  bool m_CanBeProjectedOnLine;
  OxVector m_PivotPosition;
  OxVector m_CollisionPt;
  OxVector m_PreviousCollisionPt;
  double m_CollisionDistance;
  bool m_TooFarAway;
};

#endif
