/*
 * Holds the vertices, normals and raster-map points of a mesh and derives neighbour tables,
 * averaged normals and a bounding capsule. Facets are reached through calls such as
 * numberOfGroups() and getFacetPointIndex(), whatever storage stands behind them. The builders
 * form a chain: facets and neighbours at a vertex, then edges, then the edges at vertices and
 * facets, then normals; built flags let a builder first run those it depends on. init() belongs
 * after vertices and facets are in place. The vertex setters, scaling and transformation end in
 * recalculateCapsule(), which marks the mesh modified and refits the capsule.
 */
#include "geometry/meshes/oxBasePhysicalExtent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "foundCore/oxPrint.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"

std::string const OxBasePhysicalExtent::m_TheNullMaterialType = "default";

namespace {

// Packs group and facet into one integer, the group in the upper 32 bits: the pair (1, 2) becomes
// 2^32 + 2 = 4294967298. Distinct pairs get distinct keys, so comparing keys is as exact as
// comparing pairs.
std::uint64_t pairKey(OxBasePhysicalExtent::FacetPair const& p) {
  return (static_cast<std::uint64_t>(p.first().value()) << 32) | p.second().value();
}

/// Positions of each facet pair within one vertex-to-facet entry, for the
/// entries too long to compare pair by pair.
using PositionIndex = std::unordered_map<std::uint64_t, std::vector<unsigned>>;

void indexPositions(OxBasePhysicalExtent::FacetPairVector const& entry, PositionIndex& index) {
  index.clear();
  index.reserve(entry.size());
  for (unsigned i = 0; i < entry.size(); ++i) index[pairKey(entry[i])].push_back(i);
}

/// Moves the elements over, leaving `from` empty; `to` is marked specified as
/// a copy would mark it.
template <class List>
void takeList(List& to, List& from) {
  // Assigning just the OxXmlObject part carries over the list's state without its elements, which
  // then change hands through the underlying container. The clear() at the end is needed because a
  // moved-from vector may hold anything.
  static_cast<OxXmlObject&>(to) = from;
  to.vectorContainer() = std::move(from.vectorContainer());
  from.vectorContainer().clear();
}

}  // namespace

OxBasePhysicalExtent::OxBasePhysicalExtent()
    : m_IsConvex(false), m_TipPointIndex(m_TheNoIndex), m_EndPointIndex(m_TheNoIndex) {}

OxBasePhysicalExtent::OxBasePhysicalExtent(OxBasePhysicalExtent const& other) : OxBasePhysicalExtent() {
  *this = other;
}

OxBasePhysicalExtent::~OxBasePhysicalExtent() = default;

// Vertex data, tables and built flags are copied together, but no facets. The tables describe the
// other mesh's facets, so a caller whose own facets differ must reset the flags and run init(), as
// fitFromShape does.
OxBasePhysicalExtent& OxBasePhysicalExtent::operator=(OxBasePhysicalExtent const& other) {
  if (this == &other) return *this;
  OxShape::operator=(other);
  m_IsConvex = other.m_IsConvex;
  m_Points = other.m_Points;
  m_Normals = other.m_Normals;
  m_RasterMapPoints = other.m_RasterMapPoints;
  m_VertexNeighborFacetsVector = other.m_VertexNeighborFacetsVector;
  m_RingStarts = other.m_RingStarts;
  m_RingPoints = other.m_RingPoints;
  m_LineAndNeighborsVector = other.m_LineAndNeighborsVector;
  m_VertexNeighborVerticesVector = other.m_VertexNeighborVerticesVector;
  m_VertexNeighborLinesVector = other.m_VertexNeighborLinesVector;
  m_FacetNeighborLinesVector = other.m_FacetNeighborLinesVector;
  // The derived normals travel with their flags, so a set flag always
  // describes the table beside it.
  m_NormalsOfPoints = other.m_NormalsOfPoints;
  m_NormalsOfLines = other.m_NormalsOfLines;
  m_NormalsOfFacets = other.m_NormalsOfFacets;
  m_VertexNeighborFacetsBuilt = other.m_VertexNeighborFacetsBuilt;
  m_VertexNeighborVerticesBuilt = other.m_VertexNeighborVerticesBuilt;
  m_VertexNeighborLinesBuilt = other.m_VertexNeighborLinesBuilt;
  m_LineAndNeighborsBuilt = other.m_LineAndNeighborsBuilt;
  m_FacetNeighborLinesBuilt = other.m_FacetNeighborLinesBuilt;
  m_NormalsOfPointsBuilt = other.m_NormalsOfPointsBuilt;
  m_NormalsOfLinesBuilt = other.m_NormalsOfLinesBuilt;
  m_NormalsOfFacetsBuilt = other.m_NormalsOfFacetsBuilt;
  m_TipPointIndex = other.m_TipPointIndex;
  m_EndPointIndex = other.m_EndPointIndex;
  m_RenderNode = other.m_RenderNode;
  m_GeometryOverwriteDescriptor = other.m_GeometryOverwriteDescriptor;
  m_ModIsCleanedUp = other.m_ModIsCleanedUp;
  m_SupportPointIndex = other.m_SupportPointIndex;
  // The marks belong to deformations of the old vertices and have their count as length. Emptied,
  // they are sized again on the next use.
  m_VisitedMarks.clear();
  m_DeformedMarks.clear();
  ++m_GeometryGeneration;
  return *this;
}

OxBasePhysicalExtent::OxBasePhysicalExtent(OxBasePhysicalExtent&& other) : OxBasePhysicalExtent() {
  *this = std::move(other);
}

// The base part and the small members are copied, while the lists change owner. The other mesh is
// left with empty lists, cleared flags and support point 0.
OxBasePhysicalExtent& OxBasePhysicalExtent::operator=(OxBasePhysicalExtent&& other) {
  if (this == &other) return *this;
  OxShape::operator=(other);
  m_IsConvex = other.m_IsConvex;
  takeList(m_Points, other.m_Points);
  takeList(m_Normals, other.m_Normals);
  takeList(m_RasterMapPoints, other.m_RasterMapPoints);
  takeList(m_VertexNeighborFacetsVector, other.m_VertexNeighborFacetsVector);
  m_RingStarts = std::move(other.m_RingStarts);
  m_RingPoints = std::move(other.m_RingPoints);
  other.dropRings();
  takeList(m_LineAndNeighborsVector, other.m_LineAndNeighborsVector);
  takeList(m_VertexNeighborVerticesVector, other.m_VertexNeighborVerticesVector);
  takeList(m_VertexNeighborLinesVector, other.m_VertexNeighborLinesVector);
  takeList(m_FacetNeighborLinesVector, other.m_FacetNeighborLinesVector);
  takeList(m_NormalsOfPoints, other.m_NormalsOfPoints);
  takeList(m_NormalsOfLines, other.m_NormalsOfLines);
  takeList(m_NormalsOfFacets, other.m_NormalsOfFacets);
  m_VertexNeighborFacetsBuilt = other.m_VertexNeighborFacetsBuilt;
  m_VertexNeighborVerticesBuilt = other.m_VertexNeighborVerticesBuilt;
  m_VertexNeighborLinesBuilt = other.m_VertexNeighborLinesBuilt;
  m_LineAndNeighborsBuilt = other.m_LineAndNeighborsBuilt;
  m_FacetNeighborLinesBuilt = other.m_FacetNeighborLinesBuilt;
  m_NormalsOfPointsBuilt = other.m_NormalsOfPointsBuilt;
  m_NormalsOfLinesBuilt = other.m_NormalsOfLinesBuilt;
  m_NormalsOfFacetsBuilt = other.m_NormalsOfFacetsBuilt;
  // The flags have to be copied before this call clears them. The other mesh's lists are empty by
  // now, and flags left set would still declare its tables built.
  other.resetNeighborFlags();
  m_TipPointIndex = other.m_TipPointIndex;
  m_EndPointIndex = other.m_EndPointIndex;
  m_RenderNode = other.m_RenderNode;
  m_GeometryOverwriteDescriptor = other.m_GeometryOverwriteDescriptor;
  m_ModIsCleanedUp = other.m_ModIsCleanedUp;
  m_SupportPointIndex = other.m_SupportPointIndex;
  other.m_SupportPointIndex = 0;
  m_VisitedMarks.clear();
  m_DeformedMarks.clear();
  ++m_GeometryGeneration;
  return *this;
}

// Besides the flag, the sizes must fit the present vertex count: 8 vertices need 8 table entries
// and 9 ring starts. A table built for another number of vertices thus counts as outdated.
bool OxBasePhysicalExtent::vertexFacetTableIsCurrent() const {
  unsigned const n = m_Points.size();
  return m_VertexNeighborFacetsBuilt && m_VertexNeighborFacetsVector.size() == n &&
         m_RingStarts.size() == n + 1;
}

// Stands in for init() after a copy and skips the rebuilding when the copied table is current.
// Both meshes must have the same facets, since the check looks at sizes and not at contents.
void OxBasePhysicalExtent::initCopiedTables() {
  // The table is a function of the facets and the vertex count alone, so a
  // current one is what init() would build again. The boxes follow the
  // vertices, which may have moved since the other mesh built them.
  if (useAABB() || !vertexFacetTableIsCurrent()) {
    init();
    return;
  }
  ++m_GeometryGeneration;
  setPointCollectionPointer();
  validateNormals();
}

// The neighbour tables take part, so a mesh whose tables are filled differs from the same mesh
// before they were built. Render nodes are compared by identity, and two expired or unset ones
// count as equal.
bool OxBasePhysicalExtent::operator==(OxBasePhysicalExtent const& other) const {
  return OxShape::operator==(other) && m_IsConvex == other.m_IsConvex && m_Points == other.m_Points &&
         m_RasterMapPoints == other.m_RasterMapPoints &&
         m_VertexNeighborFacetsVector == other.m_VertexNeighborFacetsVector &&
         m_LineAndNeighborsVector == other.m_LineAndNeighborsVector &&
         m_VertexNeighborVerticesVector == other.m_VertexNeighborVerticesVector &&
         m_VertexNeighborLinesVector == other.m_VertexNeighborLinesVector &&
         m_FacetNeighborLinesVector == other.m_FacetNeighborLinesVector &&
         m_TipPointIndex == other.m_TipPointIndex && m_EndPointIndex == other.m_EndPointIndex &&
         m_RenderNode.lock() == other.m_RenderNode.lock() &&
         m_GeometryOverwriteDescriptor == other.m_GeometryOverwriteDescriptor &&
         m_ModIsCleanedUp == other.m_ModIsCleanedUp;
}

bool OxBasePhysicalExtent::selfTest() const { return true; }

OxShape::SurfaceMap OxBasePhysicalExtent::metalSurfaces() {
  OxDataMap metal;
  metal.add("key", std::string("value"));
  metal.add("double", 1e-33);
  metal.add("red", 150u);
  metal.add("green", 50u);
  metal.add("blue", 200u);
  SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("metal")), metal);
  return surfaces;
}

bool OxBasePhysicalExtent::xmlInit() { return OxShape::xmlInit(); }

double OxBasePhysicalExtent::meshPairDistanceTo(OxShape const& other,
                                                OxCoordinateSystemTransformation const& xf,
                                                OxShapeProximityDescriptor const& descriptor,
                                                OxSystemShapeProximityState& state, char const* name) const {
  if (dynamic_cast<OxBasePhysicalExtent const*>(&other) == nullptr) return failedDistance();
  // The hulls of a non-convex pair are nearer than the meshes: contact could
  // be reported inside a concavity.
  if (!isConvex() || !other.isConvex()) {
    Ox::Print::instance().write(4, "%s::distanceTo-->distance between non-convex meshes not supported\n",
                                name);
    return failedDistance();
  }
  return OxShape::distanceTo(other, xf, descriptor, state);
}

bool OxBasePhysicalExtent::read(OxXmlReader& reader) {
  // What the mesh derived or handed to the renderer belongs to the vertices
  // held before: the capsule fitted to them, the node that draws them, a
  // marking on them. The mesh read starts these afresh, as a new one does.
  discardCachedCapsule();
  m_RenderNode.reset();
  // Every read passes here and nearly every descriptor is idle: compared
  // with an idle one, it is built anew only when a marking was under way.
  static OxGeometryOverwriteDescriptor const idle;
  if (m_GeometryOverwriteDescriptor != idle) m_GeometryOverwriteDescriptor = idle;
  m_ModIsCleanedUp = false;
  markModified();
  return OxShape::read(reader);
}

// Goes through points, normals and raster-map points in that order and stops at the first value
// that is NaN or infinite. The reader serves the message alone: its line is where reading stands
// now, which need not be the line of the bad value.
bool OxBasePhysicalExtent::coordinatesAreFinite(OxXmlReader const& reader) const {
  auto refuse = [&](char const* list, unsigned index) {
    Ox::Print::instance().write(4, "%s::read(): %s %u has a coordinate that is not finite, near line %d\n",
                                token().localName().c_str(), list, index, reader.lineCountOfFile());
    return false;
  };
  auto finite = [](OxVector const& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  for (unsigned i = 0; i < m_Points.size(); ++i)
    if (!finite(m_Points[i])) return refuse("point", i);
  for (unsigned i = 0; i < m_Normals.size(); ++i)
    if (!finite(m_Normals[i])) return refuse("normal", i);
  for (unsigned i = 0; i < m_RasterMapPoints.size(); ++i) {
    OxPlanarVector const& p = m_RasterMapPoints[i];
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return refuse("raster-map point", i);
  }
  return true;
}

bool OxBasePhysicalExtent::write(OxXmlWriter& writer) const { return OxShape::write(writer); }

void OxBasePhysicalExtent::registerComponents() {
  OxShape::registerComponents();
  registerComponent(OxGeom::OxIsConvexToken, &m_IsConvex);
  registerComponent(OxGeom::OxPointsToken, &m_Points);
  registerComponent(OxGeom::OxNormalsToken, &m_Normals);
  registerComponent(OxGeom::OxRasterMapPointsToken, &m_RasterMapPoints);
  registerComponent(OxGeom::OxTipPointIndexToken, &m_TipPointIndex);
  registerComponent(OxGeom::OxEndPointIndexToken, &m_EndPointIndex);
}

// Takes over the vertices of another mesh and keeps this mesh's facets if they fit, otherwise
// wraps the vertices in a convex hull. Shapes of a type above 2, shapes that are no mesh and the
// mesh itself are refused before anything changes. The assignment brings no facets with it, so the
// indices of the present ones are checked: a facet naming vertex 11 does not fit a list of 8
// vertices.
bool OxBasePhysicalExtent::fitFromShape(OxShape const& shape) {
  if (shape.type() > 2) return false;
  auto const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(&shape);
  if (mesh == nullptr || mesh == this) return false;
  OxBasePhysicalExtent::operator=(*mesh);
  // The vertices are the other mesh's now; facets that would name vertices
  // beyond them are replaced by the hull as well.
  bool facetsInRange = true;
  unsigned const n = m_Points.size();
  for (unsigned g = 0; facetsInRange && g < numberOfGroups(); ++g)
    for (unsigned f = 0; facetsInRange && f < numberOfFacetsInGroup(g); ++f)
      for (unsigned k = 0; k < numberOfPointsInFacet(g, f); ++k)
        if (getFacetPointIndex(g, f, k) >= n) facetsInRange = false;
  if (!mesh->isConvex() || !facetsInRange) return convexHull(mesh->points());
  // The copied tables describe the other mesh's facets.
  resetNeighborFlags();
  init();
  return true;
}

void OxBasePhysicalExtent::scaleBy(double factor) {
  for (OxVector& p : m_Points.vectorContainer()) p = p * factor;
  recalculateCapsule();
}

// A capsule stretched by three different factors would no longer be a capsule, so it is fitted
// anew to the scaled vertices.
void OxBasePhysicalExtent::scaleBy(double sx, double sy, double sz) {
  for (OxVector& p : m_Points.vectorContainer()) {
    p.x *= sx;
    p.y *= sy;
    p.z *= sz;
  }
  recalculateCapsule();
}

// Points take the full transformation; normals are directions and take the rotation alone, which
// keeps their length. The capsule is fitted to the moved vertices, so that step has to come last.
void OxBasePhysicalExtent::transformBy(OxCoordinateSystemTransformation const& xf) {
  OxShape::transformBy(xf);
  for (OxVector& p : m_Points.vectorContainer()) xf.transform(p);
  OxOrientation const& q = xf.orientation();
  for (OxVector& v : m_Normals.vectorContainer()) v = q * v;
  recalculateCapsule();
}

bool OxBasePhysicalExtent::fitToPoints(OxXmlVectorVector const&) { return true; }

bool OxBasePhysicalExtent::isConvex() const { return m_IsConvex.value(); }

unsigned int OxBasePhysicalExtent::type() const { return 0; }

unsigned int OxBasePhysicalExtent::supportPointID() const { return m_SupportPointIndex; }

void OxBasePhysicalExtent::setSupportPointID(unsigned int id) { m_SupportPointIndex = id; }

void OxBasePhysicalExtent::setIsConvex(bool convex) { m_IsConvex = convex; }

OxXmlVectorVector const& OxBasePhysicalExtent::points() const { return m_Points; }

void OxBasePhysicalExtent::setPoints(OxXmlVectorVector const& points) {
  m_Points = points;
  recalculateCapsule();
}

void OxBasePhysicalExtent::setPoints(OxXmlVectorVector&& points) {
  // The list class copies on assignment whatever it is given.
  m_Points.vectorContainer().swap(points.vectorContainer());
  points.vectorContainer().clear();
  recalculateCapsule();
}

// A bad index prints a warning and gives the shared zero vector, whose value looks the same as a
// vertex at the origin. A good one gives a reference into the list, which must not be held across
// a change of the list.
OxVector const& OxBasePhysicalExtent::point(unsigned i) const {
  if (i >= m_Points.size()) {
    Ox::Print::instance().write(4, "OxBasePhysicalExtent::point-->invalid index");
    return OxVector::zeroVector();
  }
  return m_Points[i];
}

void OxBasePhysicalExtent::truncateValues(double const& tolerance) {
  double const digits = std::trunc(std::fabs(std::log(tolerance)));
  double const factor = std::pow(10.0, digits);
  auto truncate = [&](double& x) {
    if (tolerance > std::fabs(x)) {
      x = 0.0;
      return;
    }
    // Adding half with the sign of the value before the cut rounds halves away from zero: a scaled
    // 2.5 gives 3 and -2.5 gives -3, where cutting alone would give 2 and -2.
    double const scaled = x * factor;
    x = std::trunc(scaled > 0 ? scaled + 0.5 : scaled - 0.5) / factor;
  };
  for (OxVector& p : m_Points.vectorContainer()) {
    truncate(p.x);
    truncate(p.y);
    truncate(p.z);
  }
  ++m_GeometryGeneration;
}

OxXmlVectorVector const& OxBasePhysicalExtent::normals() const { return m_Normals; }

void OxBasePhysicalExtent::setNormals(OxXmlVectorVector const& normals) {
  m_Normals = normals;
  markModified();
}

void OxBasePhysicalExtent::setNormals(OxXmlVectorVector&& normals) {
  m_Normals.vectorContainer().swap(normals.vectorContainer());
  normals.vectorContainer().clear();
  markModified();
}

OxBasePhysicalExtent::RasterMapPoints const& OxBasePhysicalExtent::rasterMapPoints() const {
  return m_RasterMapPoints;
}

void OxBasePhysicalExtent::setRasterMapPoints(RasterMapPoints const& points) {
  m_RasterMapPoints = points;
  markModified();
}

OxBasePhysicalExtent::FacetPairVector const& OxBasePhysicalExtent::modifiedFacetIndices() const {
  return m_ModifiedFacetIndices;
}

// The key set mirrors the list and is rebuilt with it, so that checkModifiedFacetIndices can test
// membership without scanning the list. Code that changes one of them has to change the other.
void OxBasePhysicalExtent::setModifiedFacetIndices(FacetPairVector const& facets) {
  m_ModifiedFacetIndices = facets;
  m_ModifiedFacetKeys.clear();
  for (unsigned i = 0; i < facets.size(); ++i) m_ModifiedFacetKeys.insert(pairKey(facets[i]));
}

void OxBasePhysicalExtent::initModifiedFacetIndices() {
  m_ModifiedFacetIndices.clear();
  m_ModifiedFacetKeys.clear();
}

void OxBasePhysicalExtent::appendModifiedFacet(FacetPair const& facet) {
  m_ModifiedFacetIndices.pushBack(facet);
  m_ModifiedFacetKeys.insert(pairKey(facet));
}

OxGeometryOverwriteDescriptor const& OxBasePhysicalExtent::geometryOverwriteDescriptor() const {
  return m_GeometryOverwriteDescriptor;
}

OxGeometryOverwriteDescriptor& OxBasePhysicalExtent::geometryOverwriteDescriptor() {
  return m_GeometryOverwriteDescriptor;
}

void OxBasePhysicalExtent::setGeometryOverwriteDescriptor(OxGeometryOverwriteDescriptor const& descriptor) {
  m_GeometryOverwriteDescriptor = descriptor;
}

OxBasePhysicalExtent::FacetPairTable const& OxBasePhysicalExtent::vertexNeighborFacetsVector() const {
  return m_VertexNeighborFacetsVector;
}

void OxBasePhysicalExtent::setVertexNeighborFacetsVector(FacetPairTable const& table) {
  m_VertexNeighborFacetsVector = table;
}

OxBasePhysicalExtent::LineTable const& OxBasePhysicalExtent::lineAndNeighborsVector() const {
  return m_LineAndNeighborsVector;
}

void OxBasePhysicalExtent::setLineAndNeighborsVector(LineTable const& table) {
  m_LineAndNeighborsVector = table;
}

OxXmlBasicType<unsigned> const& OxBasePhysicalExtent::tipPointIndex() const { return m_TipPointIndex; }

void OxBasePhysicalExtent::setTipPointIndex(unsigned const& index) { m_TipPointIndex = index; }

OxXmlBasicType<unsigned> const& OxBasePhysicalExtent::endPointIndex() const { return m_EndPointIndex; }

void OxBasePhysicalExtent::setEndPointIndex(unsigned const& index) { m_EndPointIndex = index; }

// Squared distances order the vertices as true distances would and save the root. The strict
// comparison lets the first of several equally near vertices win. An empty list also gives 0, so a
// caller has to rule that case out before using the result as an index.
unsigned OxBasePhysicalExtent::pickNearestVertexIndex(OxVector const& point, OxXmlVectorVector const& list) {
  double best = 1e300;
  unsigned result = 0;
  for (unsigned i = 0; i < list.size(); ++i) {
    double const d = (list[i] - point).magSquared();
    if (d < best) {
      best = d;
      result = i;
    }
  }
  return result;
}

// Displaces vertices near centre and puts back those that an earlier call moved and this one does
// not reach. Positions are computed from the rest list, so repeated calls do not add up. A
// non-convex mesh tests its vertices one by one; a convex one starts at vertex index and leaves
// the spreading to deformInRadiusNeighbor. m_DeformedMarks carries the knowledge of displaced
// vertices from call to call. False means a vertex index out of range, a rest list that is too
// short or a failed neighbour step.
bool OxBasePhysicalExtent::deformInRadius(unsigned const& index, OxVector const& centre, double const& radius,
                                          OxVector const& displacement,
                                          OxXmlVectorVector const& restPositions, bool const& reset) {
  unsigned const n = m_Points.size();
  if (index >= n) return false;
  // The rest positions are the caller's list; one shorter than the mesh would
  // be read past its end.
  if (restPositions.size() < n) {
    Ox::Print::instance().write(
        4, "OxBasePhysicalExtent::deformInRadius(): %u rest positions for %u vertices.\n",
        restPositions.size(), n);
    return false;
  }
  double const s = radius * radius;
  if (m_DeformedMarks.size() != n) m_DeformedMarks.assign(n, false);
  auto recordFacets = [&](unsigned j) {
    // The table may be unbuilt or shorter than the vertex list; the vertex then moves without its
    // facets being recorded.
    if (j >= m_VertexNeighborFacetsVector.size()) return;
    FacetPairVector const& facets = m_VertexNeighborFacetsVector[j];
    for (unsigned k = 0; k < facets.size(); ++k) checkModifiedFacetIndices(facets[k]);
  };
  if (!m_IsConvex.value()) {
    for (unsigned j = 0; j < n; ++j) {
      OxVector const& rest = restPositions[j];
      double const d2 = (rest - centre).magSquared();
      // The push fades with the square of the distance: with radius 2, a vertex at the centre
      // moves by the whole displacement, one at distance 1 by 1 - 1/4 = 0.75 of it, and one at
      // distance 2 not at all. The strict test also keeps a radius of 0 from dividing by zero.
      if (s > d2) {
        m_Points[j] = reset ? rest : rest + displacement * (1.0 - d2 / s);
        m_DeformedMarks[j] = true;
        markModified();
        recordFacets(j);
      } else if (m_DeformedMarks[j]) {
        m_Points[j] = rest;
        m_DeformedMarks[j] = false;
        markModified();
        recordFacets(j);
      }
    }
    return true;
  }
  clearVisitedMarks();
  if (!deformInRadiusNeighbor(index, centre, s, displacement, restPositions, reset)) return false;
  // Vertices whose mark is still set after the neighbour step go back to rest. The visited marks
  // then become the deformed marks for the next call, so that copy must follow this loop, which
  // reads the old ones.
  for (unsigned j = 0; j < n; ++j) {
    if (!m_DeformedMarks[j]) continue;
    m_Points[j] = restPositions[j];
    markModified();
    recordFacets(j);
  }
  m_DeformedMarks.assign(m_VisitedMarks.begin(), m_VisitedMarks.end());
  return true;
}

void OxBasePhysicalExtent::checkModifiedFacetIndices(FacetPair const& facet) {
  if (m_ModifiedFacetKeys.count(pairKey(facet)) > 0) return;
  appendModifiedFacet(facet);
}

bool OxBasePhysicalExtent::dump(std::string const& folder) const {
  OxXmlVector::dump(m_Points, (folder + "\\points.m").c_str());
  OxXmlVector::dump(m_Normals, (folder + "\\normals.m").c_str());
  return true;
}

unsigned OxBasePhysicalExtent::totalNumberOfFacets() const {
  unsigned total = 0;
  for (unsigned g = 0; g < numberOfGroups(); ++g) total += numberOfFacetsInGroup(g);
  return total;
}

// Brings the derived data in line with the current vertices and facets. With bounding boxes in
// use, the full set of tables and normals is built and the boxes come last, as they are made from
// this mesh. Without them the vertex-to-facet table is enough, and the other builders fetch what
// they need when called.
void OxBasePhysicalExtent::init() {
  ++m_GeometryGeneration;
  setPointCollectionPointer();
  if (useAABB())
    initNeighborInformation();
  else
    findVertexNeighborFacetsVector();
  validateNormals();
  if (useAABB()) m_AABBGen.buildBoundingCubes(*this);
}

// Reading the flag also clears it, so a change is reported to one caller: a second call straight
// after the first gives false.
bool OxBasePhysicalExtent::isModified() const {
  bool const modified = m_Modified;
  m_Modified = false;
  return modified;
}

OxBasePhysicalExtent::IndexTable const& OxBasePhysicalExtent::vertexNeighborVerticesVector() const {
  return m_VertexNeighborVerticesVector;
}

void OxBasePhysicalExtent::setVertexNeighborVerticesVector(IndexTable const& table) {
  m_VertexNeighborVerticesVector = table;
}

OxBasePhysicalExtent::IndexTable const& OxBasePhysicalExtent::vertexNeighborLinesVector() const {
  return m_VertexNeighborLinesVector;
}

void OxBasePhysicalExtent::setVertexNeighborLinesVector(IndexTable const& table) {
  m_VertexNeighborLinesVector = table;
}

OxBasePhysicalExtent::FacetLineTable const& OxBasePhysicalExtent::facetNeighborLinesVector() const {
  return m_FacetNeighborLinesVector;
}

void OxBasePhysicalExtent::setFacetNeighborLinesVector(FacetLineTable const& table) {
  m_FacetNeighborLinesVector = table;
}

OxBasePhysicalExtent::FacetNormals const& OxBasePhysicalExtent::normalsOfFacets() const {
  return m_NormalsOfFacets;
}

void OxBasePhysicalExtent::setNormalsOfFacets(FacetNormals const& normals) { m_NormalsOfFacets = normals; }

OxXmlVectorVector const& OxBasePhysicalExtent::normalsOfPoints() const { return m_NormalsOfPoints; }

void OxBasePhysicalExtent::setNormalsOfPoints(OxXmlVectorVector const& normals) {
  m_NormalsOfPoints = normals;
}

OxXmlVectorVector const& OxBasePhysicalExtent::normalsOfLines() const { return m_NormalsOfLines; }

void OxBasePhysicalExtent::setNormalsOfLines(OxXmlVectorVector const& normals) { m_NormalsOfLines = normals; }

bool OxBasePhysicalExtent::modIsCleanedUp() const { return m_ModIsCleanedUp; }

void OxBasePhysicalExtent::setModIsCleanedUp(bool const& cleanedUp) { m_ModIsCleanedUp = cleanedUp; }

// Walks round the facets and enters the two ends of an edge in each other's lists. An edge shared
// by two facets is met twice, so it is looked up first; the lower vertex's list is enough for
// that, because both lists gain their entry together. Starting from empty lists, the triangles (0,
// 1, 2) and (0, 2, 3) give vertex 0 the neighbours 1, 2, 3 and vertex 2 the neighbours 1, 0, 3.
bool OxBasePhysicalExtent::findVertexNeighborVertices() {
  unsigned const n = m_Points.size();
  m_VertexNeighborVerticesVector.resize(n);
  // Short entries are scanned; an entry that grows long (the hub of a fan)
  // gets a set of its members, so that no membership test scans it.
  unsigned const longEntry = 16;
  std::unordered_map<unsigned, std::unordered_set<unsigned>> longMembers;
  auto listed = [&](unsigned lo, unsigned hi) {
    std::vector<OxXmlBasicType<unsigned>> const& entry = m_VertexNeighborVerticesVector[lo].vectorContainer();
    if (entry.size() <= longEntry) {
      for (OxXmlBasicType<unsigned> const& v : entry)
        if (v.value() == hi) return true;
      return false;
    }
    auto it = longMembers.find(lo);
    if (it == longMembers.end()) {
      it = longMembers.emplace(lo, std::unordered_set<unsigned>()).first;
      for (OxXmlBasicType<unsigned> const& v : entry) it->second.insert(v.value());
    }
    return it->second.count(hi) > 0;
  };
  auto append = [&](unsigned to, unsigned v) {
    m_VertexNeighborVerticesVector[to].vectorContainer().emplace_back(v);
    // Once a vertex has a set, lookups go by the set alone, so a new neighbour must be entered
    // here as well as in the list.
    auto it = longMembers.find(to);
    if (it != longMembers.end()) it->second.insert(v);
  };
  unsigned const groups = numberOfGroups();
  for (unsigned g = 0; g < groups; ++g) {
    unsigned const facets = numberOfFacetsInGroup(g);
    for (unsigned f = 0; f < facets; ++f) {
      unsigned const c = numberOfPointsInFacet(g, f);
      if (c == 0) continue;
      unsigned const first = getFacetPointIndexNoCheck(g, f, 0);
      unsigned a = first;
      for (unsigned k = 0; k < c; ++k) {
        unsigned const b = k + 1 < c ? getFacetPointIndexNoCheck(g, f, k + 1) : first;
        unsigned const lo = std::min(a, b);
        unsigned const hi = std::max(a, b);
        a = b;
        if (hi >= n || listed(lo, hi)) continue;
        append(lo, hi);
        append(hi, lo);
      }
    }
  }
  m_VertexNeighborVerticesBuilt = true;
  return true;
}

// Turns the neighbour lists into one record per edge, with its two vertices, its length and the
// facets beside it, a facet counting as beside an edge when the entries of both end vertices
// contain it. The position of a record is the edge number that the line tables and
// m_NormalsOfLines go by. On failure the built flag is not set, so a later builder that needs the
// edges tries again.
bool OxBasePhysicalExtent::findLineAndNeighbors() {
  unsigned const n = m_Points.size();
  if (!m_VertexNeighborVerticesBuilt) findVertexNeighborVertices();
  if (m_VertexNeighborVerticesVector.size() != n) {
    Ox::Print::instance().write(
        4, "OxBasePhysicalExtent::findLineAndNeighbors m_VertexNeighborVerticesVector size mismatch");
    return false;
  }
  if (!m_VertexNeighborFacetsBuilt) findVertexNeighborFacetsVector();
  if (m_VertexNeighborFacetsVector.size() != n) {
    Ox::Print::instance().write(
        4, "OxBasePhysicalExtent::findLineAndNeighbors m_VertexNeighborVerticesVector size mismatch");
    return false;
  }
  std::vector<OxLineAndNeighbors>& lines = m_LineAndNeighborsVector.vectorContainer();
  lines.clear();
  std::size_t count = 0;
  // Counting first lets the list be allocated once. Neighbours appear in each other's lists, and
  // the comparison with r keeps the mention held by the lower vertex. Writing r + 1 < n rather
  // than r < n - 1 stops an empty mesh from wrapping round to a huge bound.
  for (unsigned r = 0; r + 1 < n; ++r) {
    IndexVector const& entry = m_VertexNeighborVerticesVector[r];
    for (unsigned k = 0; k < entry.size(); ++k)
      if (r < entry[k].value()) ++count;
  }
  lines.reserve(count);
  for (unsigned r = 0; r + 1 < n; ++r) {
    IndexVector const& entry = m_VertexNeighborVerticesVector[r];
    for (unsigned k = 0; k < entry.size(); ++k) {
      unsigned const b = entry[k].value();
      if (r >= b) continue;
      lines.emplace_back();
      OxLineAndNeighbors& line = lines.back();
      line.setVertexIndex0(r);
      line.setVertexIndex1(b);
      line.setLineLength(b < n ? m_Points[r].distanceTo(m_Points[b]) : 0.0);
    }
  }
  // The facet pairs of every entry as plain keys, so that the matching below
  // compares integers.
  std::vector<unsigned> keyStarts(n + 1, 0);
  // The keys of vertex v run from keyStarts[v] up to, but not including, keyStarts[v + 1]: entries
  // of 3, 2 and 4 facets give the starts 0, 3, 5 and 9.
  for (unsigned v = 0; v < n; ++v) keyStarts[v + 1] = keyStarts[v] + m_VertexNeighborFacetsVector[v].size();
  std::vector<std::uint64_t> keys(keyStarts[n]);
  for (unsigned v = 0; v < n; ++v) {
    FacetPairVector const& entry = m_VertexNeighborFacetsVector[v];
    for (unsigned i = 0; i < entry.size(); ++i) keys[keyStarts[v] + i] = pairKey(entry[i]);
  }
  // Long entries (fans around one vertex) are matched through an index of
  // their pairs, so that no edge costs the product of two long entries.
  std::unordered_map<unsigned, PositionIndex> longEntries;
  auto positionsOf = [&](unsigned v) -> PositionIndex const& {
    auto it = longEntries.find(v);
    if (it == longEntries.end()) {
      it = longEntries.emplace(v, PositionIndex()).first;
      indexPositions(m_VertexNeighborFacetsVector[v], it->second);
    }
    return it->second;
  };
  std::vector<std::pair<unsigned, unsigned>> matches;
  for (OxLineAndNeighbors& line : lines) {
    unsigned const a = line.vertexIndex0();
    unsigned const b = line.vertexIndex1();
    if (a >= n || b >= n || a >= b) {
      Ox::Print::instance().write(4, "OxBasePhysicalExtent::findLineAndNeighbors vertex id exceed size.");
      return false;
    }
    FacetPairVector const& A = m_VertexNeighborFacetsVector[a];
    FacetPairVector const& B = m_VertexNeighborFacetsVector[b];
    matches.clear();
    // Up to 1024 comparisons, 32 by 32 for instance, the entries are compared directly; the
    // product is taken in 64 bits because two 32-bit sizes could overflow. Beyond that the longer
    // entry is indexed and the shorter one looked up in it. The index stays in longEntries for
    // further edges of the same vertex.
    if (static_cast<std::uint64_t>(A.size()) * B.size() <= 1024) {
      std::uint64_t const* keysA = keys.data() + keyStarts[a];
      std::uint64_t const* keysB = keys.data() + keyStarts[b];
      for (unsigned i = 0; i < A.size(); ++i)
        for (unsigned j = 0; j < B.size(); ++j)
          if (keysA[i] == keysB[j]) matches.emplace_back(i, j);
    } else if (A.size() >= B.size()) {
      PositionIndex const& index = positionsOf(a);
      for (unsigned j = 0; j < B.size(); ++j) {
        auto it = index.find(pairKey(B[j]));
        if (it == index.end()) continue;
        for (unsigned i : it->second) matches.emplace_back(i, j);
      }
      // This branch walks B, so its matches arrive in the order of B. Sorting by the position in A
      // gives the order the other two branches produce, and the facet order of a record does not
      // depend on the branch taken.
      std::sort(matches.begin(), matches.end());
    } else {
      PositionIndex const& index = positionsOf(b);
      for (unsigned i = 0; i < A.size(); ++i) {
        auto it = index.find(pairKey(A[i]));
        if (it == index.end()) continue;
        for (unsigned j : it->second) matches.emplace_back(i, j);
      }
    }
    // An edge inside a surface has two facets beside it and one on the border has one; a third
    // ends the build. Edges handled before it have their facets by then, later ones do not.
    if (matches.size() > 2) {
      Ox::Print::instance().write(
          4, "OxBasePhysicalExtent::findLineAndNeighbors more than 2 facets neighbors beside a line.");
      return false;
    }
    FacetPairVector& facets = line.facetIndexVector();
    facets.clear();
    for (auto const& m : matches) facets.pushBack(A[m.first]);
  }
  m_LineAndNeighborsBuilt = true;
  return true;
}

// Groups the edges by their lower vertex in two passes, counting and then placing, so that
// findEdge scans one vertex's group instead of the edge list. Edges (0, 1), (0, 2) and (1, 2) on
// three vertices give starts 0, 2, 3, 3, seconds 1, 2, 2 and order 0, 1, 2.
void OxBasePhysicalExtent::edgeIndexMap(EdgeIndex& index) const {
  unsigned const n = m_Points.size();
  std::vector<OxLineAndNeighbors> const& lines = m_LineAndNeighborsVector.vectorContainer();
  index.starts.assign(n + 1, 0);
  // Counts go one place up, so that the running sum turns starts[v] into the first place of vertex
  // v and starts[v + 1] into the end of its group.
  for (OxLineAndNeighbors const& line : lines)
    if (line.vertexIndex0() < n) ++index.starts[line.vertexIndex0() + 1];
  for (unsigned v = 0; v < n; ++v) index.starts[v + 1] += index.starts[v];
  index.order.assign(index.starts[n], 0);
  index.seconds.assign(index.starts[n], 0);
  std::vector<unsigned> next(index.starts.begin(), index.starts.end() - 1);
  for (unsigned e = 0; e < lines.size(); ++e) {
    unsigned const v = lines[e].vertexIndex0();
    if (v >= n) continue;
    index.seconds[next[v]] = lines[e].vertexIndex1();
    index.order[next[v]++] = e;
  }
}

// Expects the lower vertex first, as edges are stored; the callers order the pair with min and
// max. m_TheNoIndex comes back when lo lies outside the index or the edge does not exist. With the
// edges (0, 1), (0, 2) and (1, 2), looking for (1, 2) scans place 2 alone and returns edge 2.
unsigned OxBasePhysicalExtent::findEdge(EdgeIndex const& index, unsigned lo, unsigned hi) {
  if (lo + 1 >= index.starts.size()) return m_TheNoIndex;
  for (unsigned k = index.starts[lo]; k < index.starts[lo + 1]; ++k)
    if (index.seconds[k] == hi) return index.order[k];
  return m_TheNoIndex;
}

// Looks up the edge to each neighbour, so the lines come in the order of the neighbour list. A
// neighbour without an edge is skipped, and from there on positions in the two lists no longer
// match.
bool OxBasePhysicalExtent::findVertexNeighborLines() {
  unsigned const n = m_Points.size();
  if (!m_VertexNeighborVerticesBuilt) findVertexNeighborVertices();
  if (m_VertexNeighborVerticesVector.size() != n) {
    Ox::Print::instance().write(
        4, "OxBasePhysicalExtent::findVertexNeighborLines m_VertexNeighborVerticesVector size mismatch");
    return false;
  }
  if (!m_LineAndNeighborsBuilt) findLineAndNeighbors();
  EdgeIndex edges;
  edgeIndexMap(edges);
  m_VertexNeighborLinesVector.resize(n);
  for (unsigned i = 0; i < n; ++i) {
    IndexVector& lines = m_VertexNeighborLinesVector[i];
    lines.clear();
    IndexVector const& entry = m_VertexNeighborVerticesVector[i];
    for (unsigned k = 0; k < entry.size(); ++k) {
      unsigned const b = entry[k].value();
      unsigned const e = findEdge(edges, std::min(i, b), std::max(i, b));
      if (e != m_TheNoIndex) lines.pushBack(OxXmlBasicType<unsigned>(e));
    }
  }
  m_VertexNeighborLinesBuilt = true;
  return true;
}

// Edge k of a facet runs from its point k to point k + 1, and the last one back to point 0; the
// list keeps this order. A facet with an edge that is not found gets a shorter list and a warning,
// and the build carries on.
bool OxBasePhysicalExtent::findFacetNeighborLinesVector() {
  if (!m_LineAndNeighborsBuilt) findLineAndNeighbors();
  EdgeIndex edges;
  edgeIndexMap(edges);
  unsigned const groups = numberOfGroups();
  m_FacetNeighborLinesVector.resize(groups);
  for (unsigned g = 0; g < groups; ++g) {
    unsigned const facets = numberOfFacetsInGroup(g);
    IndexTable& groupLines = m_FacetNeighborLinesVector[g];
    groupLines.resize(facets);
    for (unsigned f = 0; f < facets; ++f) {
      IndexVector& lines = groupLines[f];
      lines.clear();
      unsigned const c = numberOfPointsInFacet(g, f);
      for (unsigned k = 0; k < c; ++k) {
        unsigned const a = getFacetPointIndexNoCheck(g, f, k);
        unsigned const b = getFacetPointIndexNoCheck(g, f, k + 1 < c ? k + 1 : 0);
        unsigned const e = findEdge(edges, std::min(a, b), std::max(a, b));
        if (e != m_TheNoIndex) lines.pushBack(OxXmlBasicType<unsigned>(e));
      }
      if (lines.size() != c)
        Ox::Print::instance().write(4,
                                    "OxBasePhysicalExtent::findFacetNeighborLinesVector line number wrong. "
                                    "numLines (%d) numPoints (%d)\n",
                                    static_cast<int>(lines.size()), static_cast<int>(c));
    }
  }
  m_FacetNeighborLinesBuilt = true;
  return true;
}

// The first three points give the plane, and their order gives the side by the right-hand rule:
// (0, 0, 0), (1, 0, 0), (0, 1, 0) yield (0, 0, 1). Later points are not looked at, so a facet is
// taken as flat. A facet with too few points, or with one of the three out of range, keeps the
// default vector, and the table still has an entry for it.
bool OxBasePhysicalExtent::findNormalOfFacets() {
  unsigned const n = m_Points.size();
  unsigned const groups = numberOfGroups();
  m_NormalsOfFacets.resize(groups);
  for (unsigned g = 0; g < groups; ++g) {
    unsigned const facets = numberOfFacetsInGroup(g);
    OxXmlVectorVector& normals = m_NormalsOfFacets[g];
    normals.resize(facets);
    for (unsigned f = 0; f < facets; ++f) {
      OxVector normal;
      if (numberOfPointsInFacet(g, f) >= 3) {
        unsigned const i0 = getFacetPointIndexNoCheck(g, f, 0);
        unsigned const i1 = getFacetPointIndexNoCheck(g, f, 1);
        unsigned const i2 = getFacetPointIndexNoCheck(g, f, 2);
        if (i0 < n && i1 < n && i2 < n) {
          normal = (m_Points[i1] - m_Points[i0]).cross(m_Points[i2] - m_Points[i0]);
          normal.normalize();
        }
      }
      normals[f] = normal;
    }
  }
  m_NormalsOfFacetsBuilt = true;
  return true;
}

// Sums the facet normals at a vertex, weighted by the angle of the facet there. The weight makes
// the result independent of how a flat face is cut up: at a cube corner a square counts with 90
// degrees, and split through that corner it counts with 45 + 45 in the same direction, where plain
// summing would count it twice.
bool OxBasePhysicalExtent::findNormalOfPoints() {
  if (!m_NormalsOfFacetsBuilt) findNormalOfFacets();
  if (!m_VertexNeighborFacetsBuilt) findVertexNeighborFacetsVector();
  unsigned const n = m_Points.size();
  std::vector<OxVector> sums(n);
  unsigned const groups = numberOfGroups();
  for (unsigned g = 0; g < groups && g < m_NormalsOfFacets.size(); ++g) {
    unsigned const facets = numberOfFacetsInGroup(g);
    OxXmlVectorVector const& facetNormals = m_NormalsOfFacets[g];
    for (unsigned f = 0; f < facets && f < facetNormals.size(); ++f) {
      unsigned const c = numberOfPointsInFacet(g, f);
      for (unsigned k = 0; k < c; ++k) {
        unsigned const v = getFacetPointIndexNoCheck(g, f, k);
        unsigned const prev = getFacetPointIndexNoCheck(g, f, k == 0 ? c - 1 : k - 1);
        unsigned const next = getFacetPointIndexNoCheck(g, f, k + 1 < c ? k + 1 : 0);
        if (v >= n || prev >= n || next >= n) continue;
        OxVector const e1 = m_Points[prev] - m_Points[v];
        OxVector const e2 = m_Points[next] - m_Points[v];
        double const l1 = e1.mag();
        double const l2 = e2.mag();
        if (l1 == 0.0 || l2 == 0.0) continue;
        // Rounding can put the cosine a hair outside [-1, 1].
        double const cosine = std::max(-1.0, std::min(1.0, (e1.dot(e2) / l1) / l2));
        sums[v] += facetNormals[f] * std::acos(cosine);
      }
    }
  }
  m_NormalsOfPoints.resize(n);
  for (unsigned i = 0; i < n; ++i) {
    sums[i].normalize();
    m_NormalsOfPoints[i] = sums[i];
  }
  m_NormalsOfPointsBuilt = true;
  return true;
}

// With two facets beside an edge, the normalised sum halves the angle between their normals; with
// one it is that facet's normal. Entry e belongs to edge e of m_LineAndNeighborsVector, so
// rebuilding the edges calls for rebuilding these as well.
bool OxBasePhysicalExtent::findNormalOfLines() {
  if (!m_NormalsOfFacetsBuilt) findNormalOfFacets();
  if (!m_LineAndNeighborsBuilt) findLineAndNeighbors();
  unsigned const lines = m_LineAndNeighborsVector.size();
  m_NormalsOfLines.resize(lines);
  for (unsigned e = 0; e < lines; ++e) {
    OxVector sum;
    FacetPairVector const& facets = m_LineAndNeighborsVector[e].facetIndexVector();
    for (unsigned k = 0; k < facets.size(); ++k) {
      unsigned const g = facets[k].first().value();
      unsigned const f = facets[k].second().value();
      if (g < m_NormalsOfFacets.size() && f < m_NormalsOfFacets[g].size()) sum += m_NormalsOfFacets[g][f];
    }
    sum.normalize();
    m_NormalsOfLines[e] = sum;
  }
  m_NormalsOfLinesBuilt = true;
  return true;
}

boost::weak_ptr<osg::Node> OxBasePhysicalExtent::getRenderNode() const { return m_RenderNode; }

// The node is held weakly and not kept alive by the mesh, so a caller of getRenderNode() has to
// lock the result and test it.
void OxBasePhysicalExtent::setRenderNode(boost::shared_ptr<osg::Node> node) const { m_RenderNode = node; }

// Gathers the vertices that at least one facet names, in index order and once per index, however
// many facets share them. Positions in the result differ from mesh indices after the first unused
// vertex.
void OxBasePhysicalExtent::usedPoints(OxXmlVectorVector& out) const {
  out.clear();
  unsigned const n = m_Points.size();
  std::vector<bool> used(n, false);
  for (unsigned g = 0; g < numberOfGroups(); ++g)
    for (unsigned f = 0; f < numberOfFacetsInGroup(g); ++f)
      for (unsigned k = 0; k < numberOfPointsInFacet(g, f); ++k) {
        unsigned const v = getFacetPointIndex(g, f, k);
        if (v < n) used[v] = true;
      }
  for (unsigned i = 0; i < n; ++i)
    if (used[i]) out.pushBack(m_Points[i]);
}

// The flags are cleared first, so that no builder takes a table of earlier facets for a current
// one. The order follows the dependencies: edges need the two vertex tables, the line tables need
// the edges, and the normals of points and lines need those of the facets.
bool OxBasePhysicalExtent::initNeighborInformation() {
  resetNeighborFlags();
  findVertexNeighborFacetsVector();
  findVertexNeighborVertices();
  findLineAndNeighbors();
  findVertexNeighborLines();
  findFacetNeighborLinesVector();
  findNormalOfFacets();
  findNormalOfPoints();
  findNormalOfLines();
  return true;
}

void OxBasePhysicalExtent::resetNeighborFlags() {
  ++m_GeometryGeneration;
  m_VertexNeighborFacetsBuilt = false;
  m_VertexNeighborVerticesBuilt = false;
  m_VertexNeighborLinesBuilt = false;
  m_LineAndNeighborsBuilt = false;
  m_FacetNeighborLinesBuilt = false;
  m_NormalsOfPointsBuilt = false;
  m_NormalsOfLinesBuilt = false;
  m_NormalsOfFacetsBuilt = false;
}

void OxBasePhysicalExtent::clearVisitedMarks() const {
  // Marks of the right length are only zeroed: every support point of a
  // convex mesh clears them, and a refill costs more than the zeroing.
  std::size_t const n = m_Points.size();
  if (m_VisitedMarks.size() == n)
    std::fill(m_VisitedMarks.begin(), m_VisitedMarks.end(), 0);
  else
    m_VisitedMarks.assign(n, false);
}

// Follows the lower-fidelity shapes downwards and gives the first capsule found, or null. The
// capsule methods below ask here first and turn to the mesh's own cached capsule when the chain
// has none.
OxCapsule* OxBasePhysicalExtent::chainCapsule() const {
  for (OxShape const* shape = lowerFidelityRepresentation(); shape != nullptr;
       shape = shape->lowerFidelityRepresentation())
    if (shape->type() == OxCapsuleType) {
      auto const* capsule = dynamic_cast<OxCapsule const*>(shape);
      // The chain belongs to this mesh, which may refit its capsule.
      if (capsule != nullptr) return const_cast<OxCapsule*>(capsule);
    }
  return nullptr;
}

OxCapsule& OxBasePhysicalExtent::ownCapsule() {
  if (!cachedCapsule()) setCachedCapsule(new OxCapsule());
  return *cachedCapsule();
}

// A capsule in the chain is returned as it stands, without a new fit. Otherwise the mesh uses its
// own, and the lambda supplies one fitted to the vertices.
OxCapsule const* OxBasePhysicalExtent::capsuleBoundingVolume() const {
  if (OxCapsule const* capsule = chainCapsule()) return capsule;
  return obtainCachedCapsule([this] {
    auto* capsule = new OxCapsule();
    capsule->fitToPoints(m_Points);
    return capsule;
  });
}

// The given capsule is a starting point: it is grown afterwards to take in the vertices, so one
// that is too small still ends up bounding the mesh. A chain capsule takes over line segment and
// radius alone, while the mesh's own is overwritten as a whole.
void OxBasePhysicalExtent::setCapsuleBoundingVolume(OxCapsule const& capsule) {
  if (OxCapsule* chain = chainCapsule()) {
    chain->setLineSegment(capsule.lineSegment());
    chain->setRadius(capsule.radius());
    chain->expandToInclude(m_Points);
    return;
  }
  // Before the first fit there is nothing to replace: the next request fits
  // the points.
  OxCapsule* own = cachedCapsule();
  if (!own) return;
  *own = capsule;
  own->expandToInclude(m_Points);
}

// Fits from scratch, so the capsule can shrink as well as grow. True means that a capsule of the
// chain was refitted, false that it was the mesh's own; neither signals a failure.
bool OxBasePhysicalExtent::recalculateCapsule() {
  markModified();
  if (OxCapsule* chain = chainCapsule()) {
    chain->fitToPoints(m_Points);
    return true;
  }
  ownCapsule().fitToPoints(m_Points);
  return false;
}

// Grows the present capsule instead of fitting it anew, so it does not get tighter when vertices
// move inwards.
bool OxBasePhysicalExtent::expandCapsule() {
  if (lowerFidelityRepresentation() == nullptr) return true;
  if (OxCapsule* chain = chainCapsule()) return chain->expandToInclude(m_Points);
  ownCapsule().expandToInclude(m_Points);
  return false;
}

// Passes the call on unchanged and returns the answer of deformUsingMFSNeighbor; the index and the
// rest positions are not examined at this level.
bool OxBasePhysicalExtent::deformUsingMFS(unsigned const& index, OxVector const& a, OxVector const& b,
                                          double const& radius, OxVector const& unused,
                                          OxXmlVectorVector const& restPositions) {
  return deformUsingMFSNeighbor(index, a, b, radius, unused, restPositions);
}
