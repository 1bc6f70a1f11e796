/*
 * Drives a cut through a triangle mesh one tool position at a time and can put the mesh back.
 * cuttingProcess snaps a vertex near the tool onto the path; the first two contacts only set up
 * the path, and each later accepted step counts a cut and appends two points to m_Points. Moved
 * coordinates wait behind m_UpdatePending until updateObjectAfterCut copies them into m_Points and
 * does the facet work; until then further steps are ignored, so a caller alternates the two.
 * initForCuttingProcess takes the snapshots or, after a cut, restores from them.
 */
#include "geometry/meshes/oxCuttingPhysicalExtent.h"

#include <algorithm>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/oxGeomTokens.h"

OxToken const& OxCuttingPhysicalExtent::classToken() { return OxGeom::OxCuttingPhysicalExtentToken; }

// The snapshots taken here are of an empty mesh, so initForCuttingProcess has to run again once
// the mesh is filled, as selfTest does. The virtual call runs this class's version even while a
// derived object is being built.
OxCuttingPhysicalExtent::OxCuttingPhysicalExtent() { initForCuttingProcess(); }

OxCuttingPhysicalExtent::OxCuttingPhysicalExtent(OxCuttingPhysicalExtent const& other)
    : OxTriPhysicalExtent(other) {
  *this = other;
  // The assignment above skips the start, split and tip vertices; without these lines a copy made
  // during a cut would hold m_TheNoIndex in them.
  m_StartVertexID = other.m_StartVertexID;
  m_SplitVertexID = other.m_SplitVertexID;
  m_TipVertexID = other.m_TipVertexID;
}

OxCuttingPhysicalExtent::~OxCuttingPhysicalExtent() = default;

OxCuttingPhysicalExtent& OxCuttingPhysicalExtent::operator=(OxCuttingPhysicalExtent const& other) {
  if (this == &other) return *this;
  OxTriPhysicalExtent::operator=(other);
  // In the middle of a cut the vertex-to-facet table describes the mesh
  // before cutting, which the cut steps read; init() above rebuilt it from the
  // re-attached facets.
  if (other.m_NumberOfCuts > 0) setVertexNeighborFacetsVector(other.m_VertexNeighborFacetsVector);
  m_NumberOfCuts = other.m_NumberOfCuts;
  m_PositionOfVertexWRTtoolPath = other.m_PositionOfVertexWRTtoolPath;
  m_IsVertexNearCut = other.m_IsVertexNearCut;
  m_IsFacetNearCut = other.m_IsFacetNearCut;
  m_PointCoordArray = other.m_PointCoordArray;
  m_CurrentCoord = other.m_CurrentCoord;
  m_InitialCoord = other.m_InitialCoord;
  m_CutOpeningPoints = other.m_CutOpeningPoints;
  m_ValleyPoints = other.m_ValleyPoints;
  m_NewPointsForNewFacetAfterCut = other.m_NewPointsForNewFacetAfterCut;
  m_UpdatePending = other.m_UpdatePending;
  m_CurrentCoordChanged = other.m_CurrentCoordChanged;
  m_CuttingStarted = other.m_CuttingStarted;
  m_FirstSnapping = other.m_FirstSnapping;
  m_AfterFirstSnapping = other.m_AfterFirstSnapping;
  m_FirstContact = other.m_FirstContact;
  m_SecondContact = other.m_SecondContact;
  m_CleanupCut = other.m_CleanupCut;
  m_PreviousVertexID = other.m_PreviousVertexID;
  m_CurrentVertexID = other.m_CurrentVertexID;
  m_PreviousSnappedVertexID = other.m_PreviousSnappedVertexID;
  m_SnappedVertexID = other.m_SnappedVertexID;
  m_PreviousCutPoint = other.m_PreviousCutPoint;
  m_CurrentCutPoint = other.m_CurrentCutPoint;
  m_OriginalCopyOfFacet = other.m_OriginalCopyOfFacet;
  m_NewFacetAfterCut = other.m_NewFacetAfterCut;
  m_NewNormalsForNewFacetAfterCut = other.m_NewNormalsForNewFacetAfterCut;
  m_NewRasterMapPointsForNewFacetAfterCut = other.m_NewRasterMapPointsForNewFacetAfterCut;
  return *this;
}

bool OxCuttingPhysicalExtent::operator==(OxCuttingPhysicalExtent const& o) const {
  return OxTriPhysicalExtent::operator==(o) && m_NumberOfCuts == o.m_NumberOfCuts &&
         m_PositionOfVertexWRTtoolPath == o.m_PositionOfVertexWRTtoolPath &&
         m_IsVertexNearCut == o.m_IsVertexNearCut && m_IsFacetNearCut == o.m_IsFacetNearCut &&
         m_PointCoordArray == o.m_PointCoordArray && m_CurrentCoord == o.m_CurrentCoord &&
         m_InitialCoord == o.m_InitialCoord && m_CutOpeningPoints == o.m_CutOpeningPoints &&
         m_ValleyPoints == o.m_ValleyPoints &&
         m_NewPointsForNewFacetAfterCut == o.m_NewPointsForNewFacetAfterCut &&
         m_UpdatePending == o.m_UpdatePending && m_CurrentCoordChanged == o.m_CurrentCoordChanged &&
         m_CuttingStarted == o.m_CuttingStarted && m_FirstSnapping == o.m_FirstSnapping &&
         m_AfterFirstSnapping == o.m_AfterFirstSnapping && m_FirstContact == o.m_FirstContact &&
         m_SecondContact == o.m_SecondContact && m_CleanupCut == o.m_CleanupCut &&
         m_PreviousVertexID == o.m_PreviousVertexID && m_CurrentVertexID == o.m_CurrentVertexID &&
         m_PreviousSnappedVertexID == o.m_PreviousSnappedVertexID &&
         m_SnappedVertexID == o.m_SnappedVertexID && m_PreviousCutPoint == o.m_PreviousCutPoint &&
         m_CurrentCutPoint == o.m_CurrentCutPoint && m_OriginalCopyOfFacet == o.m_OriginalCopyOfFacet &&
         m_NewFacetAfterCut == o.m_NewFacetAfterCut &&
         m_NewNormalsForNewFacetAfterCut == o.m_NewNormalsForNewFacetAfterCut &&
         m_NewRasterMapPointsForNewFacetAfterCut == o.m_NewRasterMapPointsForNewFacetAfterCut;
}

OxXmlObject* OxCuttingPhysicalExtent::clone() const { return new OxCuttingPhysicalExtent(*this); }
OxXmlObject* OxCuttingPhysicalExtent::newObject() const { return new OxCuttingPhysicalExtent(); }

// The cast yields null for a null pointer or a foreign type, hence false. An object of a derived
// class passes and is compared without its own members.
bool OxCuttingPhysicalExtent::equality(OxXmlObject const* other) const {
  auto const* mesh = dynamic_cast<OxCuttingPhysicalExtent const*>(other);
  return mesh != nullptr && *this == *mesh;
}

bool OxCuttingPhysicalExtent::selfTest() const {
  // A flat 4 x 3 grid of vertices (i, j, 0), vertex 4 j + i, two triangles a
  // cell; the tool runs along y = 1.5 from x = 0 to x = 3.1.
  OxCuttingPhysicalExtent mesh;
  OxXmlVectorVector points;
  for (unsigned j = 0; j < 3; ++j)
    for (unsigned i = 0; i < 4; ++i) points.pushBack(OxVector(i, j, 0));
  SurfKeyTriVecPairVector groups;
  groups.resize(1);
  groups[0].first() = std::string("test");
  for (unsigned const k : {0u, 1u, 2u, 4u, 5u, 6u}) {
    OxTriangle t;
    t.setPointIndices(k, k + 5, k + 4);
    t.setNormalIndices(k, k + 5, k + 4);
    groups[0].second().pushBack(t);
    t.setPointIndices(k, k + 1, k + 5);
    t.setNormalIndices(k, k + 1, k + 5);
    groups[0].second().pushBack(t);
  }
  mesh.setPoints(points);
  mesh.setSurfKeyTriVecPairVector(groups);
  mesh.setUseAABB(true);
  mesh.init();
  mesh.initForCuttingProcess();
  OxXmlVectorVector out(12);
  struct Step {
    unsigned vertex;
    OxVector tool;
  };
  // The tool runs midway between the rows y = 1 and y = 2, so two vertices are equally near and
  // the lower index is expected: 4 rather than 8 at the first point.
  Step const steps[] = {{4, OxVector(0, 1.5, 0)},
                        {5, OxVector(1.1, 1.5, 0)},
                        {6, OxVector(2.1, 1.5, 0)},
                        {7, OxVector(3.1, 1.5, 0)}};
  for (Step const& s : steps) {
    mesh.cuttingProcess(s.vertex, s.tool, 0.1, out);
    mesh.updateObjectAfterCut();
  }
  // Four steps give two cuts: the first two are the contacts at vertices 4 and 5, and only the
  // steps to 6 and 7 reach the increment.
  return mesh.numberOfCuts() == 2;
}

bool OxCuttingPhysicalExtent::xmlInit() { return OxTriPhysicalExtent::xmlInit(); }

bool OxCuttingPhysicalExtent::read(OxXmlReader& reader) {
  OxCuttingPhysicalExtent const before(*this);
  bool refused = false;
  bool const result = readMesh(reader, refused);
  if (refused) {
    *this = before;
    return false;
  }
  // The document is the mesh before cutting: a cut this object made before
  // must neither shorten the vertices just read to its old count nor leave
  // its step state behind.
  m_NumberOfCuts = 0;
  forgetCut();
  // With the count at zero this takes the snapshot branch. It also runs when readMesh returns
  // false without refusing the document.
  initForCuttingProcess();
  return result;
}

bool OxCuttingPhysicalExtent::write(OxXmlWriter& writer) const { return OxTriPhysicalExtent::write(writer); }

void OxCuttingPhysicalExtent::registerComponents() { OxTriPhysicalExtent::registerComponents(); }

OxToken OxCuttingPhysicalExtent::token() const { return classToken(); }

void OxCuttingPhysicalExtent::checkModifiedFacetIndices(FacetPair const& facet) {
  OxTriPhysicalExtent::checkModifiedFacetIndices(facet);
}

// Cut-opening points are appended behind the original vertices, so the smaller size leaves them
// out: 12 vertices and two cut steps make 16 entries in m_Points, and the result stays 12.
unsigned OxCuttingPhysicalExtent::initialCount() const {
  return std::min(m_InitialCoord.size(), m_Points.size());
}

void OxCuttingPhysicalExtent::ensureCutTables() {
  if (!m_VertexNeighborFacetsBuilt) findVertexNeighborFacetsVector();
  if (!m_VertexNeighborVerticesBuilt) findVertexNeighborVertices();
  if (!m_NormalsOfPointsBuilt) findNormalOfPoints();
}

// The state before a cut.

void OxCuttingPhysicalExtent::forgetCut() {
  // The cut count, the update flags and the start, split and tip vertices are not touched here;
  // read zeroes the count itself and leaves the others to initForCuttingProcess.
  m_PositionOfVertexWRTtoolPath.clear();
  m_IsVertexNearCut.clear();
  m_IsFacetNearCut.clear();
  m_CutOpeningPoints.clear();
  m_ValleyPoints.clear();
  m_NewFacetAfterCut.clear();
  m_FirstSnapping = true;
  m_AfterFirstSnapping = false;
  m_FirstContact = true;
  m_SecondContact = false;
  m_CleanupCut = false;
  m_PreviousVertexID = m_CurrentVertexID = m_PreviousSnappedVertexID = m_SnappedVertexID = m_TheNoIndex;
  m_PreviousCutPoint = m_CurrentCutPoint = OxVector();
}

// m_NumberOfCuts decides the direction: at zero the mesh is copied into the snapshots, above zero
// the snapshots are copied back into the mesh. The count must therefore still be the old one at
// the branch and is zeroed only after it.
void OxCuttingPhysicalExtent::initForCuttingProcess() {
  m_UpdatePending = false;
  m_CurrentCoordChanged = false;
  m_CuttingStarted = false;
  m_StartVertexID = m_SplitVertexID = m_TipVertexID = m_TheNoIndex;
  if (m_NumberOfCuts == 0) {
    setOriginalCopyOfFacet(surfKeyTriVecPairVector());
    m_PointCoordArray = m_Points;
    m_CurrentCoord = m_Points;
    m_InitialCoord = m_Points;
  } else {
    m_Points.resize(m_InitialCoord.size());
    m_Points = m_InitialCoord;
    m_PointCoordArray = m_InitialCoord;
    m_CurrentCoord = m_InitialCoord;
    // The re-attached triangles name the cut-opening points just dropped:
    // they go back to the facets from before the cut.
    setSurfKeyTriVecPairVector(m_OriginalCopyOfFacet);
    markModified();
  }
  m_NumberOfCuts = 0;
  // The resize has to precede the access to group 0, because a newly constructed or forgotten list
  // may have no group.
  m_NewFacetAfterCut.resize(1);
  m_NewFacetAfterCut[0].second().clear();
  m_NewPointsForNewFacetAfterCut.clear();
  m_NewNormalsForNewFacetAfterCut.clear();
  ensureCutTables();
}

// cuttingProcess runs this at its first step after initForCuttingProcess. With the count at zero,
// an update that resetCurrentCoord marks pending only moves vertices and brings no facet work.
void OxCuttingPhysicalExtent::resetCutting() {
  m_NumberOfCuts = 0;
  m_PreviousVertexID = m_SnappedVertexID = m_PreviousSnappedVertexID = m_CurrentVertexID = m_TheNoIndex;
  m_FirstSnapping = true;
  m_AfterFirstSnapping = false;
  m_FirstContact = true;
  m_SecondContact = false;
  resetCurrentCoord();
  unsigned const n = m_Points.size();
  m_PositionOfVertexWRTtoolPath.assign(n, m_TheNoIndex);
  m_IsVertexNearCut.assign(n, false);
  // The flags mirror the groups and triangles of m_OriginalCopyOfFacet, so the same pair of
  // indices addresses a triangle and its flag.
  m_IsFacetNearCut.resize(m_OriginalCopyOfFacet.size());
  for (unsigned g = 0; g < m_OriginalCopyOfFacet.size(); ++g)
    m_IsFacetNearCut[g].assign(m_OriginalCopyOfFacet[g].second().size(), false);
  ensureCutTables();
}

void OxCuttingPhysicalExtent::changeCurrentCoords() {
  if (m_UpdatePending) return;
  if (m_PointCoordArray.size() == m_InitialCoord.size())
    m_CurrentCoord = m_PointCoordArray;
  else
    Ox::Print::instance().write(
        4, "OxCuttingPhysicalExtent::changeCurrentCoords the size of m_PointCoordArray is wrong\n");
  m_CurrentCoordChanged = true;
  m_UpdatePending = true;
}

void OxCuttingPhysicalExtent::resetCurrentCoord() {
  // Nothing happens while the coordinates are unchanged or an update is waiting. Otherwise the
  // original coordinates take the same pending route as a snapped vertex and reach m_Points only
  // in updateObjectAfterCut.
  if (!m_CurrentCoordChanged || m_UpdatePending) return;
  if (m_CurrentCoord.size() == m_InitialCoord.size())
    m_CurrentCoord = m_InitialCoord;
  else
    Ox::Print::instance().write(
        4, "OxCuttingPhysicalExtent::resetCurrentCoord the size of m_CurrentCoord is wrong\n");
  m_CurrentCoordChanged = false;
  m_UpdatePending = true;
}

// One step.

void OxCuttingPhysicalExtent::cuttingProcess(unsigned const& closestPointID, OxVector const& tool,
                                             double const& opening, OxXmlVectorVector& points) {
  if (m_UpdatePending) return;
  unsigned const c = pickNearestVertexIndex(tool);
  OxVector proxy;
  // The caller's vertex is only a cross-check: on a mismatch a message is written and the vertex
  // found here is used.
  if (c == closestPointID) {
    proxy = findVirtualProxy(closestPointID, tool);
  } else {
    Ox::Print::instance().write(4, "OxCuttingPhysicalExtent::cuttingProcess 'We get wrong closestPtID' \n");
    proxy = findVirtualProxy(c, tool);
  }
  // resetCutting sets m_CurrentVertexID to none, so it has to run before the comparison below; a
  // vertex left from an earlier cut could otherwise hide the first contact.
  if (!m_CuttingStarted) {
    m_CuttingStarted = true;
    resetCutting();
  }
  unsigned const d = pickNearestVertexIndex(proxy);
  if (d == m_CurrentVertexID) return;

  // With vertices 4, 5, 6 and 7 snapped in turn, 4 is the first contact and 5 the second, which
  // sets start 4 and split 5. The step to 6 makes cut 1 with split 5 and tip 6, the step to 7 cut
  // 2 with split 6 and tip 7. The start stays 4.
  if (m_FirstContact) {
    m_PreviousVertexID = m_CurrentVertexID;
    m_CurrentVertexID = m_StartVertexID = d;
    m_PreviousCutPoint = m_CurrentCutPoint;
    m_CurrentCutPoint = proxy;
    nodeSnapping(d, proxy, points);
    m_FirstContact = false;
    m_SecondContact = true;
    return;
  }
  OxVector crossing;
  // Returning here skips the state changes below, so the next tool position tries again from the
  // same m_CurrentCutPoint.
  if (!intersectOfLines(d, m_CurrentCutPoint, proxy, crossing) || !nodeSnapping(d, crossing, points)) return;
  if (m_SecondContact) {
    m_PreviousVertexID = m_StartVertexID = m_CurrentVertexID;
    m_CurrentVertexID = m_SplitVertexID = m_SnappedVertexID;
    m_PreviousCutPoint = m_CurrentCutPoint;
    m_CurrentCutPoint = proxy;
    m_SecondContact = false;
    return;
  }
  m_PreviousVertexID = m_SplitVertexID = m_CurrentVertexID;
  m_CurrentVertexID = m_TipVertexID = m_SnappedVertexID;
  m_PreviousCutPoint = m_CurrentCutPoint;
  // From the first cut on, the stored point is the edge crossing the tip was snapped to; both
  // contacts store the proxy instead.
  m_CurrentCutPoint = crossing;
  OxVector const u = (m_CurrentCutPoint - m_PreviousCutPoint).unitVector();
  // Counted before the call, because settingForCutting derives its indices from the count, and 2 *
  // k - 2 would wrap around for k = 0.
  ++m_NumberOfCuts;
  settingForCutting(opening, m_StartVertexID, m_SplitVertexID, m_TipVertexID, m_PreviousCutPoint,
                    m_CurrentCutPoint, u);
}

void OxCuttingPhysicalExtent::settingForCutting(double const& opening, unsigned const& start,
                                                unsigned const& split, unsigned const& tip,
                                                OxVector const& p0, OxVector const& p1, OxVector const& u) {
  unsigned const k = m_NumberOfCuts;
  // w is at right angles to the path and to the normal at the split vertex. With u = (1, 0, 0) and
  // normal (0, 0, 1) it is (0, -1, 0), and an opening of 0.1 puts the two points 0.1 to either
  // side of p0, so 0.2 apart.
  OxVector const w = u.cross(pointNormal(split)).unitVector();
  // Each cut owns two entries: cut 1 fills 0 and 1, cut 2 fills 2 and 3.
  m_CutOpeningPoints.resize(2 * k);
  m_CutOpeningPoints[2 * k - 2] = p0 + w * opening;
  m_CutOpeningPoints[2 * k - 1] = p0 - w * opening;
  m_Points.reserve(m_Points.size() + 2);
  // Appending keeps the vertex indices already used by the facets valid.
  m_Points.pushBack(m_CutOpeningPoints[2 * k - 2]);
  m_Points.pushBack(m_CutOpeningPoints[2 * k - 1]);
  markModified();
  findNeighborhoodOfCut(start, split, tip, p0, p1, u, w);
}

void OxCuttingPhysicalExtent::updateObjectAfterCut() {
  // Without a pending update the facet work below must not run again for a cut already taken over.
  if (!m_UpdatePending) return;
  m_UpdatePending = false;
  // m_CurrentCoord covers only the vertices from before the cut: after cut 1 on 12 vertices, 12
  // entries are copied and the two opening points behind them keep their place.
  unsigned const n = std::min(m_CurrentCoord.size(), m_Points.size());
  for (unsigned i = 0; i < n; ++i) m_Points[i] = m_CurrentCoord[i];
  // The vertices moved under the facets: the cached contact tree is stale.
  markModified();
  // At zero cuts, after a mere contact, moving the vertices is all there is to do.
  if (m_NumberOfCuts == 1) {
    updateFacetAfterFirstCut();
    creatNewFacetForValley();
  } else if (m_NumberOfCuts >= 2) {
    updateFacetAfterNextCut();
    creatNewFacetForValley();
  }
}
