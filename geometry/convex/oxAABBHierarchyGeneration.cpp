/*
 * Folds mesh vertices into axis-aligned boxes, one around the whole mesh and one per facet, and
 * answers quick rejection tests against the whole box. buildBoundingCubes fills both results
 * through their setters, so the outsideBoundingCube tests mean something only after a build or a
 * setWholeAABB, and they go on answering from that box until the next one. The facet boxes are
 * stored and handed out, but the tests here don't read them.
 */
#include "geometry/convex/oxAABBHierarchyGeneration.h"

#include "geometry/meshes/oxBasePhysicalExtent.h"

namespace {

// Starts inverted so that the first point added sets both limits on every axis: after (2, 5, -1)
// alone, lo and hi are both (2, 5, -1). That is why add makes two independent comparisons; an else
// between them would leave hi at -1e300 after a single point.
struct Bounds {
  double lo[3] = {1e300, 1e300, 1e300};
  double hi[3] = {-1e300, -1e300, -1e300};

  void add(OxVector const& p) {
    double const c[3] = {p.x, p.y, p.z};
    for (unsigned a = 0; a < 3; ++a) {
      if (lo[a] > c[a]) lo[a] = c[a];
      if (c[a] > hi[a]) hi[a] = c[a];
    }
  }
  OxAxisAlignedBoundingBox box() const {
    return OxAxisAlignedBoundingBox(lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]);
  }
};

}  // namespace

OxAABBHierarchyGeneration::OxAABBHierarchyGeneration() = default;

OxAABBHierarchyGeneration::OxAABBHierarchyGeneration(OxAABBHierarchyGeneration const&) {}

OxAABBHierarchyGeneration::~OxAABBHierarchyGeneration() = default;

OxAABBHierarchyGeneration& OxAABBHierarchyGeneration::operator=(OxAABBHierarchyGeneration const&) {
  return *this;
}

bool OxAABBHierarchyGeneration::operator==(OxAABBHierarchyGeneration const&) const { return true; }

// Both ends must be beyond the same plane. With a box from 0 to 1 on each axis, the segment (-1,
// 0.5, 0) to (0.5, 2, 0) has its ends beyond different faces and gives false, although it passes
// clear of the box.
bool OxAABBHierarchyGeneration::outsideBoundingCube(OxVector const& a, OxVector const& b) const {
  OxVector const& lo = m_WholeAABB.minimum();
  OxVector const& hi = m_WholeAABB.maximum();
  if (a.x < lo.x && b.x < lo.x) return true;
  if (a.x > hi.x && b.x > hi.x) return true;
  if (a.y < lo.y && b.y < lo.y) return true;
  if (a.y > hi.y && b.y > hi.y) return true;
  if (a.z < lo.z && b.z < lo.z) return true;
  return a.z > hi.z && b.z > hi.z;
}

bool OxAABBHierarchyGeneration::outsideBoundingCube(OxVector const& p) const {
  OxVector const& lo = m_WholeAABB.minimum();
  OxVector const& hi = m_WholeAABB.maximum();
  return p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y || p.z < lo.z || p.z > hi.z;
}

OxAxisAlignedBoundingBox const& OxAABBHierarchyGeneration::wholeAABB() const { return m_WholeAABB; }

void OxAABBHierarchyGeneration::setWholeAABB(OxAxisAlignedBoundingBox const& box) { m_WholeAABB = box; }

void OxAABBHierarchyGeneration::buildBoundingCubes(OxBasePhysicalExtent const& mesh) {
  OxXmlVectorVector const& points = mesh.points();
  unsigned const n = points.size();
  Bounds whole;
  for (OxVector const& p : points.vectorContainer()) whole.add(p);
  setWholeAABB(whole.box());
  FacetBoxes boxes;
  unsigned const groups = mesh.numberOfGroups();
  boxes.resize(groups);
  for (unsigned g = 0; g < groups; ++g) {
    unsigned const facets = mesh.numberOfFacetsInGroup(g);
    boxes[g].resize(facets);
    for (unsigned f = 0; f < facets; ++f) {
      Bounds facet;
      unsigned const corners = mesh.numberOfPointsInFacet(g, f);
      for (unsigned k = 0; k < corners; ++k) {
        unsigned const v = mesh.getFacetPointIndex(g, f, k);
        // A corner the mesh lacks would be read past the vertex list.
        if (v < n) facet.add(points[v]);
      }
      // Stored even when no corner was usable, so that [g][f] keeps matching the mesh's own facet
      // numbering.
      boxes[g][f] = facet.box();
    }
  }
  setFacetAABBVectorVector(boxes);
}

OxAABBHierarchyGeneration::FacetBoxes const& OxAABBHierarchyGeneration::facetAABBVectorVector() const {
  return m_FacetAABBVectorVector;
}

void OxAABBHierarchyGeneration::setFacetAABBVectorVector(FacetBoxes const& boxes) {
  m_FacetAABBVectorVector = boxes;
}

bool OxAABBHierarchyGeneration::checkCollision() const { return false; }
