/*
 * Implements a mesh whose facets are polygons held in groups, each group under a surface key.
 * Polygons handed to a setter are grouped by key, checked for too few corners or indices beyond
 * the vertices, and then used to rebuild the vertex-to-facet table, the corner rings and, where
 * needed, the normals. The polygon setters do the check and the rebuilding in one walk when they
 * can, and otherwise in separate steps. Polygons find their coordinates through a pointer to the
 * mesh's own vertex list, so records brought in from elsewhere need that pointer set. Distance,
 * intersection and neighbour queries read these groups and tables and rely on their being current.
 */
#include "geometry/meshes/oxPolyPhysicalExtent.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxConvexHull.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxFacetCorners.h"
#include "geometry/meshes/oxFacetGroupQueries.h"
#include "geometry/meshes/oxMeshSelfTestChecks.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSystemShapeProximityState.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

// Gives getPolygon() something to refer to when there is no facet to return. It is static, so the
// reference stays good after the call.
OxPolygon const& emptyPolygon() {
  static OxPolygon const polygon;
  return polygon;
}

}  // namespace

OxToken const& OxPolyPhysicalExtent::classToken() { return OxGeom::OxPolygonPhysicalExtentToken; }

OxPolyPhysicalExtent::OxPolyPhysicalExtent() = default;

// Default construction comes first so that copying goes through operator= alone, and the table
// set-up is written in one place.
OxPolyPhysicalExtent::OxPolyPhysicalExtent(OxPolyPhysicalExtent const& other) : OxPolyPhysicalExtent() {
  *this = other;
}

OxPolyPhysicalExtent::~OxPolyPhysicalExtent() = default;

OxPolyPhysicalExtent::OxPolyPhysicalExtent(OxPolyPhysicalExtent&& other) : OxPolyPhysicalExtent() {
  *this = std::move(other);
}

OxPolyPhysicalExtent& OxPolyPhysicalExtent::operator=(OxPolyPhysicalExtent const& other) {
  if (this == &other) return *this;
  OxBasePhysicalExtent::operator=(other);
  m_SurfKeyPolyVecPairVector = other.m_SurfKeyPolyVecPairVector;
  // Comes last because the tables describe vertices and facets together, and both are in place
  // only now.
  initCopiedTables();
  return *this;
}

OxPolyPhysicalExtent& OxPolyPhysicalExtent::operator=(OxPolyPhysicalExtent&& other) {
  if (this == &other) return *this;
  OxBasePhysicalExtent::operator=(std::move(other));
  // The cast assigns only the OxXmlObject part of the group vector. The groups themselves are
  // moved with the container in the next statement, so no polygon is copied.
  static_cast<OxXmlObject&>(m_SurfKeyPolyVecPairVector) = other.m_SurfKeyPolyVecPairVector;
  m_SurfKeyPolyVecPairVector.vectorContainer() =
      std::move(other.m_SurfKeyPolyVecPairVector.vectorContainer());
  // A moved-from standard vector holds valid but unspecified content; clearing it gives the source
  // a definite, empty facet list.
  other.m_SurfKeyPolyVecPairVector.clear();
  initCopiedTables();
  return *this;
}

bool OxPolyPhysicalExtent::operator==(OxPolyPhysicalExtent const& other) const {
  return OxBasePhysicalExtent::operator==(other) &&
         m_SurfKeyPolyVecPairVector == other.m_SurfKeyPolyVecPairVector;
}

OxXmlObject* OxPolyPhysicalExtent::clone() const { return new OxPolyPhysicalExtent(*this); }

OxXmlObject* OxPolyPhysicalExtent::newObject() const { return new OxPolyPhysicalExtent(); }

// The exact type test keeps an object of a derived class from comparing equal through its base
// part, and it is what makes the static_cast valid.
bool OxPolyPhysicalExtent::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(OxPolyPhysicalExtent) &&
         *this == *static_cast<OxPolyPhysicalExtent const*>(other);
}

// Each step puts its own check before "&& result", so an earlier failure does not keep later
// checks from running. The one early return is for a box without a polygon mesh, where the segment
// hits have nothing to run on.
bool OxPolyPhysicalExtent::selfTest() const {
  using OxXml::withinTolerance;
  // One triangle of a "metal" surface with two bounding volumes. Reading the
  // volumes goes through the container, so the mesh and its read target sit
  // in one each (containers are not compared, only that there is one).
  OxShapeContainer writtenIn;
  OxShapeContainer readIn;
  OxPolyPhysicalExtent a;
  OxXmlVectorVector points;
  points.pushBack(OxVector(1, 2, 3));
  points.pushBack(OxVector(1, 3, 3));
  points.pushBack(OxVector(1, 2, 4));
  a.setPoints(points);
  a.setSurfaces(metalSurfaces());
  KeyedPolygonVector triangle(1);
  for (unsigned int i = 0; i < 3; ++i) triangle[0].addPointIndex(i);
  triangle[0].setSurfaceKey("metal");
  a.setPolygons(triangle);
  a.setIsConvex(true);
  a.setContainer(&writtenIn);
  a.addBoundingVolume(OxCapsuleType);
  a.addBoundingVolume(OxSphereType);
  bool result =
      OxXml::roundTripSelfTest(a, "OxPolyPhysicalExtent.xml", classToken(), OxXml::OxRoundTripChecks::Full,
                               [&readIn](OxPolyPhysicalExtent& fresh) { fresh.setContainer(&readIn); });

  result = OxMeshSelfTestChecks::transformsAlike(a) && result;
  // Merging with a translated copy doubles vertices, normals and texture
  // points and keeps the one common surface once; merging into an empty
  // mesh copies the other.
  OxPolyPhysicalExtent b = OxMeshSelfTestChecks::mergedWithShiftedCopy(a);
  // The mesh a has one facet and was given no normals, so one was computed for it. The merge
  // appends the copy's, which makes 1 + 1 = 2 normals in b.
  result = OxMeshSelfTestChecks::mergeDoublesTheLists(a, b) &&
           b.normals().size() == 2 * a.totalNumberOfFacets() && result;
  OxPolyPhysicalExtent f;
  f.mergeWith(b);
  result = f == b && result;
  result = OxMeshSelfTestChecks::leftRotationHolds() && result;
  OxPolyPhysicalExtent e = b;
  e.optimizeForRendering();
  result = b == e && result;
  result = OxMeshSelfTestChecks::planeThroughTheFirstVertices(a) && result;
  result = OxMeshSelfTestChecks::sampleSphereMeshContainsItsInside() && result;

  // The convex distance between the lower-fidelity volumes of the link-1
  // meshes of the two sample manipulators in the sample state.
  {
    OxStatedSystem const stated = OxStatedSystem::testObject();
    OxManipulatorSystem::ManipulatorVector const& arms = stated.system().manipulators();
    OxPolyPhysicalExtent const* meshes[2] = {nullptr, nullptr};
    OxManipulatorLink const* links[2] = {nullptr, nullptr};
    for (unsigned int m = 0; m < 2 && m < arms.size(); ++m) {
      links[m] = arms[m].linkByIndex(1);
      if (links[m]) meshes[m] = dynamic_cast<OxPolyPhysicalExtent const*>(links[m]->shapeByIndex(0));
    }
    bool found = false;
    if (meshes[0] && meshes[1]) {
      OxPolyPhysicalExtent first = *meshes[0];
      OxPolyPhysicalExtent second = *meshes[1];
      OxManipulatorActivePositionState positions[2];
      for (unsigned int m = 0; m < 2; ++m) positions[m].setPositionState(stated.state().positionStates()[m]);
      OxCoordinateSystemTransformation const x0 = links[0]->primaryFrameInSystem(positions[0]);
      OxCoordinateSystemTransformation const x1 = links[1]->primaryFrameInSystem(positions[1]);
      // The pose of the second link seen from the first: x1 leads from the second link to the
      // system, and the inverse of x0 from the system into the first link's frame.
      OxCoordinateSystemTransformation const xf = x0.inverse() * x1;
      OxSystemActiveState active = OxSystemActiveState::testObject();
      OxSystemShapeProximityState& state = active.shapeProximityState();
      state.resizeDatabaseToSystem(stated.system());
      OxShapeStateCacheKey k1(0, 1, 0);
      OxShapeStateCacheKey k2(1, 1, 0);
      double d = 0.0;
      first.gjkDistanceQuery(second, k1, k2, xf, true, state, d);
      OxShape const* coarse1 = first.lowerFidelityRepresentation();
      OxShape const* coarse2 = second.lowerFidelityRepresentation();
      if (coarse1 && coarse2) {
        // The keys were made for shape 0 of each link. The coarse shapes have their own database
        // indices, and the keys must carry these before the state is asked about the coarse pair.
        k1.setShapeID(coarse1->proximityDatabaseIndex());
        k2.setShapeID(coarse2->proximityDatabaseIndex());
        if (!state.isInitialized()) state.resizeDatabaseToSystem(stated.system());
        // The two bounds accept d from 1.8274 to 1.8276.
        found = coarse1->gjkDistanceQuery(*coarse2, k1, k2, xf, true, state, d) && d <= 1.8276 &&
                1.8275 <= d + 1e-4;
      }
      // Left for the mesh of this test to carry, as a mesh of a link does.
      a.setCapsuleBoundingVolume(OxCapsule::testObject());
    }
    result = found && result;
  }

  // The hull of a tetrahedron's corners and an inner point.
  OxPolyPhysicalExtent hull;
  hull.convexHull(OxMeshSelfTestChecks::tetrahedronCornersAndInnerPoint());
  // The hull of four corners has four faces. The inner point adds none, so any other count means
  // that it was taken for a corner or that a face was lost.
  result = hull.isConvex() && hull.surfKeyPolyVecPairVector().size() > 0 &&
           hull.surfKeyPolyVecPairVector()[0].second().size() == 4 && result;

  // Polygons grouped by surface key in the order the keys first appear.
  // Each is a real facet (a mesh refuses one with fewer than three corners).
  char const* const keys[12] = {"material 1", "material 0", "material 1", "material 2",
                                "material 2", "material 0", "material 0", "material 3",
                                "material 1", "material 2", "material 3", "material 0"};
  KeyedPolygonVector keyed(12);
  for (unsigned int i = 0; i < 12; ++i) {
    for (unsigned int j = 0; j < 3; ++j) keyed[i].addPointIndex(j);
    keyed[i].setSurfaceKey(keys[i]);
  }
  a.setPolygons(keyed);
  SurfKeyPolyVecPairVector const& grouped = a.surfKeyPolyVecPairVector();
  // The keys first appear in the order material 1, 0, 2, 3. Material 1 stands at places 0, 2 and
  // 8, material 0 at 1, 5, 6 and 11, material 2 at 3, 4 and 9, and material 3 at 7 and 10, which
  // gives 3, 4, 3 and 2.
  unsigned int const sizes[4] = {3, 4, 3, 2};
  bool groupsRight = grouped.size() == 4;
  for (unsigned int g = 0; g < 4 && groupsRight; ++g) groupsRight = grouped[g].second().size() == sizes[g];
  result = groupsRight && result;

  // The line and neighbour tables of a box's mesh: 12 edges and 6 diagonals,
  // and as many neighbouring vertices as lines at every vertex.
  OxBox const lined = OxBox::testObject();
  OxBasePhysicalExtent* linedMesh = lined.physicalExtent();
  result = linedMesh && linedMesh->findLineAndNeighbors() &&
           linedMesh->lineAndNeighborsVector().size() == 18 && result;
  OxBox const neighboured = OxBox::testObject();
  OxBasePhysicalExtent* neighbouredMesh = neighboured.physicalExtent();
  if (neighbouredMesh) {
    neighbouredMesh->findVertexNeighborLines();
    neighbouredMesh->findVertexNeighborVertices();
    IndexTable const& vertices = neighbouredMesh->vertexNeighborVerticesVector();
    IndexTable const& lines = neighbouredMesh->vertexNeighborLinesVector();
    for (unsigned int i = 0; i < vertices.size(); ++i)
      result = i < lines.size() && vertices[i].size() == lines[i].size() && result;
  } else {
    result = false;
  }

  // Segment hits on the mesh of the box from -1 to 1 on each axis: entering,
  // through, leaving, lying in a face, missing; then on the mesh turned by 45
  // degrees about x, whose edge reaches y = sqrt 2.
  OxBox z;
  z.setCenter(OxVector(0, 0, 0));
  z.setExtents(OxVector(1, 1, 1));
  OxXmlVectorVector axes;
  axes.pushBack(OxVector(1, 0, 0));
  axes.pushBack(OxVector(0, 1, 0));
  axes.pushBack(OxVector(0, 0, 1));
  z.setAxes(axes);
  OxPolyPhysicalExtent* box = dynamic_cast<OxPolyPhysicalExtent*>(z.physicalExtent());
  if (!box) return false;
  struct Row {
    OxVector p0, p1;
    bool hit;
    double distance;
  };
  // Distances run from the first endpoint. The fifth row lies in the plane x = 1 and leaves the
  // face at y = 1, two thirds along its length of 1.5, so 1.0 is expected. The fourth lies wholly
  // in the face y = 1 and is hit at its start.
  Row const rows[] = {
      {OxVector(0, 1.5, 0), OxVector(0, 0.5, 0), true, 0.5},
      {OxVector(-1.5, 0, 0), OxVector(1.5, 0, 0), true, 0.5},
      {OxVector(0.5, 0, 0), OxVector(1.5, 0, 0), true, 0.5},
      {OxVector(0, 1, 0.5), OxVector(0.5, 1, 0.5), true, 0.0},
      {OxVector(1, 0, 0.5), OxVector(1, 1.5, 0.5), true, 1.0},
      {OxVector(0, 1.1, 0), OxVector(0, 2, 0), false, 0.0},
  };
  OxLineSegment segment(rows[0].p0, rows[0].p1);
  OxShapePointEvent hit;
  auto hits = [&](OxVector const& p0, OxVector const& p1, bool expected, double distance) {
    segment.setEndpoints(p0, p1);
    // intersectLineSegment() keeps the nearer of an earlier hit and its own. Without this reset a
    // smaller distance from the previous row would survive into this one.
    hit.setIsImpacted(false);
    box->intersectLineSegment(segment, hit);
    if (!expected) return !hit.isImpacted();
    return hit.isImpacted() && withinTolerance(hit.distance(), distance, 1e-8);
  };
  for (Row const& r : rows) result = hits(r.p0, r.p1, r.hit, r.distance) && result;
  OxCoordinateSystemTransformation turn;
  turn.setToIdentity();
  OxOrientation quarter;
  quarter.setFrom123Euler(0.7853981633974483, 0, 0);
  turn.setOrientation(quarter);
  box->transformBy(turn);
  // The turned box has its edge at y = sqrt 2, about 1.4142. Coming down from y = 2 the segment
  // meets it after 2 - 1.4142 = 0.5858.
  return hits(OxVector(0, 2, 0), OxVector(0, 0.5, 0), true, 0.5857864376269049) && result;
}

bool OxPolyPhysicalExtent::xmlInit() { return OxBasePhysicalExtent::xmlInit(); }

bool OxPolyPhysicalExtent::read(OxXmlReader& reader) {
  // A refused document leaves the mesh as it was; a mesh its container made
  // for the document is deleted instead, and needs no copy to go back to.
  std::optional<OxPolyPhysicalExtent> before;
  if (!OxShapeContainer::readsMadeShape(container())) before.emplace(*this);
  bool const result = OxBasePhysicalExtent::read(reader);
  // Tested before the facets, tables and normals are dealt with below, so that none of that work
  // is done on coordinates that are not finite. The saved copy brings back the whole earlier mesh.
  if (!coordinatesAreFinite(reader)) {
    if (before) *this = *before;
    return false;
  }
  // Raster-map indices are checked only here, where facets and raster-map points have both been
  // read. The setters leave them alone because they may run before setRasterMapPoints(), as in
  // testObject(). A bad facet is dropped and makes the result false, but the rest of the mesh is
  // kept.
  bool const facetsGood = refuseBadFacets(true);
  // Dropping facets renumbers those behind them, so tables from before the read must not be taken
  // as current when init() runs.
  resetNeighborFlags();
  init();
  // The marks belong to the vertices held before the read, whose number may differ from the new
  // one.
  m_VisitedMarks.clear();
  m_DeformedMarks.clear();
  return result && facetsGood;
}

bool OxPolyPhysicalExtent::write(OxXmlWriter& writer) const { return OxBasePhysicalExtent::write(writer); }

void OxPolyPhysicalExtent::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxPolyPhysicalExtent));
  OxBasePhysicalExtent::registerComponents();
  registerComponent(OxGeom::OxSurfaceKeyPolygonVectorPairVectorToken, &m_SurfKeyPolyVecPairVector);
}

OxToken OxPolyPhysicalExtent::token() const { return classToken(); }

// Removes facets with fewer than three corners or with a point index beyond the vertices and, when
// checkRasterMap is set, those with a raster-map index beyond its list. A facet is reported once,
// for the first fault found, under its number before the removal. The others keep their order but
// move up, so tables holding facet numbers must be rebuilt afterwards. Returns false if anything
// was removed.
bool OxPolyPhysicalExtent::refuseBadFacets(bool checkRasterMap) {
  unsigned const n = m_Points.size();
  unsigned const rasterPoints = m_RasterMapPoints.size();
  bool good = true;
  for (unsigned g = 0; g < m_SurfKeyPolyVecPairVector.size(); ++g) {
    std::vector<OxPolygon>& polygons = m_SurfKeyPolyVecPairVector[g].second().vectorContainer();
    std::vector<OxPolygon> kept;
    bool groupGood = true;
    for (unsigned f = 0; f < polygons.size(); ++f) {
      OxPolygon const& polygon = polygons[f];
      // Plain OxPolygon records: the qualified calls are the ones a virtual
      // call would reach, without the look-up for every corner.
      unsigned const corners = polygon.OxPolygon::numPoints();
      bool bad = false;
      if (corners < 3) {
        Ox::Print::instance().write(
            4,
            "OxPolyPhysicalExtent: facet %u of group %u refused: %u corners, expected at "
            "least 3.\n",
            f, g, corners);
        bad = true;
      }
      for (unsigned k = 0; !bad && k < corners; ++k)
        if (polygon.OxPolygon::pointIndex(k) >= n) {
          Ox::Print::instance().write(4,
                                      "OxPolyPhysicalExtent: facet %u of group %u refused: point index %u, "
                                      "the mesh has %u vertices.\n",
                                      f, g, polygon.pointIndex(k), n);
          bad = true;
        }
      for (unsigned k = 0; checkRasterMap && !bad && k < polygon.numRasterPoints(); ++k)
        if (polygon.rasterMapIndex(k) >= rasterPoints) {
          Ox::Print::instance().write(
              4,
              "OxPolyPhysicalExtent: facet %u of group %u refused: raster-map index %u, the "
              "mesh has %u raster-map points.\n",
              f, g, polygon.rasterMapIndex(k), rasterPoints);
          bad = true;
        }
      if (bad) {
        // Nothing is copied until the first bad facet turns up. With facets 0 to 4 and facet 2
        // bad, 0 and 1 are copied here, 2 is left out, and 3 and 4 are added as the loop reaches
        // them.
        if (groupGood) kept.assign(polygons.begin(), polygons.begin() + f);
        groupGood = false;
      } else if (!groupGood) {
        kept.push_back(polygon);
      }
    }
    if (!groupGood) {
      // Only after the loop, because the loop holds references into the list being replaced.
      polygons.swap(kept);
      good = false;
    }
  }
  return good;
}

double OxPolyPhysicalExtent::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                        OxShapeProximityDescriptor const& descriptor,
                                        OxSystemShapeProximityState& state) const {
  unsigned const otherType = other.type();
  // Type 1, which type() gives for this class, and type 2 go on to the mesh pair query. Any other
  // type gets a message and failedDistance(), which a caller must tell apart from a measured
  // distance.
  if (otherType != 1 && otherType != 2) {
    Ox::Print::instance().write(
        4, "OxPolyPhysicalExtent::distanceTO-->Check from shapeID (%d) to shapeID (%d) not supported\n",
        static_cast<int>(type()), static_cast<int>(otherType));
    return failedDistance();
  }
  return meshPairDistanceTo(other, xf, descriptor, state, "OxPolyPhysicalExtent");
}

double OxPolyPhysicalExtent::distanceTo(OxLineSegment const& segment) const {
  // Only the vertex list is handed over, so the facets play no part in the distance to a segment;
  // the overload for a point works the same way.
  return OxFacetGroupQueries::vertexDistance(m_Points, segment);
}

double OxPolyPhysicalExtent::distanceTo(OxVector const& point) const {
  return OxFacetGroupQueries::vertexDistance(m_Points, point);
}

// Wraps the corners in a temporary convex mesh of one facet and uses the mesh pair query. The
// identity transformation means that the corners must be given in this mesh's own frame. The
// callers pass three or four; with fewer than three, setPolygons() would refuse the facet.
double OxPolyPhysicalExtent::convexDistanceTo(std::vector<OxVector> const& corners) const {
  OxPolyPhysicalExtent temporary;
  OxXmlVectorVector points;
  for (OxVector const& p : corners) points.pushBack(p);
  temporary.setPoints(points);
  KeyedPolygonVector polygons(1);
  for (unsigned k = 0; k < corners.size(); ++k) polygons[0].addPointIndex(k);
  temporary.setPolygons(polygons);
  temporary.setIsConvex(true);
  // A proximity state of no system: its one record serves this query only.
  OxSystemShapeProximityState state;
  state.setIsInitialized(true);
  return distanceTo(temporary, OxCoordinateSystemTransformation::identity(), OxShapeProximityDescriptor(),
                    state);
}

double OxPolyPhysicalExtent::distanceTo(OxGeomTriangle const& triangle) const {
  // Three vertices are taken as the one triangle they span, without a look at the facets, and no
  // temporary mesh is needed. The overload for a rectangle has the same short cut.
  if (m_Points.size() == 3) return OxGeomTriangle(m_Points[0], m_Points[1], m_Points[2]).distanceTo(triangle);
  OxVector const origin = triangle.origin();
  // The edges are vectors from the origin, so the other two corners are the origin plus each of
  // them.
  return convexDistanceTo({origin, origin + triangle.edge0(), origin + triangle.edge1()});
}

double OxPolyPhysicalExtent::distanceTo(OxRectangle const& rectangle) const {
  if (m_Points.size() == 3)
    return OxGeomTriangle(m_Points[0], m_Points[1], m_Points[2]).distanceTo(rectangle);
  OxVector const origin = rectangle.origin();
  OxVector const& e0 = rectangle.edge0();
  OxVector const& e1 = rectangle.edge1();
  return convexDistanceTo({origin, origin + e0, origin + e1, origin + e1 + e0});
}

bool OxPolyPhysicalExtent::checkIntersect(OxVector const& point) const {
  return OxFacetGroupQueries::holdsPoint(m_SurfKeyPolyVecPairVector, isConvex(), point);
}

bool OxPolyPhysicalExtent::checkIntersect(OxLineSegment const& segment) const {
  return OxFacetGroupQueries::touchesSegment(m_SurfKeyPolyVecPairVector, isConvex(), segment);
}

// Answers only whether the surfaces touch. The descriptor, the state and the pair list are unnamed
// here, so a caller gets no list of touching pairs. An unsupported type gives false with a
// message, and an object that is not a mesh gives false without one.
bool OxPolyPhysicalExtent::checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                          OxShapeProximityDescriptor const&, OxSystemShapeProximityState&,
                                          ShapeKeyPairList*) const {
  if (other.type() > 2) {
    Ox::Print::instance().write(
        4, "OxPolyPhysicalExtent::checkIntersect-->Check from shapeID (%d) to shapeID (%d) not supported\n",
        static_cast<int>(type()), static_cast<int>(other.type()));
    return false;
  }
  auto const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&other);
  if (mesh == nullptr) return false;
  // Two surfaces meet exactly when an edge of one touches a facet of the
  // other; each mesh's edges are carried into the other's frame.
  return OxFacetBoxTree::meshesTouch(*this, facetBoxTree(), *mesh, mesh->facetBoxTree(), xf);
}

// Puts the triangle into a temporary mesh of one facet so that the walk used for two meshes serves
// here as well. The triangle must be in this mesh's frame, as the transformation is the identity.
bool OxPolyPhysicalExtent::checkIntersect(OxGeomTriangle const& triangle) const {
  OxPolyPhysicalExtent temporary;
  OxXmlVectorVector corners;
  OxVector const origin = triangle.origin();
  corners.pushBack(origin);
  corners.pushBack(origin + triangle.edge0());
  corners.pushBack(origin + triangle.edge1());
  temporary.setPoints(corners);
  KeyedPolygonVector polygons(1);
  polygons[0].setPointIndices(3, 0u, 1u, 2u);
  temporary.setPolygons(polygons);
  temporary.setIsConvex(false);
  return OxFacetBoxTree::meshesTouch(*this, facetBoxTree(), temporary, temporary.facetBoxTree(),
                                     OxCoordinateSystemTransformation::identity());
}

// Indices beyond the groups or the group's facets give a message and false. By the return value
// alone a caller cannot tell that from a facet that is not hit.
bool OxPolyPhysicalExtent::checkFacetIntersect(unsigned g, unsigned f, OxVector const& point) const {
  if (g >= numberOfGroups() || f >= numberOfFacetsInGroup(g)) {
    Ox::Print::instance().write(4, "OxPolyPhysicalExtent::checkFacetIntersect out of bound \n");
    return false;
  }
  return m_SurfKeyPolyVecPairVector[g].second()[f].checkIntersect(point);
}

bool OxPolyPhysicalExtent::checkFacetIntersect(unsigned g, unsigned f, OxLineSegment const& segment) const {
  if (g >= numberOfGroups() || f >= numberOfFacetsInGroup(g)) {
    Ox::Print::instance().write(4, "OxPolyPhysicalExtent::checkFacetIntersect out of bound \n");
    return false;
  }
  return m_SurfKeyPolyVecPairVector[g].second()[f].checkIntersect(segment);
}

// Looks for the smallest fraction of the segment, from 0 at the first endpoint to 1 at the second,
// at which a facet is met, and reports it as a length. The event may already hold a hit of another
// shape, so results can be gathered over several calls.
void OxPolyPhysicalExtent::intersectLineSegment(OxLineSegment const& segment,
                                                OxShapePointEvent& event) const {
  OxVector const a = segment.endpoint0();
  OxVector const b = segment.endpoint1();
  OxVector const delta = b - a;
  double const length = delta.mag();
  // A value outside 0 to 1 stands for "no facet met yet" and is larger than any fraction that can
  // be accepted.
  double best = 2.0;
  double candidate = -1.0;
  if (length == 0.0) {
    Ox::Print::instance().write(
        4, "OxPolyPhysicalExtent::intersectLineSegment() two endpoints of lineSegment are same.\n");
    candidate = checkIntersect(a) ? 0.0 : -1.0;
  }
  for (unsigned g = 0; g < numberOfGroups(); ++g) {
    for (OxPolygon const& polygon : m_SurfKeyPolyVecPairVector[g].second().vectorContainer()) {
      if (!polygon.checkIntersect(segment)) {
        candidate = -1.0;
        continue;
      }
      OxPlane const facetPlane = polygon.plane();
      OxVector const& q = facetPlane.basePoint();
      OxVector const& normal = facetPlane.normal();
      // The fraction at which the segment crosses the facet's plane is num / den. From (0, 1.5, 0)
      // to (0, 0.5, 0) against a face at y = 1 with normal +y, num is -0.5 and den is -1, so u is
      // 0.5. The sign of the normal cancels out, so entering and leaving hits are treated alike.
      double const num = (q - a).dot(normal);
      double const den = delta.dot(normal);
      if (std::fabs(den) > 1e-300) {
        double const u = num / den;
        // The plane reaches beyond the facet, so a crossing counts only if its point lies in the
        // polygon.
        if (polygon.checkIntersect(a + delta * u)) candidate = u;
      } else if (std::fabs(num) <= 1e-300) {
        // With both den and num zero the segment lies in the facet's plane. If both ends are in
        // the facet it is hit at its very start, and a fraction of 0 cannot be beaten, so the rest
        // of the group is left out.
        if (polygon.checkIntersect(a) && polygon.checkIntersect(b)) {
          candidate = 0.0;
          best = 0.0;
          break;
        }
        unsigned const c = polygon.numPoints();
        for (unsigned k = 0; k < c; ++k) {
          // The index wraps to 0 after the last corner, which closes the outline: with four
          // corners the edges are 0-1, 1-2, 2-3 and 3-0.
          OxLineSegment const edge(polygon.point(k), polygon.point(k + 1 < c ? k + 1 : 0));
          double s = 0.0;
          double t = 0.0;
          double const d2 = segment.distanceSquaredLineToLine(edge, s, t);
          if (d2 == 0.0 && s >= 0.0 && s <= 1.0) candidate = s;
        }
      }
      if (candidate >= 0.0 && candidate <= 1.0 && !(candidate > best)) best = candidate;
    }
  }
  // No facet was met, so the event stays as the caller passed it in.
  if (best < 0.0 || best > 1.0) return;
  double const distance = length * best;
  // An impacted event is changed only by a nearer hit; a fresh one takes this distance and becomes
  // impacted.
  if (event.isImpacted()) {
    if (event.distance() > distance) event.setDistance(distance);
  } else {
    event.setDistance(distance);
    event.setIsImpacted(true);
  }
}

bool OxPolyPhysicalExtent::fitToPoints(OxXmlVectorVector const&) { return true; }

// Hands out this mesh itself and not a copy, so the pointer is good only while the mesh lives and
// the receiver does not own it. The const_cast is needed because the interface asks for a
// non-const pointer.
void OxPolyPhysicalExtent::physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const {
  meshes.push_back(const_cast<OxPolyPhysicalExtent*>(this));
}

OxBasePhysicalExtent* OxPolyPhysicalExtent::physicalExtent() const {
  return const_cast<OxPolyPhysicalExtent*>(this);
}

// With several groups the key of the first one speaks for the whole mesh. The shape's own property
// is used only while there is no group.
std::string const& OxPolyPhysicalExtent::surfaceProperty() const {
  if (m_SurfKeyPolyVecPairVector.size() == 0) return OxShape::surfaceProperty();
  return m_SurfKeyPolyVecPairVector[0].first().value();
}

// Sets both places, because surfaceProperty() reads the first group's key as soon as a group
// exists. Afterwards the mesh has a single group under this name.
void OxPolyPhysicalExtent::setSurfaceProperty(std::string const& name) {
  OxShape::setSurfaceProperty(name);
  setPolygonSurface(name);
}

// The number that distanceTo(), checkIntersect() and mergeWith() compare against when they decide
// whether they can deal with a mesh.
unsigned int OxPolyPhysicalExtent::type() const { return 1; }

std::string const& OxPolyPhysicalExtent::impactedSurface(unsigned int const& index) const {
  return OxFacetGroupQueries::impactedSurface(m_SurfKeyPolyVecPairVector, m_VertexNeighborFacetsVector,
                                              m_Points, index, m_TheNullMaterialType, "\n");
}

bool OxPolyPhysicalExtent::bestNeighbor(OxVector const& direction, double& best, unsigned& index) const {
  // The step answers -1e16 and vertex 0 for an index beyond the table too;
  // only the message is this mesh's, and the index is tested only then.
  if (climbStep(direction, best, index)) return true;
  if (supportPointID() >= m_VertexNeighborFacetsVector.size())
    Ox::Print::instance().write(
        4, "OxPolyPhysicalExtent::bestNeighbor index to m_VertexNeighborFacetsVector out of bound");
  return false;
}

// Looks a single step around the start: the result is the nearest among the start vertex and the
// vertices that share a facet with it, not among all vertices of the mesh. A start beyond the
// vertices gives 0, and a start without a table entry is returned unchanged.
unsigned OxPolyPhysicalExtent::getClosestPointID(OxVector const& point, unsigned const& start) const {
  unsigned const n = m_Points.size();
  if (start >= n) return 0;
  clearVisitedMarks();
  // Squared distances rank the vertices in the same order as distances do and need no root.
  double best = (m_Points[start] - point).magSquared();
  unsigned result = start;
  // The start is a corner of its own facets, so without this mark it would be measured again for
  // them.
  m_VisitedMarks[start] = true;
  if (start >= m_VertexNeighborFacetsVector.size()) return result;
  FacetPairVector const& facets = m_VertexNeighborFacetsVector[start];
  for (unsigned e = 0; e < facets.size(); ++e) {
    unsigned const g = facets[e].first().value();
    unsigned const f = facets[e].second().value();
    // The table can be set from outside through setVertexNeighborFacetsVector(), so its group and
    // facet numbers are tested before they are used.
    if (g >= numberOfGroups() || f >= numberOfFacetsInGroup(g)) continue;
    OxPolygon const& polygon = m_SurfKeyPolyVecPairVector[g].second()[f];
    for (unsigned k = 0; k < polygon.numPoints(); ++k) {
      unsigned const v = polygon.pointIndex(k);
      if (v >= n || m_VisitedMarks[v]) continue;
      m_VisitedMarks[v] = true;
      double const d = (m_Points[v] - point).magSquared();
      // The strict comparison keeps the earlier vertex when two are equally near, so the start
      // wins a tie with a neighbour.
      if (d < best) {
        best = d;
        result = v;
      }
    }
  }
  return result;
}

// Taken from the first three vertices of the list, not from a facet. For testObject() the
// differences are (0, 1, 0) and (0, 0, 1), whose cross product is (1, 0, 0). With fewer than three
// vertices the default plane is returned.
OxPlane OxPolyPhysicalExtent::plane() const {
  OxPlane result;
  if (m_Points.size() < 3) return result;
  result.setBasePoint(m_Points[0]);
  result.setNormalVector((m_Points[1] - m_Points[0]).cross(m_Points[2] - m_Points[0]));
  return result;
}

// Building.

namespace {

/// Stores a triangle's corners at `out`, counted for their vertices, and
/// returns the place after them.
inline unsigned* putTriangleCorners(unsigned* out, unsigned a, unsigned b, unsigned d,
                                    OxFacetCorners& corners) {
  out[0] = a;
  out[1] = b;
  out[2] = d;
  corners.countCorner(a);
  corners.countCorner(b);
  corners.countCorner(d);
  return out + 3;
}

/// The group of each surface key, in the order the keys first come: the
/// groups start afresh with the first key's, and a new key appends its group.
class SurfaceKeyGroups {
public:
  SurfaceKeyGroups(OxPolyPhysicalExtent::SurfKeyPolyVecPairVector& groups, std::string const& firstKey)
      : m_groups(groups), m_latestKey(firstKey) {
    // Drops all groups but the first, whose old polygons are still in it. The caller has to clear
    // the lists before filling them.
    m_groups.resize(1);
    m_groups[0].first() = firstKey;
    m_groupOfKey[firstKey] = 0;
  }

  // Returns the group number of a key and appends a group if the key is new. Only the newest
  // group's key is compared directly; older ones go through the map and do not become the latest.
  // The keys a, b, a, b give 0, 1, 0, 1, where the last b is found without the map.
  unsigned of(std::string const& key) {
    if (key == m_latestKey) return m_latest;
    auto it = m_groupOfKey.find(key);
    if (it != m_groupOfKey.end()) return it->second;
    m_latest = m_groups.size();
    m_groups.resize(m_latest + 1);
    m_groups[m_latest].first() = key;
    m_latestKey = key;
    m_groupOfKey[key] = m_latest;
    return m_latest;
  }

private:
  OxPolyPhysicalExtent::SurfKeyPolyVecPairVector& m_groups;
  std::map<std::string, unsigned> m_groupOfKey;
  unsigned m_latest = 0;
  // A copy of the latest group's key: the group vector may grow under it.
  std::string m_latestKey;
};

}  // namespace

// The pointer to a const list picks the copying branch of groupByKey(), so the caller's polygons
// stay as they are. Indices are not checked and no table is built here; finishPolygons() has to
// follow.
bool OxPolyPhysicalExtent::sortPolys(KeyedPolygonVector const& polygons) {
  KeyedPolygonVector const* const list = &polygons;
  return groupByKey(&list, 1);
}

// Treats the lists as one sequence and works in two passes. The first gives each polygon its group
// number and counts the groups, so that each group reserves its space once; the second places the
// records. Records of const lists are copied, those of other lists are moved out and the lists
// emptied. Within a group the order of the input is kept.
template <class Polygons>
bool OxPolyPhysicalExtent::groupByKey(Polygons* const* lists, std::size_t listCount) {
  unsigned count = 0;
  for (std::size_t l = 0; l < listCount; ++l) count += lists[l]->size();
  // With no polygon at all the groups stay as they are. A total above zero also guarantees that
  // the search for the first non-empty list ends.
  if (count == 0) return true;
  std::size_t firstList = 0;
  while (lists[firstList]->size() == 0) ++firstList;
  std::string const& firstKey = (*lists[firstList])[0].surfaceKey();
  // The corner rings describe the facets being replaced.
  dropRings();
  SurfaceKeyGroups keyGroups(m_SurfKeyPolyVecPairVector, firstKey);
  std::vector<unsigned> groupOf(count);
  unsigned i = 0;
  for (std::size_t l = 0; l < listCount; ++l)
    for (auto const& polygon : lists[l]->vectorContainer()) groupOf[i++] = keyGroups.of(polygon.surfaceKey());
  // For the keys a, b, a, the numbers in groupOf are 0, 1, 0 and the sizes become 2 and 1.
  std::vector<unsigned> sizes(m_SurfKeyPolyVecPairVector.size(), 0);
  for (unsigned k = 0; k < count; ++k) ++sizes[groupOf[k]];
  // The groups' lists looked up once, not once a polygon.
  std::vector<std::vector<OxPolygon>*> groups(sizes.size());
  // Pointers to the groups' lists may be taken only now that all keys have been seen: a further
  // group could make the vector reallocate and leave them dangling.
  for (unsigned g = 0; g < m_SurfKeyPolyVecPairVector.size(); ++g) {
    PolygonVector& group = m_SurfKeyPolyVecPairVector[g].second();
    group.clear();
    group.reserve(sizes[g]);
    groups[g] = &group.vectorContainer();
  }
  i = 0;
  for (std::size_t l = 0; l < listCount; ++l) {
    for (auto& polygon : lists[l]->vectorContainer()) {
      std::vector<OxPolygon>& group = *groups[groupOf[i++]];
      // The cast takes only the OxPolygon part of a keyed polygon. The key is not lost, since the
      // group carries it.
      if constexpr (std::is_const_v<Polygons>)
        group.push_back(static_cast<OxPolygon const&>(polygon));
      else
        group.push_back(std::move(static_cast<OxPolygon&>(polygon)));
    }
    // A list handed over is emptied while its records are still in cache:
    // emptied after the last list, each would be read from memory again.
    if constexpr (!std::is_const_v<Polygons>) lists[l]->clear();
  }
  return holdsAllPolygons(count);
}

// Run r consists of the records in runs[r] and the raw triangles in triangleRuns[r], both under
// the key of runs[r]. A group made of raw triangles alone is not filled here: its triangles go to
// pending under the group's number and become records in checkAndInitInOneWalk(). Groups with at
// least one run of records are completed here.
bool OxPolyPhysicalExtent::groupRuns(SurfKeyPolyVecPairVector& runs,
                                     std::vector<OxTriangleLists>& triangleRuns,
                                     std::vector<OxTriangleLists>& pending) {
  // groupByKey's rule with a key a run rather than a key a polygon.
  std::vector<SurfKeyPolyVecPair>& list = runs.vectorContainer();
  auto const trianglesOf = [&](std::size_t r) {
    // The list of triangle runs may be shorter than the list of runs; a run without an entry has
    // no raw triangles.
    return r < triangleRuns.size() ? triangleRuns[r].triangles() : 0;
  };
  auto const sizeOf = [&](std::size_t r) { return list[r].second().size() + trianglesOf(r); };
  unsigned count = 0;
  for (std::size_t r = 0; r < list.size(); ++r) count += sizeOf(r);
  if (count == 0) return true;
  std::size_t firstRun = 0;
  while (sizeOf(firstRun) == 0) ++firstRun;
  std::string const firstKey = list[firstRun].first().value();
  dropRings();
  SurfaceKeyGroups keyGroups(m_SurfKeyPolyVecPairVector, firstKey);
  // No group for an empty run: a key comes into being with a polygon.
  unsigned const noGroup = ~0u;
  std::vector<unsigned> groupOf(list.size(), noGroup);
  for (std::size_t r = firstRun; r < list.size(); ++r)
    if (sizeOf(r) != 0) groupOf[r] = keyGroups.of(list[r].first().value());
  std::vector<unsigned> sizes(m_SurfKeyPolyVecPairVector.size(), 0);
  // These two counts decide how a group is filled. Given runs a with records, b with triangles and
  // a with triangles, group a has two runs, one of them with records, and is filled in place,
  // while group b has no run with records and is left pending.
  std::vector<unsigned> runsOfGroup(sizes.size(), 0);
  std::vector<unsigned> recordRunsOfGroup(sizes.size(), 0);
  for (std::size_t r = 0; r < list.size(); ++r)
    if (groupOf[r] != noGroup) {
      sizes[groupOf[r]] += sizeOf(r);
      ++runsOfGroup[groupOf[r]];
      if (list[r].second().size() != 0) ++recordRunsOfGroup[groupOf[r]];
    }
  for (unsigned g = 0; g < m_SurfKeyPolyVecPairVector.size(); ++g) {
    PolygonVector& group = m_SurfKeyPolyVecPairVector[g].second();
    group.clear();
    // Space is reserved for a group that gathers several runs or waits for pending triangles. A
    // single run with records has its list swapped in below, which would throw the reserved space
    // away.
    if (runsOfGroup[g] > 1 || recordRunsOfGroup[g] == 0) group.reserve(sizes[g]);
  }
  pending.resize(sizes.size());
  unsigned pendingTriangles = 0;
  for (std::size_t r = 0; r < list.size(); ++r) {
    unsigned const g = groupOf[r];
    if (g == noGroup) continue;
    if (recordRunsOfGroup[g] == 0) {
      // Made in the walk, where each record is written once.
      pendingTriangles += trianglesOf(r);
      pending[g].take(triangleRuns[r]);
      continue;
    }
    std::vector<OxPolygon>& group = m_SurfKeyPolyVecPairVector[g].second().vectorContainer();
    std::vector<OxPolygon>& polygons = list[r].second().vectorContainer();
    if (runsOfGroup[g] == 1) {
      // Alone in its group: the run's list is taken, no record moves.
      group.swap(polygons);
    } else {
      for (OxPolygon& polygon : polygons) group.push_back(std::move(polygon));
    }
    // Emptied while its records are still in cache.
    polygons.clear();
    // The triangles follow the records of their own run and come before those of the next, so a
    // mixed group keeps the order of the runs.
    if (trianglesOf(r) != 0) {
      triangleRuns[r].appendRecords(group);
      triangleRuns[r].clear();
    }
  }
  // Pending triangles are not in the groups yet and must not be expected there: of 10 polygons
  // with 4 pending, 6 have to be placed.
  return holdsAllPolygons(count - pendingTriangles);
}

bool OxPolyPhysicalExtent::holdsAllPolygons(unsigned count) const {
  unsigned placed = 0;
  for (unsigned g = 0; g < m_SurfKeyPolyVecPairVector.size(); ++g)
    placed += m_SurfKeyPolyVecPairVector[g].second().size();
  if (placed != count) {
    Ox::Print::instance().write(4, "OxPolyPhysicalExtent::sortPolys Sorting Error.\n");
    return false;
  }
  return true;
}

// The common end of the polygon setters. The result is true only if the grouping placed all
// polygons and no facet was refused. The mesh is marked as modified in either case, because its
// groups have been dealt with even when some facets were dropped.
bool OxPolyPhysicalExtent::finishPolygons(bool sorted, std::vector<OxTriangleLists> const& pending) {
  bool facetsGood = true;
  // When the walk gives up, it has first turned the pending triangles into records, so
  // refuseBadFacets() finds all facets in the groups.
  if (!checkAndInitInOneWalk(pending)) {
    facetsGood = refuseBadFacets(false);
    resetNeighborFlags();
    init();
  }
  markModified();
  return sorted && facetsGood;
}

bool OxPolyPhysicalExtent::checkAndInitInOneWalk(std::vector<OxTriangleLists> const& pending) {
  // Another class may take any step its own way, and with bounding boxes
  // init() builds every table: those take the steps one by one.
  if (useAABB() || typeid(*this) != typeid(OxPolyPhysicalExtent)) {
    makePendingRecords(pending, 0);
    return false;
  }
  unsigned const n = m_Points.size();
  unsigned const normals = m_Normals.size();
  bool normalsValid = true;
  // Pending triangles are not part of totalNumberOfFacets() yet and are added, so that the corner
  // lists are set up for the full number.
  std::size_t facetCount = totalNumberOfFacets();
  for (OxTriangleLists const& triangles : pending) facetCount += triangles.triangles();
  OxFacetCorners corners(static_cast<unsigned>(facetCount));
  // Each corner is counted for its vertex here, where the walk has it at
  // hand: the table's fill then needs no pass over the corners for it.
  corners.countCornersOf(n);
  for (unsigned g = 0; g < m_SurfKeyPolyVecPairVector.size(); ++g) {
    // A group with pending triangles holds no records at this point, because groupRuns() leaves
    // only groups without records pending. One of the two walks therefore covers the whole group.
    bool const walked = g < pending.size() && pending[g].triangles() != 0
                            ? makeAndWalkTriangles(g, pending[g], corners, normalsValid)
                            : walkRecords(g, corners, normalsValid);
    if (!walked) {
      // Earlier groups are complete, and the walk that failed has left group g with all its
      // records, so only the groups after it still have triangles waiting.
      makePendingRecords(pending, g + 1);
      return false;
    }
  }
  resetNeighborFlags();
  // What init() does, from the one walk.
  ++m_GeometryGeneration;
  corners.fillVertexFacetTable(n, m_VertexNeighborFacetsVector, m_RingStarts, m_RingPoints);
  m_VertexNeighborFacetsBuilt = true;
  // One facet with a normal index out of range is enough to replace all normals. A mesh without
  // normals gets them as soon as it has a facet, and a mesh without either is left alone.
  if (normals == 0 ? totalNumberOfFacets() > 0 : !normalsValid) recomputeNormals();
  return true;
}

// Passes the corners of group g's records on, points each record at this mesh's vertices and notes
// whether its normal indices are in range. It stops with false at the first facet that must be
// refused. The corners gathered so far are then incomplete and are thrown away, as the separate
// steps start again from the records.
bool OxPolyPhysicalExtent::walkRecords(unsigned g, OxFacetCorners& corners, bool& normalsValid) {
  unsigned const n = m_Points.size();
  unsigned const normals = m_Normals.size();
  // Kept in a local while walking: a store through the reference could
  // alias anything, and every bound would be loaded again after it.
  bool valid = normalsValid;
  std::vector<OxPolygon>& polygons = m_SurfKeyPolyVecPairVector[g].second().vectorContainer();
  // The list's bounds are taken once: the stores of the walk would have
  // them loaded again for every facet.
  OxPolygon* const records = polygons.data();
  unsigned const facets = static_cast<unsigned>(polygons.size());
  // Each round takes a stretch of triangles and then one facet of another size. For facets with 3,
  // 3, 4 and 3 corners the first round covers facets 0 to 2 and the second facet 3.
  for (unsigned f = 0; f < facets;) {
    // The triangles from f on, their corners written straight into the
    // corner list and closed at once. Plain OxPolygon records: the
    // qualified calls are the ones a virtual call would reach.
    unsigned* out = corners.triangleRoom(facets - f);
    unsigned const first = f;
    for (; f < facets; ++f) {
      OxPolygon& polygon = records[f];
      if (polygon.OxPolygon::numPoints() != 3) break;
      // A triangle's corners are taken before any is stored: read after a
      // store, each would be loaded again.
      unsigned const a = polygon.OxPolygon::pointIndex(0);
      unsigned const b = polygon.OxPolygon::pointIndex(1);
      unsigned const d = polygon.OxPolygon::pointIndex(2);
      if (a >= n || b >= n || d >= n) return false;
      out = putTriangleCorners(out, a, b, d, corners);
      polygon.OxPolygon::setPointCollectionPointer(&m_Points);
      valid = valid && polygon.OxPolygon::normalValid(normals);
    }
    corners.addTriangles(g, f - first);
    if (f == facets) break;
    OxPolygon& polygon = records[f];
    unsigned const c = polygon.OxPolygon::numPoints();
    // A facet to refuse: the steps one by one give its message and drop it.
    if (c < 3) return false;
    for (unsigned k = 0; k < c; ++k) {
      unsigned const v = polygon.OxPolygon::pointIndex(k);
      if (v >= n) return false;
      corners.addCorner(v);
      corners.countCorner(v);
    }
    corners.endFacet(g, f);
    polygon.OxPolygon::setPointCollectionPointer(&m_Points);
    valid = valid && polygon.OxPolygon::normalValid(normals);
    ++f;
  }
  normalsValid = valid;
  return true;
}

// The counterpart of walkRecords() for a group that exists only as raw indices: it makes each
// record and passes on its corners in the same step. The records come out in the order of the
// lists.
bool OxPolyPhysicalExtent::makeAndWalkTriangles(unsigned g, OxTriangleLists const& triangles,
                                                OxFacetCorners& corners, bool& normalsValid) {
  unsigned const n = m_Points.size();
  unsigned const normals = m_Normals.size();
  std::vector<OxPolygon>& polygons = m_SurfKeyPolyVecPairVector[g].second().vectorContainer();
  std::vector<OxTriangleLists::List> const& lists = triangles.lists();
  // The walk's bounds and the record's point list are taken once: the
  // stores of each record would have them loaded again for the next.
  OxXmlVectorVector const* const points = &m_Points;
  bool valid = normalsValid;
  for (std::size_t l = 0; l < lists.size(); ++l) {
    OxTriangleLists::List const& list = lists[l];
    unsigned const count = list.triangles;
    unsigned* out = corners.triangleRoom(count);
    unsigned const* corner = list.indices.get();
    // A list keeps its point indices first and its normal indices behind them, starting at
    // list.count. Both pointers advance by 3 a triangle, so they stay at the same triangle.
    unsigned const* normal = corner + list.count;
    for (unsigned t = 0; t < count; ++t, corner += 3, normal += 3) {
      unsigned const a = corner[0];
      unsigned const b = corner[1];
      unsigned const d = corner[2];
      if (a >= n || b >= n || d >= n) {
        // The triangles before t are records already. The rest, the bad one included, are appended
        // unchecked, so that refuseBadFacets() can report the bad one under its facet number and
        // drop it.
        triangles.appendRecords(polygons, l, t);
        return false;
      }
      OxPolygon& triangle = OxTriangleLists::makeTriangle(polygons, corner, normal);
      triangle.OxPolygon::setPointCollectionPointer(points);
      out = putTriangleCorners(out, a, b, d, corners);
      // normalValid of the record: three normal indices for three corners.
      valid = valid && normal[0] < normals && normal[1] < normals && normal[2] < normals;
    }
    corners.addTriangles(g, count);
  }
  normalsValid = valid;
  return true;
}

// Entry g of the pending list belongs to group g. The triangles are appended and not removed from
// the list, which is const here, so doing this twice for a group would double its facets.
void OxPolyPhysicalExtent::makePendingRecords(std::vector<OxTriangleLists> const& pending, unsigned first) {
  for (unsigned g = first; g < pending.size(); ++g)
    pending[g].appendRecords(m_SurfKeyPolyVecPairVector[g].second().vectorContainer());
}

bool OxPolyPhysicalExtent::setPolygons(KeyedPolygonVector const& polygons) {
  return finishPolygons(sortPolys(polygons));
}

// Moves the records into the groups instead of copying them and leaves the argument empty.
bool OxPolyPhysicalExtent::setPolygons(KeyedPolygonVector&& polygons) {
  KeyedPolygonVector* const list = &polygons;
  bool const sorted = groupByKey(&list, 1);
  polygons.clear();
  return finishPolygons(sorted);
}

bool OxPolyPhysicalExtent::setNormalsAndPolygons(OxXmlVectorVector const& normals,
                                                 KeyedPolygonVector const& polygons) {
  // The normals have to be in place first, because finishing the polygons compares their normal
  // indices with this list. In the other order they would be held against the old normals, and
  // good indices could be taken for bad and all normals recomputed.
  setNormals(normals);
  return setPolygons(polygons);
}

bool OxPolyPhysicalExtent::setNormalsAndPolygons(OxXmlVectorVector const& normals,
                                                 KeyedPolygonVector&& polygons) {
  setNormals(normals);
  return setPolygons(std::move(polygons));
}

// Takes over all three arguments and leaves the runs and the triangle runs empty. The pending list
// lives in this method because it links the grouping to the walk that makes its records.
bool OxPolyPhysicalExtent::setNormalsAndPolygonRuns(OxXmlVectorVector&& normals,
                                                    SurfKeyPolyVecPairVector&& runs,
                                                    std::vector<OxTriangleLists>&& triangleRuns) {
  setNormals(std::move(normals));
  std::vector<OxTriangleLists> pending;
  bool const sorted = groupRuns(runs, triangleRuns, pending);
  runs.clear();
  triangleRuns.clear();
  return finishPolygons(sorted, pending);
}

bool OxPolyPhysicalExtent::setNormalsAndPolygons(OxXmlVectorVector const& normals,
                                                 SurfKeyPolyVecPairVector const& groups) {
  setNormals(normals);
  bool const result = setSurfKeyPolyVecPairVector(groups);
  init();
  markModified();
  return result;
}

OxPolyPhysicalExtent::SurfKeyPolyVecPairVector const& OxPolyPhysicalExtent::surfKeyPolyVecPairVector() const {
  return m_SurfKeyPolyVecPairVector;
}

// Takes the groups as given, in their order and without regrouping, so two groups may carry the
// same key. Bad facets are dropped and reported by a false result, while the others stay in use.
bool OxPolyPhysicalExtent::setSurfKeyPolyVecPairVector(SurfKeyPolyVecPairVector const& groups) {
  m_SurfKeyPolyVecPairVector = groups;
  bool const facetsGood = refuseBadFacets(false);
  resetNeighborFlags();
  init();
  return facetsGood;
}

// Changes nothing; selfTest() expects the mesh to equal its source after this call.
void OxPolyPhysicalExtent::optimizeForRendering() {}

// Polygons read their corners through this pointer when asked for a point, a plane or an
// intersection. Left pointing at another mesh's list, they would use that mesh's coordinates, or
// dangle once it is gone.
void OxPolyPhysicalExtent::setPointCollectionPointer() {
  for (unsigned g = 0; g < m_SurfKeyPolyVecPairVector.size(); ++g)
    for (OxPolygon& polygon : m_SurfKeyPolyVecPairVector[g].second().vectorContainer())
      polygon.OxPolygon::setPointCollectionPointer(&m_Points);
}

void OxPolyPhysicalExtent::setPolygonSurface(std::string const& key) {
  // With a single group only the key changes. The facets keep their numbers, so the tables stay
  // right and are not rebuilt.
  if (m_SurfKeyPolyVecPairVector.size() == 1) {
    m_SurfKeyPolyVecPairVector[0].first() = key;
    return;
  }
  std::vector<OxPolygon> all;
  all.reserve(totalNumberOfFacets());
  for (unsigned g = 0; g < m_SurfKeyPolyVecPairVector.size(); ++g) {
    std::vector<OxPolygon> const& polygons = m_SurfKeyPolyVecPairVector[g].second().vectorContainer();
    all.insert(all.end(), polygons.begin(), polygons.end());
  }
  // The groups are joined in their order, which renumbers facets: with groups of 2 and 3 facets,
  // facet 1 of group 1 becomes facet 3 of group 0. The vertex-to-facet table stores such pairs, so
  // it is rebuilt below.
  m_SurfKeyPolyVecPairVector.resize(1);
  m_SurfKeyPolyVecPairVector[0].second().vectorContainer().swap(all);
  m_SurfKeyPolyVecPairVector[0].first() = key;
  resetNeighborFlags();
  findVertexNeighborFacetsVector();
  markModified();
}

// Facet access.

unsigned OxPolyPhysicalExtent::numberOfGroups() const { return m_SurfKeyPolyVecPairVector.size(); }

// A group that does not exist counts as one without facets. The accessors below build on this and
// need to test only the facet number, or only the corner number.
unsigned OxPolyPhysicalExtent::numberOfFacetsInGroup(unsigned const& g) const {
  if (g >= m_SurfKeyPolyVecPairVector.size()) return 0;
  return m_SurfKeyPolyVecPairVector[g].second().size();
}

unsigned OxPolyPhysicalExtent::numberOfPointsInFacet(unsigned const& g, unsigned const& f) const {
  if (f >= numberOfFacetsInGroup(g)) return 0;
  return m_SurfKeyPolyVecPairVector[g].second()[f].numPoints();
}

unsigned OxPolyPhysicalExtent::numberOfNormalsInFacet(unsigned const& g, unsigned const& f) const {
  if (f >= numberOfFacetsInGroup(g)) return 0;
  return m_SurfKeyPolyVecPairVector[g].second()[f].numNormals();
}

// Answers 0 for any index out of range, which is also a valid vertex number. A caller that has to
// tell the two apart must ask for the counts first.
unsigned OxPolyPhysicalExtent::getFacetPointIndex(unsigned const& g, unsigned const& f,
                                                  unsigned const& k) const {
  if (k >= numberOfPointsInFacet(g, f)) return 0;
  return m_SurfKeyPolyVecPairVector[g].second()[f].pointIndex(k);
}

// Tests nothing: the caller must have taken all three indices from the counting methods.
unsigned OxPolyPhysicalExtent::getFacetPointIndexNoCheck(unsigned const& g, unsigned const& f,
                                                         unsigned const& k) {
  return m_SurfKeyPolyVecPairVector[g].second()[f].pointIndex(k);
}

unsigned OxPolyPhysicalExtent::getFacetNormalIndex(unsigned const& g, unsigned const& f,
                                                   unsigned const& k) const {
  if (k >= numberOfNormalsInFacet(g, f)) return 0;
  return m_SurfKeyPolyVecPairVector[g].second()[f].normalIndex(k);
}

unsigned OxPolyPhysicalExtent::getFacetNormalIndexNoCheck(unsigned const& g, unsigned const& f,
                                                          unsigned const& k) {
  return m_SurfKeyPolyVecPairVector[g].second()[f].normalIndex(k);
}

// A group number out of range gets the first group's key, and a mesh without groups gets an
// empty-key member. Both return references into the mesh, which are good only as long as it and
// its groups stay.
std::string const& OxPolyPhysicalExtent::getGroupSurfaceKey(unsigned const& g) const {
  if (m_SurfKeyPolyVecPairVector.size() == 0) return m_EmptySurfaceKey;
  if (g >= m_SurfKeyPolyVecPairVector.size()) return m_SurfKeyPolyVecPairVector[0].first().value();
  return m_SurfKeyPolyVecPairVector[g].first().value();
}

OxPlane OxPolyPhysicalExtent::getFacetPlane(unsigned const& g, unsigned const& f) const {
  if (f >= numberOfFacetsInGroup(g)) {
    Ox::Print::instance().write(4, "OxPolyPhysicalExtent::getFacetPlane out of bound \n");
    return OxPlane::nullObject();
  }
  return m_SurfKeyPolyVecPairVector[g].second()[f].plane();
}

// Returns a polygon for any indices. Beyond the bounds it is facet 0 of the group asked for, or of
// group 0 if that group does not exist, and the shared empty polygon if the chosen group has no
// facets.
OxPolygon const& OxPolyPhysicalExtent::getPolygon(unsigned g, unsigned f) const {
  if (f < numberOfFacetsInGroup(g)) return m_SurfKeyPolyVecPairVector[g].second()[f];
  Ox::Print::instance().write(4, "OxPolyPhysicalExtent::getPolygon out of bound \n");
  unsigned const fallback = g < numberOfGroups() ? g : 0;
  if (numberOfFacetsInGroup(fallback) == 0) return emptyPolygon();
  return m_SurfKeyPolyVecPairVector[fallback].second()[0];
}

// Builds the table from the facets as they stand, group by group, in the order that
// checkAndInitInOneWalk() also follows. Point indices are not tested here, so refuseBadFacets()
// has to run before this when facets come from outside.
bool OxPolyPhysicalExtent::findVertexNeighborFacetsVector() {
  // The corners taken from the polygons themselves: the facet-access
  // operations cost two virtual calls a corner. The groups hold plain
  // OxPolygon records, so the qualified calls are the ones a virtual call
  // would reach.
  OxFacetCorners corners(totalNumberOfFacets());
  for (unsigned g = 0; g < m_SurfKeyPolyVecPairVector.size(); ++g) {
    std::vector<OxPolygon> const& polygons = m_SurfKeyPolyVecPairVector[g].second().vectorContainer();
    for (unsigned f = 0; f < polygons.size(); ++f) {
      OxPolygon const& polygon = polygons[f];
      unsigned const c = polygon.OxPolygon::numPoints();
      for (unsigned k = 0; k < c; ++k) corners.addCorner(polygon.OxPolygon::pointIndex(k));
      corners.endFacet(g, f);
    }
  }
  corners.fillVertexFacetTable(m_Points.size(), m_VertexNeighborFacetsVector, m_RingStarts, m_RingPoints);
  m_VertexNeighborFacetsBuilt = true;
  return true;
}

void OxPolyPhysicalExtent::setVertexNeighborFacetsVector(FacetPairTable const& table) {
  OxBasePhysicalExtent::setVertexNeighborFacetsVector(table);
  // The rings were made together with the table that has just been replaced and would no longer
  // agree with the new one.
  dropRings();
}

// Replaces the whole list by one normal per facet, numbered through all groups in order. With
// groups of 2 and 3 facets, facet 1 of group 1 gets normal 3. Normals given for single corners are
// lost.
void OxPolyPhysicalExtent::recomputeNormals() {
  m_Normals.resize(totalNumberOfFacets());
  unsigned k = 0;
  for (unsigned g = 0; g < m_SurfKeyPolyVecPairVector.size(); ++g)
    for (OxPolygon& polygon : m_SurfKeyPolyVecPairVector[g].second().vectorContainer()) {
      polygon.calculateNormal(m_Points, m_Normals[k], k);
      ++k;
    }
}

// Keeps the rule that each facet's normal indices lie within the list; checkAndInitInOneWalk()
// applies the same rule during its walk. One bad facet causes all normals to be recomputed, after
// which the remaining facets need no test.
void OxPolyPhysicalExtent::validateNormals() {
  if (m_Normals.size() == 0) {
    if (totalNumberOfFacets() > 0) recomputeNormals();
    return;
  }
  unsigned const normals = m_Normals.size();
  for (unsigned g = 0; g < m_SurfKeyPolyVecPairVector.size(); ++g)
    for (OxPolygon const& polygon : m_SurfKeyPolyVecPairVector[g].second().vectorContainer())
      // Plain records: the qualified call is the one a virtual call reaches.
      if (!polygon.OxPolygon::normalValid(normals)) {
        recomputeNormals();
        return;
      }
}

// Editing.

bool OxPolyPhysicalExtent::convexHull() {
  // The hull's facets all go into the first group, which keeps its key; the other groups are
  // dropped. This also gives a mesh without groups the list that the hull is written to.
  m_SurfKeyPolyVecPairVector.resize(1);
  if (m_Points.size() == 0) return true;
  OxConvexHull hull;
  if (!hull.computeConvexHull(m_Points, m_SurfKeyPolyVecPairVector[0].second())) {
    Ox::Print::instance().write(4, "OxPolyPhysicalExtent::convexHull() calculation failed.\n");
    return false;
  }
  // The facets changed: only the tables rebuilt here are current.
  finishConvexHull();
  // The hull's polygons are new records and have to be pointed at this mesh's vertices before
  // their coordinates are used.
  setPointCollectionPointer();
  return true;
}

bool OxPolyPhysicalExtent::convexHull(OxXmlVectorVector const& points) {
  m_Points = points;
  return convexHull();
}

// Only another polygon mesh can be merged. Any other kind gives false and leaves this mesh as it
// was.
bool OxPolyPhysicalExtent::mergeWith(OxBasePhysicalExtent const& other) {
  if (other.type() != 1) return false;
  auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(&other);
  if (mesh == nullptr) return false;
  return mergeWith(*mesh);
}

// Appends the other mesh's lists to this one's and then copies its facets group by group, joining
// groups by surface name. An empty mesh simply becomes the other one. Tables and normals are dealt
// with once at the end, when all facets are in.
bool OxPolyPhysicalExtent::mergeWith(OxPolyPhysicalExtent const& other) {
  if (&other == this) {
    // Merging a mesh with itself would read lists that grow while they are read, so the merge
    // works from a copy.
    OxPolyPhysicalExtent const copy(other);
    return mergeWith(copy);
  }
  // The list sizes must be taken before anything is appended, as they are the shifts for the
  // incoming indices: with 3 vertices here, point 2 of the other mesh becomes point 5. Normals and
  // raster-map points are shifted by their own sizes.
  unsigned const P = m_Points.size();
  unsigned const N = m_Normals.size();
  unsigned const R = m_RasterMapPoints.size();
  if (P == 0) {
    *this = other;
    return true;
  }
  // Two convex meshes put together are in general not convex, and queries that read the flag would
  // go wrong if it stayed set.
  setIsConvex(false);
  appendListsOf(other);
  SurfaceMap& mine = surfaces();
  if (mine.size() == 0)
    mine.add(OxXmlBasicType<std::string>(std::string("default")), OxDataMap::defaultManipColor());
  // The first maps an incoming key to the name it has in this mesh; the second holds incoming keys
  // whose facets are to start a group of their own instead of joining an existing one.
  std::map<std::string, std::string> renamed;
  std::set<std::string> added;
  mergeSurfacesOf(other, renamed, added);

  for (unsigned og = 0; og < other.m_SurfKeyPolyVecPairVector.size(); ++og) {
    std::string const& key = other.m_SurfKeyPolyVecPairVector[og].first().value();
    PolygonVector const& incoming = other.m_SurfKeyPolyVecPairVector[og].second();
    auto rename = renamed.find(key);
    std::string const target = rename == renamed.end() ? key : rename->second;
    bool isNew = added.count(key) > 0;
    if (mine.lookupPointer(OxXmlBasicType<std::string>(target)) == nullptr) {
      // Dropping the group would leave its vertices without facets.
      Ox::Print::instance().write(4,
                                  "OxPolyPhysicalExtent::mergeWith(): surface \"%s\" is unknown; its facets "
                                  "get the default surface.\n",
                                  target.c_str());
      mine.add(OxXmlBasicType<std::string>(target), OxDataMap::defaultManipColor());
      added.insert(key);
      isNew = true;
    }
    unsigned group = m_TheNoIndex;
    if (!isNew)
      for (unsigned g = 0; g < m_SurfKeyPolyVecPairVector.size(); ++g)
        if (m_SurfKeyPolyVecPairVector[g].first().value() == target) {
          group = g;
          break;
        }
    // No group with this name was found, or the surface is new, so a group is appended. The
    // reference to its polygons is taken only after this resize, which may move the groups.
    if (group == m_TheNoIndex) {
      group = m_SurfKeyPolyVecPairVector.size();
      m_SurfKeyPolyVecPairVector.resize(group + 1);
      m_SurfKeyPolyVecPairVector[group].first() = target;
      if (!isNew) {
        // A later group of the same key goes on after this one.
        added.insert(key);
      }
    }
    std::vector<OxPolygon>& polygons = m_SurfKeyPolyVecPairVector[group].second().vectorContainer();
    unsigned const start = polygons.size();
    polygons.resize(start + incoming.size());
    for (unsigned j = 0; j < incoming.size(); ++j) {
      OxPolygon const& source = incoming[j];
      // Built anew rather than copied, since all its indices change and it must refer to this
      // mesh's vertices.
      OxPolygon fresh;
      fresh.reservePointIndices(source.numPoints());
      for (unsigned k = 0; k < source.numPoints(); ++k) fresh.addPointIndex(source.pointIndex(k) + P);
      fresh.reserveNormalIndices(source.numNormals());
      for (unsigned k = 0; k < source.numNormals(); ++k) fresh.addNormalIndex(source.normalIndex(k) + N);
      fresh.reserveRasterMapIndices(source.numRasterPoints());
      for (unsigned k = 0; k < source.numRasterPoints(); ++k)
        fresh.addRasterMapPointIndex(source.rasterMapIndex(k) + R);
      fresh.setPointCollectionPointer(&m_Points);
      polygons[start + j] = fresh;
    }
  }
  resetNeighborFlags();
  init();
  // The bounding volumes were made for the vertices before the merge and do not enclose the added
  // ones.
  deleteBoundingVolumes();
  markModified();
  m_VisitedMarks.clear();
  m_DeformedMarks.clear();
  return true;
}

bool OxPolyPhysicalExtent::deformInRadiusNeighbor(unsigned const& index, OxVector const& centre,
                                                  double const& squaredRadius, OxVector const& displacement,
                                                  OxXmlVectorVector const& restPositions, bool const& reset) {
  return walkDeformInRadius(index, centre, squaredRadius, displacement, restPositions, reset);
}

bool OxPolyPhysicalExtent::deformUsingMFSNeighbor(unsigned const& index, OxVector const& a, OxVector const& b,
                                                  double const& radius, OxVector const&,
                                                  OxXmlVectorVector const& restPositions) {
  return deformByFiniteSpheres("OxPolyPhysicalExtent", index, a, b, radius, restPositions);
}

bool OxPolyPhysicalExtent::dump(std::string const& folder) const {
  OxXmlVector::dump(m_Points, (folder + "\\points.m").c_str());
  // Only the polygons of the first group are written, and none if there is no group, while the
  // points and normals are those of the whole mesh.
  if (numberOfGroups() > 0)
    OxPolygon::dump(m_SurfKeyPolyVecPairVector[0].second(), (folder + "\\polys.m").c_str());
  OxXmlVector::dump(m_Normals, (folder + "\\normals.m").c_str());
  return true;
}

OxPolyPhysicalExtent OxPolyPhysicalExtent::testObject() {
  OxPolyPhysicalExtent mesh;
  OxXmlVectorVector points;
  points.pushBack(OxVector(1, 2, 3));
  points.pushBack(OxVector(1, 3, 3));
  points.pushBack(OxVector(1, 2, 4));
  OxXmlVectorVector normals;
  normals.pushBack(OxVector(1, 0, 0));
  normals.pushBack(OxVector(1, 0, 0));
  normals.pushBack(OxVector(0.7071067811865475, 0.7071067811865475, 0));
  RasterMapPoints uv;
  uv.pushBack(OxPlanarVector(1, 2));
  uv.pushBack(OxPlanarVector(1, 3));
  uv.pushBack(OxPlanarVector(2, 4));
  mesh.setPoints(points);
  KeyedPolygonVector polygons(1);
  polygons[0].setPointIndices(3, 0u, 1u, 2u);
  polygons[0].setNormalIndices(3, 0u, 1u, 2u);
  polygons[0].setSurfaceKey("metal");
  // Before the polygons, whose normal indices 0 to 2 would otherwise lie beyond the list and cause
  // the given normals to be replaced by a computed one.
  mesh.setNormals(normals);
  mesh.setPolygons(polygons);
  mesh.setRasterMapPoints(uv);
  mesh.setIsConvex(true);
  mesh.setSurfaces(metalSurfaces());
  mesh.addBoundingVolume(OxCapsuleType);
  mesh.addBoundingVolume(OxSphereType);
  return mesh;
}

// Builds a box centred on the origin whose full edge lengths are x, y and z.
OxPolyPhysicalExtent OxPolyPhysicalExtent::testBox(unsigned x, unsigned y, unsigned z,
                                                   std::string const& key) {
  OxPolyPhysicalExtent mesh;
  mesh.setIsConvex(true);
  // Dividing by 2.0 keeps the half of an odd length: 3 gives 1.5, where an integer division would
  // give 1.
  double const hx = x / 2.0;
  double const hy = y / 2.0;
  double const hz = z / 2.0;
  int const signs[8][3] = {{1, 1, 1},  {1, 1, -1},  {-1, 1, -1},  {-1, 1, 1},
                           {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}};
  OxXmlVectorVector points;
  for (auto const& s : signs) points.pushBack(OxVector(s[0] * hx, s[1] * hy, s[2] * hz));
  mesh.setPoints(points);
  RasterMapPoints uv;
  uv.pushBack(OxPlanarVector(0, 0));
  uv.pushBack(OxPlanarVector(0, 1));
  uv.pushBack(OxPlanarVector(1, 1));
  uv.pushBack(OxPlanarVector(1, 0));
  mesh.setRasterMapPoints(uv);
  // The corners run so that each face's normal points outwards. For the face 0, 1, 2, 3 with unit
  // half lengths the first two differences are (0, 0, -2) and (-2, 0, -2), whose cross product (0,
  // 4, 0) points along +y, the side the face lies on.
  unsigned const faces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {7, 3, 2, 6},
                                {3, 7, 4, 0}, {0, 4, 5, 1}, {1, 5, 6, 2}};
  KeyedPolygonVector polygons(6);
  for (unsigned i = 0; i < 6; ++i) {
    polygons[i].setPointIndices(4, faces[i][0], faces[i][1], faces[i][2], faces[i][3]);
    polygons[i].setRasterMapIndices(4, 0u, 1u, 2u, 3u);
    polygons[i].setSurfaceKey(key);
  }
  mesh.setPolygons(polygons);
  return mesh;
}

// Works on a copy, so the mesh passed in stays as it was.
OxPolyPhysicalExtent transform(OxCoordinateSystemTransformation const& xf,
                               OxPolyPhysicalExtent const& extent) {
  OxPolyPhysicalExtent copy(extent);
  copy.OxBasePhysicalExtent::transformBy(xf);
  return copy;
}

// Hands the mesh's lists to the triangle mesh and flattens the groups into one list of keyed
// polygons, in group order. The polygons are passed on with all their corners; nothing is split in
// this method.
bool OxPolyPhysicalExtent::triangulize(OxTriPhysicalExtent& triangles) const {
  // The vertices go first, because the polygons set at the end refer to them by index.
  triangles.setPoints(points());
  triangles.setRasterMapPoints(rasterMapPoints());
  triangles.setSurfaces(surfaces());
  KeyedPolygonVector polygons;
  unsigned count = 0;
  for (unsigned g = 0; g < m_SurfKeyPolyVecPairVector.size(); ++g)
    count += m_SurfKeyPolyVecPairVector[g].second().size();
  polygons.reserve(count);
  OxPolygonWithKey keyed;
  for (unsigned g = 0; g < m_SurfKeyPolyVecPairVector.size(); ++g) {
    PolygonVector const& group = m_SurfKeyPolyVecPairVector[g].second();
    std::string const& key = m_SurfKeyPolyVecPairVector[g].first().value();
    for (unsigned f = 0; f < group.size(); ++f) {
      keyed = group[f];  // the assignment empties the key
      keyed.setSurfaceKey(key);
      polygons.pushBack(keyed);
    }
  }
  triangles.setNormalsAndPolygons(normals(), polygons);
  return true;
}
