/*
 * Keeps a triangle mesh as groups, each a surface key with its list of triangles, whose indices
 * point into the vertex, normal and raster-map lists of the mesh. Facets come in through XML,
 * keyed polygons, ready-made groups, a convex hull or a merge. Reading and the facet setters share
 * one sequence: drop triangles whose indices are out of range, reset the neighbour flags, then
 * call init(). The vertices must therefore be in place before the facets are set. A facet is
 * addressed by group number and position within the group, so edits that shift triangles also have
 * the neighbour tables built again.
 */
#include "geometry/meshes/oxTriPhysicalExtent.h"

#include <algorithm>
#include <map>
#include <set>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxConvexHull.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxMeshSelfTestChecks.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "xml/oxSelfTestRoundTrip.h"

OxToken const& OxTriPhysicalExtent::classToken() { return OxGeom::OxTrianglePhysicalExtentToken; }

OxTriPhysicalExtent::OxTriPhysicalExtent() = default;

// Delegating to the default constructor gives the assignment a complete object to work on. During
// construction typeid(*this) names this class even if a derived object is being built, so the
// assignment takes the initCopiedTables() branch; a derived class has to prepare its own tables
// afterwards.
OxTriPhysicalExtent::OxTriPhysicalExtent(OxTriPhysicalExtent const& other) : OxTriPhysicalExtent() {
  *this = other;
}

OxTriPhysicalExtent::~OxTriPhysicalExtent() = default;

OxTriPhysicalExtent& OxTriPhysicalExtent::operator=(OxTriPhysicalExtent const& other) {
  if (this == &other) return *this;
  // The base lists and the groups both have to be in place before the tables are built below,
  // because those tables describe the new facets and vertices.
  OxBasePhysicalExtent::operator=(other);
  m_SurfKeyTriVecPairVector = other.m_SurfKeyTriVecPairVector;
  // A cutting mesh edits its triangles in place during a cut, so its table
  // is always built again.
  if (typeid(*this) == typeid(OxTriPhysicalExtent))
    initCopiedTables();
  else
    init();
  return *this;
}

OxTriPhysicalExtent::OxTriPhysicalExtent(OxTriPhysicalExtent&& other) : OxTriPhysicalExtent() {
  *this = std::move(other);
}

OxTriPhysicalExtent& OxTriPhysicalExtent::operator=(OxTriPhysicalExtent&& other) {
  if (this == &other) return *this;
  OxBasePhysicalExtent::operator=(std::move(other));
  // The XML object part is assigned on its own because the next line moves just the element
  // vector. The other mesh is then left without groups.
  static_cast<OxXmlObject&>(m_SurfKeyTriVecPairVector) = other.m_SurfKeyTriVecPairVector;
  m_SurfKeyTriVecPairVector.vectorContainer() = std::move(other.m_SurfKeyTriVecPairVector.vectorContainer());
  other.m_SurfKeyTriVecPairVector.clear();
  if (typeid(*this) == typeid(OxTriPhysicalExtent))
    initCopiedTables();
  else
    init();
  return *this;
}

// Group order and triangle order count in the comparison as far as the group list compares them;
// the neighbour tables are not looked at here.
bool OxTriPhysicalExtent::operator==(OxTriPhysicalExtent const& other) const {
  return OxBasePhysicalExtent::operator==(other) &&
         m_SurfKeyTriVecPairVector == other.m_SurfKeyTriVecPairVector;
}

OxXmlObject* OxTriPhysicalExtent::clone() const { return new OxTriPhysicalExtent(*this); }

OxXmlObject* OxTriPhysicalExtent::newObject() const { return new OxTriPhysicalExtent(); }

bool OxTriPhysicalExtent::equality(OxXmlObject const* other) const {
  auto const* mesh = dynamic_cast<OxTriPhysicalExtent const*>(other);
  return mesh != nullptr && *this == *mesh;
}

// Round-trips a small mesh through XML, then tries transforming, merging, assigning, building a
// hull and intersecting with a line. In the chained checks the new test stands to the left of
// result, so it still runs after an earlier one has failed.
bool OxTriPhysicalExtent::selfTest() const {
  using OxXml::withinTolerance;
  auto triangle = [](unsigned i, unsigned j, unsigned k) {
    OxTriangle t;
    t.setPointIndices(i, j, k);
    t.setNormalIndices(i, j, k);
    return t;
  };
  // Two triangles of one "metal" group with their bounding volumes. Reading
  // the volumes goes through the container, so the mesh and its read target
  // sit in one each (containers are not compared, only that there is one).
  OxShapeContainer writtenIn;
  OxShapeContainer readIn;
  // Declared after the containers, so the mesh is destroyed before the container it was given.
  OxTriPhysicalExtent a;
  OxXmlVectorVector points;
  points.pushBack(OxVector(1, 2, 3));
  points.pushBack(OxVector(1, 3, 3));
  points.pushBack(OxVector(1, 2, 4));
  points.pushBack(OxVector(2, 0, 4));
  a.setPoints(points);
  a.setSurfaces(metalSurfaces());
  SurfKeyTriVecPairVector groups(1);
  groups[0].first() = std::string("metal");
  groups[0].second().pushBack(triangle(0, 1, 2));
  groups[0].second().pushBack(triangle(1, 2, 3));
  a.setSurfKeyTriVecPairVector(groups);
  a.setIsConvex(true);
  a.setContainer(&writtenIn);
  a.addBoundingVolume(OxCapsuleType);
  a.addBoundingVolume(OxSphereType);
  bool result =
      OxXml::roundTripSelfTest(a, "OxTriPhysicalExtent.xml", classToken(), OxXml::OxRoundTripChecks::Full,
                               [&readIn](OxTriPhysicalExtent& fresh) { fresh.setContainer(&readIn); });

  result = OxMeshSelfTestChecks::transformsAlike(a) && result;
  // Merging with a translated copy doubles vertices and texture points, gives
  // every facet its normal and keeps the one common surface once.
  OxTriPhysicalExtent b = OxMeshSelfTestChecks::mergedWithShiftedCopy(a);
  result = OxMeshSelfTestChecks::mergeDoublesTheLists(a, b) &&
           b.totalNumberOfFacets() == b.normals().size() && result;
  result = OxMeshSelfTestChecks::leftRotationHolds() && result;
  b = a;
  result = b.numberOfGroups() == a.numberOfGroups() && result;
  OxTriPhysicalExtent const e = b;
  result = b == e && result;
  result = OxMeshSelfTestChecks::planeThroughTheFirstVertices(a) && result;
  result = OxMeshSelfTestChecks::sampleSphereMeshContainsItsInside() && result;
  OxTriPhysicalExtent hull;
  hull.convexHull(OxMeshSelfTestChecks::tetrahedronCornersAndInnerPoint());
  // The hull of a tetrahedron has four triangular faces, and the inner point must not add a fifth.
  result = hull.isConvex() && hull.numberOfGroups() > 0 && hull.numberOfFacetsInGroup(0) == 4 && result;

  // A square of side 2 in the plane y = 0, crossed at right angles from
  // either side.
  OxTriPhysicalExtent square;
  OxXmlVectorVector corners;
  corners.pushBack(OxVector(-1, 0, 1));
  corners.pushBack(OxVector(1, 0, 1));
  corners.pushBack(OxVector(1, 0, -1));
  corners.pushBack(OxVector(-1, 0, -1));
  square.setPoints(corners);
  SurfKeyTriVecPairVector faces(1);
  faces[0].first() = std::string("Metal");
  faces[0].second().pushBack(triangle(0, 1, 2));
  faces[0].second().pushBack(triangle(0, 2, 3));
  square.setSurfKeyTriVecPairVector(faces);
  square.init();
  // The segment starts at y = -1 and meets the plane y = 0 at the origin, so the distance is 1.
  // The origin lies on the diagonal shared by both triangles, which makes this a test of the
  // common edge too.
  OxLineSegment s(OxVector(0, -1, 0), OxVector(0, 1, 0));
  OxShapePointEvent hit;
  square.intersectLineSegment(s, hit);
  result = hit.isImpacted() && withinTolerance(hit.distance(), 1.0, 1e-8) && result;
  // Now from the other side: starting at y = 2, the plane is reached after 2. The point (0.5, 0,
  // 0) lies inside the first triangle, away from the diagonal.
  s.setEndpoints(OxVector(0.5, 2, 0), OxVector(0.5, -1, 0));
  // Without this reset the first hit could pass for the second.
  hit.setIsImpacted(false);
  square.intersectLineSegment(s, hit);
  return hit.isImpacted() && withinTolerance(hit.distance(), 2.0, 1e-8) && result;
}

bool OxTriPhysicalExtent::xmlInit() { return OxBasePhysicalExtent::xmlInit(); }

// Takes a full copy of the mesh first, because the base read writes straight into the members. The
// copy is put back just when readMesh() reports refused; if single triangles were dropped, the
// result is false but the newly read mesh stays.
bool OxTriPhysicalExtent::read(OxXmlReader& reader) {
  OxTriPhysicalExtent const before(*this);
  bool refused = false;
  bool const result = readMesh(reader, refused);
  if (refused) *this = before;
  return result;
}

bool OxTriPhysicalExtent::readMesh(OxXmlReader& reader, bool& refused) {
  bool const result = OxBasePhysicalExtent::read(reader);
  // The coordinates are tested before anything is derived from them. On refusal the function
  // leaves at once, without building tables, as the caller restores the old mesh.
  refused = !coordinatesAreFinite(reader);
  if (refused) return false;
  // Has to come before init(), so that the tables are not built from indices beyond the vertex
  // list.
  bool const facetsGood = refuseBadTriangles(true);
  resetNeighborFlags();
  init();
  // The marks belong to the mesh that was there before the read.
  m_VisitedMarks.clear();
  m_DeformedMarks.clear();
  return result && facetsGood;
}

bool OxTriPhysicalExtent::write(OxXmlWriter& writer) const { return OxBasePhysicalExtent::write(writer); }

void OxTriPhysicalExtent::registerComponents() {
  OxBasePhysicalExtent::registerComponents();
  // The group list is registered by its address, so the registration holds for this one object.
  registerComponent(OxGeom::OxSurfaceKeyTriangleVectorPairVectorToken, &m_SurfKeyTriVecPairVector);
}

OxToken OxTriPhysicalExtent::token() const { return classToken(); }

// Removes triangles that index past the vertices or, if asked, past the raster-map points, and
// returns false if there were any. With no vertices, all triangles go. Groups stay even when they
// end up empty, so group numbers do not change. Normal indices are not tested here;
// validateNormals() looks at those.
bool OxTriPhysicalExtent::refuseBadTriangles(bool checkRasterMap) {
  unsigned const n = m_Points.size();
  unsigned const rasterPoints = m_RasterMapPoints.size();
  bool good = true;
  for (unsigned g = 0; g < m_SurfKeyTriVecPairVector.size(); ++g) {
    std::vector<OxTriangle>& triangles = m_SurfKeyTriVecPairVector[g].second().vectorContainer();
    // Reports the first index found out of range and stops there, so a triangle gives one message
    // at most. The number printed is its position before the removal.
    auto bad = [&](OxTriangle const& triangle, unsigned f) {
      for (unsigned k = 0; k < 3; ++k)
        if (triangle.pointIndex(k) >= n) {
          Ox::Print::instance().write(4,
                                      "OxTriPhysicalExtent: triangle %u of group %u refused: point index %u, "
                                      "the mesh has %u vertices.\n",
                                      f, g, triangle.pointIndex(k), n);
          return true;
        }
      // A mesh without texture points has nothing to index; readers of the
      // texture points test the index against the list.
      if (checkRasterMap && rasterPoints > 0)
        for (unsigned k = 0; k < 3; ++k)
          if (triangle.rasterMapIndex(k) >= rasterPoints) {
            Ox::Print::instance().write(
                4,
                "OxTriPhysicalExtent: triangle %u of group %u refused: raster-map index %u, the mesh "
                "has %u raster-map points.\n",
                f, g, triangle.rasterMapIndex(k), rasterPoints);
            return true;
          }
      return false;
    };
    // Closes the gaps in place and keeps the order. Of five triangles with 1 and 3 bad, 0 stays, 2
    // moves to slot 1 and 4 to slot 2; the list is then cut to 3.
    unsigned kept = 0;
    for (unsigned f = 0; f < triangles.size(); ++f) {
      if (bad(triangles[f], f)) {
        good = false;
        continue;
      }
      if (kept != f) triangles[kept] = triangles[f];
      ++kept;
    }
    triangles.resize(kept);
  }
  return good;
}

// Building.

bool OxTriPhysicalExtent::sortPolys(KeyedPolygonVector const& polygons) {
  // Polygons become triangles in two passes: the first assigns each usable polygon to a group and
  // counts triangles, the second fills the groups. An empty input succeeds and leaves the existing
  // facets alone. If no polygon is usable the old groups also stay, but the result is false and
  // the rings are gone.
  unsigned const count = polygons.size();
  if (count == 0) return true;
  // The corner rings describe the facets being replaced.
  dropRings();
  bool good = true;
  unsigned expected = 0;
  std::vector<unsigned> usable;
  usable.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    unsigned const corners = polygons[i].numPoints();
    if (corners < 3) {
      // A copy of the previous triangle would stand in for it: skip it.
      Ox::Print::instance().write(4,
                                  "OxTriPhysicalExtent::sortPolys polygon %u has %u corners, expected at "
                                  "least 3; skipped.\n",
                                  i, corners);
      good = false;
      continue;
    }
    usable.push_back(i);
    // A polygon with c corners gives c - 2 triangles, so corners of 4, 3 and 5 add 2 + 1 + 3 = 6.
    // The sum is compared with the triangles really placed at the end.
    expected += corners - 2;
  }
  if (usable.empty()) return false;
  // Groups beyond the first are discarded; the first still holds its old triangles until it is
  // cleared before the filling pass.
  m_SurfKeyTriVecPairVector.resize(1);
  m_SurfKeyTriVecPairVector[0].first() = polygons[usable[0]].surfaceKey();
  std::map<std::string, unsigned> groupOfKey;
  groupOfKey[polygons[usable[0]].surfaceKey()] = 0;
  unsigned latest = 0;
  // Indexed by the polygon's number in the input, skipped ones included, so the second pass can
  // look up its group directly.
  std::vector<unsigned> groupOf(count, 0);
  std::vector<unsigned> sizes(1, 0);
  // Groups are numbered by the first appearance of their key. Keys A, B, A give groups 0, 1, 0.
  // The newest group is compared first, which spares the map lookup for runs of a newly met key.
  for (unsigned i : usable) {
    std::string const& key = polygons[i].surfaceKey();
    unsigned group = latest;
    if (key != m_SurfKeyTriVecPairVector[latest].first().value()) {
      auto it = groupOfKey.find(key);
      if (it != groupOfKey.end()) {
        group = it->second;
      } else {
        latest = group = m_SurfKeyTriVecPairVector.size();
        m_SurfKeyTriVecPairVector.resize(group + 1);
        m_SurfKeyTriVecPairVector[group].first() = key;
        groupOfKey[key] = group;
        sizes.push_back(0);
      }
    }
    groupOf[i] = group;
    sizes[group] += polygons[i].numPoints() - 2;
  }
  for (unsigned g = 0; g < m_SurfKeyTriVecPairVector.size(); ++g) {
    TriangleVector& group = m_SurfKeyTriVecPairVector[g].second();
    // Needed for group 0, which may still hold facets from before. The reserve uses the counts of
    // the first pass, so filling does not have to reallocate.
    group.clear();
    group.reserve(sizes[g]);
  }
  // One triangle serves for all facets. Point, normal and raster-map indices are each set on every
  // turn, so nothing carries over from the facet before.
  OxTriangle triangle;
  for (unsigned i : usable) {
    OxPolygonWithKey const& polygon = polygons[i];
    unsigned const corners = polygon.numPoints();
    // Normals given for only some corners cannot be placed: the indices are
    // left out of range so that the normals are computed per facet.
    bool const normals = polygon.numNormals() >= corners;
    // Missing raster-map indices become 0 rather than out of range: 0 passes the check in
    // refuseBadTriangles() whenever the mesh has raster-map points.
    bool const raster = polygon.numRasterPoints() >= corners;
    triangle.setPointCollectionPointer(polygon.pointCollectionPointer());
    // A fan from corner 0 keeps the whole area of a convex polygon.
    for (unsigned j = 2; j < corners; ++j) {
      triangle.setPointIndices(polygon.pointIndex(0), polygon.pointIndex(j - 1), polygon.pointIndex(j));
      if (normals)
        triangle.setNormalIndices(polygon.normalIndex(0), polygon.normalIndex(j - 1), polygon.normalIndex(j));
      else
        triangle.setNormalIndices(m_TheNoIndex, m_TheNoIndex, m_TheNoIndex);
      if (raster)
        triangle.setRasterMapIndices(polygon.rasterMapIndex(0), polygon.rasterMapIndex(j - 1),
                                     polygon.rasterMapIndex(j));
      else
        triangle.setRasterMapIndices(0, 0, 0);
      m_SurfKeyTriVecPairVector[groupOf[i]].second().pushBack(triangle);
    }
  }
  unsigned placed = 0;
  for (unsigned g = 0; g < m_SurfKeyTriVecPairVector.size(); ++g)
    placed += m_SurfKeyTriVecPairVector[g].second().size();
  if (placed != expected) {
    Ox::Print::instance().write(4, "OxTriPhysicalExtent::sortPolys Sorting Error.\n");
    return false;
  }
  return good;
}

// The vertices must have been set before, as triangles are checked against them. The steps after
// sorting run even if sorting failed, so a false result can still leave a usable part of the
// facets in the mesh. An empty polygon list replaces the normals and keeps the old triangles.
bool OxTriPhysicalExtent::setNormalsAndPolygons(OxXmlVectorVector const& normals,
                                                KeyedPolygonVector const& polygons) {
  setNormals(normals);
  bool const sorted = sortPolys(polygons);
  bool const trianglesGood = refuseBadTriangles(false);
  resetNeighborFlags();
  init();
  markModified();
  return sorted && trianglesGood;
}

bool OxTriPhysicalExtent::setNormalsAndTriangles(OxXmlVectorVector const& normals,
                                                 SurfKeyTriVecPairVector const& groups) {
  setNormals(normals);
  bool const result = setSurfKeyTriVecPairVector(groups);
  markModified();
  return result;
}

OxTriPhysicalExtent::SurfKeyTriVecPairVector const& OxTriPhysicalExtent::surfKeyTriVecPairVector() const {
  return m_SurfKeyTriVecPairVector;
}

// Takes the contents of both arguments and leaves them empty; use the const version to keep them.
// Triangles are checked as there, so the result is false if one was dropped.
bool OxTriPhysicalExtent::setNormalsAndTriangles(OxXmlVectorVector&& normals, SurfKeyTriVecPairVector&& groups) {
  // The element vectors are swapped: the list classes copy on assignment
  // whatever they are given.
  m_Normals.vectorContainer().swap(normals.vectorContainer());
  normals.vectorContainer().clear();
  markModified();
  // The swap below exchanges elements alone, so the XML object part is assigned separately. The
  // old groups end up in the argument and are discarded by its clear().
  static_cast<OxXmlObject&>(m_SurfKeyTriVecPairVector) = groups;
  m_SurfKeyTriVecPairVector.vectorContainer().swap(groups.vectorContainer());
  groups.clear();
  bool const result = groupsReplaced();
  markModified();
  return result;
}

bool OxTriPhysicalExtent::setSurfKeyTriVecPairVector(SurfKeyTriVecPairVector const& groups) {
  m_SurfKeyTriVecPairVector = groups;
  return groupsReplaced();
}

// Shared last step of the group setters. Triangles are filtered first, since the flags and tables
// are to describe the facets that remain.
bool OxTriPhysicalExtent::groupsReplaced() {
  bool const trianglesGood = refuseBadTriangles(false);
  resetNeighborFlags();
  init();
  return trianglesGood;
}

// Points the triangles at this object's own vertex list. The address is that of a member, so a
// triangle must not use it after the mesh is gone.
void OxTriPhysicalExtent::setPointCollectionPointer() {
  for (unsigned g = 0; g < m_SurfKeyTriVecPairVector.size(); ++g)
    for (OxTriangle& triangle : m_SurfKeyTriVecPairVector[g].second().vectorContainer())
      triangle.setPointCollectionPointer(&m_Points);
}

// Puts all facets under one key. With a single group this is a mere renaming, and no facet changes
// its address. Without any group, an empty one with this key is created.
void OxTriPhysicalExtent::setTriSurface(std::string const& key) {
  if (m_SurfKeyTriVecPairVector.size() == 1) {
    m_SurfKeyTriVecPairVector[0].first() = key;
    return;
  }
  std::vector<OxTriangle> all;
  all.reserve(totalNumberOfFacets());
  for (unsigned g = 0; g < m_SurfKeyTriVecPairVector.size(); ++g) {
    std::vector<OxTriangle> const& triangles = m_SurfKeyTriVecPairVector[g].second().vectorContainer();
    // Triangles are appended in group order, which changes their addresses: with groups of 2 and 3
    // facets, facet 0 of group 1 becomes facet 2 of group 0. The neighbour table refers to facets
    // by such pairs and so is built again below.
    all.insert(all.end(), triangles.begin(), triangles.end());
  }
  m_SurfKeyTriVecPairVector.resize(1);
  m_SurfKeyTriVecPairVector[0].second().vectorContainer().swap(all);
  m_SurfKeyTriVecPairVector[0].first() = key;
  resetNeighborFlags();
  findVertexNeighborFacetsVector();
  markModified();
}

// Ignores the points, leaves the mesh as it is and reports success.
bool OxTriPhysicalExtent::fitToPoints(OxXmlVectorVector const&) { return true; }

// Appends this mesh itself, not a copy. The const is cast away, so changes made through the
// pointer reach this object, and the list does not own it.
void OxTriPhysicalExtent::physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const {
  meshes.push_back(const_cast<OxTriPhysicalExtent*>(this));
}

OxBasePhysicalExtent* OxTriPhysicalExtent::physicalExtent() const {
  return const_cast<OxTriPhysicalExtent*>(this);
}

boost::shared_ptr<OxTriPhysicalExtent const> OxTriPhysicalExtent::triPhysicalExtent() const {
  // The deleter does nothing, so the pointer shares no ownership: it must not outlive the mesh,
  // however many copies of it exist.
  return boost::shared_ptr<OxTriPhysicalExtent const>(this, [](OxTriPhysicalExtent const*) {});
}

// The first group speaks for the whole mesh, even if later groups have other keys. The shape's own
// property is used just when there are no groups.
std::string const& OxTriPhysicalExtent::surfaceProperty() const {
  if (m_SurfKeyTriVecPairVector.size() == 0) return OxShape::surfaceProperty();
  return m_SurfKeyTriVecPairVector[0].first().value();
}

// Sets both places surfaceProperty() can read from. Through setTriSurface() this also joins all
// groups into one, so separate surface keys are lost.
void OxTriPhysicalExtent::setSurfaceProperty(std::string const& name) {
  OxShape::setSurfaceProperty(name);
  setTriSurface(name);
}

unsigned int OxTriPhysicalExtent::type() const { return 2; }

// Facet access.

OxTriangle const* OxTriPhysicalExtent::triangleAt(unsigned g, unsigned f) const {
  if (g >= m_SurfKeyTriVecPairVector.size()) return nullptr;
  TriangleVector const& triangles = m_SurfKeyTriVecPairVector[g].second();
  if (f >= triangles.size()) return nullptr;
  return &triangles[f];
}

unsigned OxTriPhysicalExtent::numberOfGroups() const { return m_SurfKeyTriVecPairVector.size(); }

unsigned OxTriPhysicalExtent::numberOfFacetsInGroup(unsigned const& g) const {
  if (g >= m_SurfKeyTriVecPairVector.size()) return 0;
  return m_SurfKeyTriVecPairVector[g].second().size();
}

// An invalid group has 0 facets, so this one comparison covers both indices.
unsigned OxTriPhysicalExtent::numberOfPointsInFacet(unsigned const& g, unsigned const& f) const {
  return f < numberOfFacetsInGroup(g) ? 3 : 0;
}

unsigned OxTriPhysicalExtent::numberOfNormalsInFacet(unsigned const& g, unsigned const& f) const {
  return f < numberOfFacetsInGroup(g) ? 3 : 0;
}

// Returns 0 for anything out of range, which is also a valid vertex index. A caller that must tell
// them apart has to ask numberOfPointsInFacet() first.
unsigned OxTriPhysicalExtent::getFacetPointIndex(unsigned const& g, unsigned const& f,
                                                 unsigned const& k) const {
  if (k >= numberOfPointsInFacet(g, f)) return 0;
  return m_SurfKeyTriVecPairVector[g].second()[f].pointIndex(k);
}

// Indexes directly, so group, facet and corner must be known to be in range.
unsigned OxTriPhysicalExtent::getFacetPointIndexNoCheck(unsigned const& g, unsigned const& f,
                                                        unsigned const& k) {
  return m_SurfKeyTriVecPairVector[g].second()[f].pointIndex(k);
}

unsigned OxTriPhysicalExtent::getFacetNormalIndex(unsigned const& g, unsigned const& f,
                                                  unsigned const& k) const {
  if (k >= numberOfNormalsInFacet(g, f)) return 0;
  return m_SurfKeyTriVecPairVector[g].second()[f].normalIndex(k);
}

unsigned OxTriPhysicalExtent::getFacetNormalIndexNoCheck(unsigned const& g, unsigned const& f,
                                                         unsigned const& k) {
  return m_SurfKeyTriVecPairVector[g].second()[f].normalIndex(k);
}

// A group number past the end falls back to the first group's key; a mesh without groups gives the
// empty key member.
std::string const& OxTriPhysicalExtent::getGroupSurfaceKey(unsigned const& g) const {
  if (m_SurfKeyTriVecPairVector.size() == 0) return m_EmptySurfaceKey;
  if (g >= m_SurfKeyTriVecPairVector.size()) return m_SurfKeyTriVecPairVector[0].first().value();
  return m_SurfKeyTriVecPairVector[g].first().value();
}

OxPlane OxTriPhysicalExtent::getFacetPlane(unsigned const& g, unsigned const& f) const {
  OxTriangle const* triangle = triangleAt(g, f);
  if (triangle == nullptr) {
    Ox::Print::instance().write(4, "OxTriPhysicalExtent::getFacetPlane out of bound \n");
    return OxPlane::nullObject();
  }
  return triangle->plane();
}

// Fills one polygon member and returns a reference to it, so the next successful call overwrites
// the result of the last; copy it to keep two facets at once. An index out of range returns the
// member as it stands, not an empty polygon.
OxPolygon const& OxTriPhysicalExtent::getPolygon(unsigned g, unsigned f) const {
  OxTriangle const* triangle = triangleAt(g, f);
  if (triangle == nullptr) {
    Ox::Print::instance().write(4, "OxTriPhysicalExtent::getPolygon out of bound \n");
    return m_Polygon;
  }
  m_Polygon.setPointIndices(3, triangle->pointIndex(0), triangle->pointIndex(1), triangle->pointIndex(2));
  m_Polygon.setPointCollectionPointer(triangle->pointCollectionPointer());
  return m_Polygon;
}

bool OxTriPhysicalExtent::findVertexNeighborFacetsVector() { return buildVertexFacetTable(); }

void OxTriPhysicalExtent::setVertexNeighborFacetsVector(FacetPairTable const& table) {
  OxBasePhysicalExtent::setVertexNeighborFacetsVector(table);
  // The rings were made for the former table.
  dropRings();
}

// Keeps the normals if all triangles index into the list. Otherwise, or if the list is empty, the
// whole list is replaced by one normal per facet: a single bad index is enough to discard normals
// that were given.
void OxTriPhysicalExtent::validateNormals() {
  unsigned const total = totalNumberOfFacets();
  unsigned const normals = m_Normals.size();
  if (normals > 0) {
    // The indices must reach into the normal list itself: an index below the
    // facet count may still lie beyond a shorter list.
    bool valid = true;
    for (unsigned g = 0; valid && g < m_SurfKeyTriVecPairVector.size(); ++g)
      for (OxTriangle const& triangle : m_SurfKeyTriVecPairVector[g].second().vectorContainer())
        if (!triangle.normalValid(normals)) {
          valid = false;
          break;
        }
    if (valid) return;
  }
  m_Normals.resize(total);
  unsigned i = 0;
  for (unsigned g = 0; g < m_SurfKeyTriVecPairVector.size(); ++g)
    for (OxTriangle& triangle : m_SurfKeyTriVecPairVector[g].second().vectorContainer()) {
      // The running number goes on across groups: with groups of 2 and 3 triangles, the first
      // facet of the second group uses normal 2, and five normals result.
      triangle.calculateNormal(m_Points, m_Normals[i], i);
      ++i;
    }
}

// Editing.

bool OxTriPhysicalExtent::convexHull() {
  // The hull is written to the first group, which keeps its key; further groups are dropped, even
  // if the calculation then fails. Without vertices the function stops here with success and does
  // not run the finishing step.
  m_SurfKeyTriVecPairVector.resize(1);
  if (m_Points.size() == 0) return true;
  OxConvexHull hull;
  if (!hull.computeConvexHull(m_Points, m_SurfKeyTriVecPairVector[0].second())) {
    Ox::Print::instance().write(4, "OxPhysicalExtent::convexHull() calculation failed.");
    return false;
  }
  finishConvexHull();
  return true;
}

bool OxTriPhysicalExtent::convexHull(OxXmlVectorVector const& points) {
  // The old vertices are gone from here on, also when the hull calculation fails.
  m_Points = points;
  return convexHull();
}

bool OxTriPhysicalExtent::mergeWith(OxBasePhysicalExtent const& other) {
  // The type number is tested before the cast; both must agree before the triangle lists of the
  // other mesh are used.
  if (other.type() != 2) return false;
  auto const* mesh = dynamic_cast<OxTriPhysicalExtent const*>(&other);
  if (mesh == nullptr) return false;
  return mergeWith(*mesh);
}

bool OxTriPhysicalExtent::mergeWith(OxTriPhysicalExtent const& other) {
  if (&other == this) {
    // Merging appends to lists while reading the other mesh's, so a mesh merged with itself has to
    // read from a copy.
    OxTriPhysicalExtent const copy(other);
    return mergeWith(copy);
  }
  // The list lengths before appending are the offsets for incoming indices, so they must be read
  // before appendListsOf(). With 4 vertices here, the other mesh's vertex 2 becomes vertex 6.
  unsigned const P = m_Points.size();
  unsigned const N = m_Normals.size();
  unsigned const R = m_RasterMapPoints.size();
  // Two convex meshes together are in general not convex.
  setIsConvex(false);
  appendListsOf(other);
  SurfaceMap const& mine = surfaces();
  std::map<std::string, std::string> renamed;
  std::set<std::string> fresh;
  mergeSurfacesOf(other, renamed, fresh);

  for (unsigned og = 0; og < other.m_SurfKeyTriVecPairVector.size(); ++og) {
    std::string key = other.m_SurfKeyTriVecPairVector[og].first().value();
    TriangleVector const& incoming = other.m_SurfKeyTriVecPairVector[og].second();
    // Both sets of names are looked up by the key as the other mesh has it, so this has to happen
    // before the renaming below.
    bool const isFresh = fresh.count(key) > 0;
    auto rename = renamed.find(key);
    if (rename != renamed.end()) key = rename->second;
    // A group whose surface is not in the map is left out with a message; the remaining groups are
    // still merged and the result stays true.
    if (mine.lookupPointer(OxXmlBasicType<std::string>(key)) == nullptr) {
      Ox::Print::instance().write(4, "OxTriPhysicalExtent::mergeWith surface key not found.\n");
      continue;
    }
    unsigned group = m_TheNoIndex;
    // A fresh key skips the search and gets a group of its own; for the others, the group carrying
    // the key takes the triangles.
    if (!isFresh)
      for (unsigned g = 0; g < m_SurfKeyTriVecPairVector.size(); ++g)
        if (m_SurfKeyTriVecPairVector[g].first().value() == key) {
          group = g;
          break;
        }
    if (group == m_TheNoIndex) {
      if (!isFresh) {
        // The surface is known but no group carries it: its triangles must
        // not land in another group.
        Ox::Print::instance().write(4, "OxTriPhysicalExtent::mergeWith surface key not found.\n");
        continue;
      }
      group = m_SurfKeyTriVecPairVector.size();
      m_SurfKeyTriVecPairVector.resize(group + 1);
      m_SurfKeyTriVecPairVector[group].first() = key;
      // A later group of the same key goes on behind this one.
      fresh.erase(other.m_SurfKeyTriVecPairVector[og].first().value());
    }
    // Taken after the group list may have grown, since resizing it can move the groups and would
    // leave an earlier reference dangling.
    std::vector<OxTriangle>& triangles = m_SurfKeyTriVecPairVector[group].second().vectorContainer();
    unsigned const start = triangles.size();
    triangles.resize(start + incoming.size());
    for (unsigned j = 0; j < incoming.size(); ++j) {
      OxTriangle const& source = incoming[j];
      OxTriangle& target = triangles[start + j];
      target.setPointIndices(source.pointIndex(0) + P, source.pointIndex(1) + P, source.pointIndex(2) + P);
      target.setNormalIndices(source.normalIndex(0) + N, source.normalIndex(1) + N,
                              source.normalIndex(2) + N);
      target.setRasterMapIndices(source.rasterMapIndex(0) + R, source.rasterMapIndex(1) + R,
                                 source.rasterMapIndex(2) + R);
      // The vertices were appended to this mesh, so the triangles must look them up here and not
      // in the other mesh.
      target.setPointCollectionPointer(&m_Points);
    }
  }
  // Facets and vertices have been added, so the neighbour data, the capsule and the marks of the
  // smaller mesh no longer fit.
  resetNeighborFlags();
  init();
  recalculateCapsule();
  m_VisitedMarks.clear();
  m_DeformedMarks.clear();
  return true;
}

void OxTriPhysicalExtent::checkModifiedFacetIndices(FacetPair const& facet) {
  OxBasePhysicalExtent::checkModifiedFacetIndices(facet);
}

bool OxTriPhysicalExtent::dump(std::string const& folder) const {
  OxXmlVector::dump(m_Points, (folder + "\\points.m").c_str());
  OxXmlVector::dump(m_Normals, (folder + "\\normals.m").c_str());
  return true;
}

bool OxTriPhysicalExtent::deformInRadiusNeighbor(unsigned const& index, OxVector const& centre,
                                                 double const& squaredRadius, OxVector const& displacement,
                                                 OxXmlVectorVector const& restPositions, bool const& reset) {
  return walkDeformInRadius(index, centre, squaredRadius, displacement, restPositions, reset);
}

// The fifth argument is not used; the rest goes to the shared implementation.
bool OxTriPhysicalExtent::deformUsingMFSNeighbor(unsigned const& index, OxVector const& a, OxVector const& b,
                                                 double const& radius, OxVector const&,
                                                 OxXmlVectorVector const& restPositions) {
  return deformByFiniteSpheres("OxTriPhysicalExtent", index, a, b, radius, restPositions);
}

// Samples.

OxTriPhysicalExtent OxTriPhysicalExtent::testObject() {
  OxTriPhysicalExtent mesh;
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
  // The vertices go in before the groups, because setSurfKeyTriVecPairVector() would refuse a
  // triangle indexing into an empty list. The bounding volumes come last, when the geometry is
  // complete.
  mesh.setPoints(points);
  mesh.setNormals(normals);
  mesh.setRasterMapPoints(uv);
  mesh.setSurfaces(metalSurfaces());
  SurfKeyTriVecPairVector groups(1);
  groups[0].first() = std::string("Metal");
  OxTriangle triangle;
  triangle.setPointIndices(0, 1, 2);
  triangle.setNormalIndices(0, 1, 2);
  groups[0].second().pushBack(triangle);
  mesh.setSurfKeyTriVecPairVector(groups);
  mesh.setIsConvex(true);
  mesh.addBoundingVolume(OxCapsuleType);
  mesh.addBoundingVolume(OxSphereType);
  return mesh;
}

OxTriPhysicalExtent OxTriPhysicalExtent::testObject2() {
  OxTriPhysicalExtent mesh;
  // The path is relative to the working directory. If reading fails, a default mesh is returned
  // instead of whatever was read so far.
  if (!mesh.readFromFile("../../../data/foundation/link5.xml")) return OxTriPhysicalExtent();
  return mesh;
}

OxTriPhysicalExtent OxTriPhysicalExtent::testObject3() {
  OxTriPhysicalExtent mesh;
  if (!mesh.readFromFile("../../../data/foundation/link4.xml")) return OxTriPhysicalExtent();
  return mesh;
}

// Works on a copy and leaves the argument unchanged. The qualified call runs the base class's
// transformBy() directly, without virtual dispatch.
OxTriPhysicalExtent transform(OxCoordinateSystemTransformation const& xf, OxTriPhysicalExtent const& extent) {
  OxTriPhysicalExtent copy(extent);
  copy.OxBasePhysicalExtent::transformBy(xf);
  return copy;
}
