/*
 * Copies a point set into a reused buffer, runs qhull on it and turns the facet vertex ids that
 * come back into flags, points, triangles or polygons. The free functions handle the qhull run
 * from its state to the clean-up; the class adds the buffers, limits the size of the input and
 * checks the ids before they serve as indices. A hull leaves its ids in the index buffer together
 * with a facet count, and they must be read before the next hull overwrites them. Apart from the
 * flags, the lists a caller passes to the class change only after the ids have passed that check.
 */
#include "geometry/convex/oxConvexHull.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

extern "C" {
#include "libqhull_r/qhull_ra.h"
}

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxGjkTriangle.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/meshes/oxTriangle.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxXmlVectorType.h"

namespace {

/// Runs one hull on its own qhull state and copies the facets' vertex ids into
/// `indices`, never more than `capacity` of them. Returns the number of ids
/// written, or -1 when qhull gave up. Nothing with a destructor lives here:
/// qhull leaves its errors by longjmp back into this frame.
int runQhull(qhT* qh, char* options, double* points, int n, int dimension, bool triangulated, int* indices,
             long capacity) {
  // The state comes from a plain new and holds indeterminate values until qh_zero clears it, so
  // this has to come first.
  qh_zero(qh, stderr);
  qh_init_A(qh, stdin, stdout, stderr, 0, nullptr);
  volatile int written = 0;
  // The direct call yields 0 and starts the hull; a qhull error comes back here with a nonzero
  // code, skips the block and goes on to the clean-up below.
  int const exitCode = setjmp(qh->errexit);
  if (exitCode == 0) {
    qh->NOerrexit = False;
    qh_initflags(qh, options);
    // The flags must be set before this call, which prepares the run from them; the last argument,
    // False, leaves the points' memory with the caller.
    qh_init_B(qh, points, n, dimension, False);
    qh_qhull(qh);
    if (triangulated) qh_triangulate(qh);
    qh_findgood_all(qh, qh->facet_list);
    facetT* facet;
    FORALLfacets {
      if (triangulated) {
        // qh_facet3vertex hands out a temporary set ordered by the facet's orientation, to be
        // given back with qh_settempfree. The set in the other branch belongs to the facet, so it
        // is not freed, and its order does not follow the orientation.
        setT* vertices = qh_facet3vertex(qh, facet);
        vertexT *vertex, **vertexp;
        FOREACHvertex_(vertices) {
          if (written < capacity) indices[written] = qh_pointid(qh, vertex->point);
          written = written + 1;
        }
        qh_settempfree(qh, &vertices);
      } else {
        vertexT *vertex, **vertexp;
        FOREACHvertex_(facet->vertices) {
          if (written < capacity) indices[written] = qh_pointid(qh, vertex->point);
          written = written + 1;
        }
      }
    }
  }
  // Both outcomes pass through here. Error jumps are switched off first, then qh_freeqhull
  // releases the long memory, and qh_memfreeshort goes last because it frees the allocator's own
  // buffers.
  qh->NOerrexit = True;
  qh_freeqhull(qh, !qh_ALL);
  int currentLong = 0;
  int totalLong = 0;
  qh_memfreeshort(qh, &currentLong, &totalLong);
  if (exitCode != 0) return -1;
  // A facet list longer than the buffer would be a qhull fault; it is cut,
  // never written past.
  return written < capacity ? written : static_cast<int>(capacity);
}

// Keeps the qhull state in a unique_ptr outside the frame that longjmp returns to, so it is freed
// on success and on failure alike.
int hull(double* points, int n, int dimension, bool triangulated, int* indices, long capacity) {
  if (n <= 0 || dimension <= 0 || indices == nullptr) return -1;
  std::unique_ptr<qhT> qh(new qhT);
  // qhull takes its options as a writable char array and skips the first word as the program name.
  // Qt asks for triangulated facets, QJ joggles the input and Pp silences precision warnings.
  char options3d[] = "qhull Qt QJ Pp";
  char defaults[] = "qhull";
  return runQhull(qh.get(), triangulated ? options3d : defaults, points, n, dimension, triangulated, indices,
                  capacity);
}

}  // namespace

bool qHull(double* points, int n, int*& indices, int& count) {
  // A triangulated hull with v vertices has 2v - 4 triangles, so 6v - 12 ids, and v is at most n.
  // The 18 points of the self-test get 120 entries; their hull has 12 vertices and thus 20
  // triangles, or 60 ids.
  long const capacity = n > 0 ? 6L * n + 12 : 0;
  int const written = hull(points, n, 3, true, indices, capacity);
  count = written > 0 ? written / 3 : 0;
  return written >= 0;
}

int qHull(double* points, int n, int dimension, int*& indices, int& count) {
  // The plane bounds its edges by the buffer the planar hull sizes; other
  // dimensions trust the caller's buffer.
  long const capacity = dimension == 2 ? 4L * n + 8 : LONG_MAX;
  int const written = dimension > 0 ? hull(points, n, dimension, false, indices, capacity) : -1;
  // This equals the number of facets only when each has exactly `dimension` vertices: six square
  // facets in space would give 24 ids and a count of 8. A dimension of 0 or less has already made
  // `written` -1, so it never divides.
  count = written > 0 ? written / dimension : 0;
  return written >= 0 ? count : -1;
}

bool OxConvexHull::selfTest() const {
  static double const sample[18][3] = {{0.06112024379998471, 0.2479331551566097, 0.01253286377762708},
                                       {-0.3601625006274902, -0.2511491405322675, -0.0636068732138787},
                                       {-0.04072152081944191, -0.4066040067995004, 0.2064569901735122},
                                       {-0.07737168257811261, -0.3858723979311738, -0.3573929223766484},
                                       {0.297152499945045, 0.2420603379067595, 0.3080933916457868},
                                       {0.1256270665914072, 0.4141033058186092, -0.1657462605887524},
                                       {0.3025956692198251, -0.2745937037045078, -0.09637992558663705},
                                       {0.1425875068107504, 0.4682219396049361, 0.4061313629207494},
                                       {-0.1501904825216071, -0.2514424782725447, 0.006265728274607807},
                                       {0.3080911494866863, 0.08794309858972493, 0.05965339630809929},
                                       {-0.405372629785326, -0.09778954237493642, 0.4511581570386497},
                                       {-0.3848620954759997, -0.3772395661820095, -0.2653897816924283},
                                       {-0.4060627407450813, 0.3035155626046616, 0.1860544082578778},
                                       {0.01643422107811476, 0.2099496184009589, -0.3767690913535366},
                                       {-0.3581193432753155, 0.0881964616367561, 0.3179261258970259},
                                       {0.3843915503326725, 0.4687795201025713, -0.2226132179821033},
                                       {-0.4603567961234197, -0.2166727564452894, 0.3809802070082913},
                                       {0.1343322937696542, -0.277143577837519, 0.04788554091740915}};
  static int const facets[20][3] = {{2, 11, 16},  {3, 11, 2},   {13, 3, 15},  {11, 3, 13}, {4, 7, 15},
                                    {12, 11, 13}, {11, 12, 16}, {3, 6, 15},   {6, 3, 2},   {6, 4, 15},
                                    {4, 6, 2},    {4, 10, 7},   {12, 10, 16}, {10, 12, 7}, {10, 2, 16},
                                    {10, 4, 2},   {7, 5, 15},   {12, 5, 7},   {5, 13, 15}, {5, 12, 13}};
  unsigned int const n = 18;
  std::unique_ptr<double[]> const coordinates(new double[3 * n]);
  for (unsigned int i = 0; i < n; ++i)
    for (unsigned int k = 0; k < 3; ++k) coordinates[3 * i + k] = sample[i][k];
  std::unique_ptr<int[]> indices(new int[6 * n + 12]);
  int* ids = indices.get();
  int count = 0;
  bool const hulled = qHull(coordinates.get(), static_cast<int>(n), ids, count);
  if (ids != indices.get()) indices.reset(ids);
  if (!hulled || count != 20) return false;
  for (int f = 0; f < 20; ++f)
    for (int k = 0; k < 3; ++k)
      if (ids[3 * f + k] != facets[f][k]) return false;

  OxXmlVectorVector points;
  for (unsigned int i = 0; i < n; ++i) points.pushBack(OxVector(sample[i][0], sample[i][1], sample[i][2]));
  OxXmlVectorVector hull;
  // The facet table uses 12 different ids, the smallest being 2: points 0 and 1 are no hull
  // vertices, so the hull points, kept in input order, begin with point 2.
  if (!computeConvexHull(points, hull) || hull.size() != 12 || !hull[0].approxEq(points[2], 1e-8))
    return false;

  double const plane[10] = {0, 0, 1, 0, 0.5, 0.5, 0, 1, 1, 1};
  std::vector<unsigned int> corners;
  compute2DConvexHull(plane, 5, corners);
  return true;
}

OxConvexHull::~OxConvexHull() {
  delete[] m_pIndices;
  delete[] m_pPoints;
}

// Grows only, and does not carry the old contents over, so callers reserve before they fill the
// buffer.
void OxConvexHull::reservePoints(unsigned int entries) const {
  if (entries <= m_PointCapacity) return;
  delete[] m_pPoints;
  m_pPoints = new double[entries];
  m_PointCapacity = entries;
}

void OxConvexHull::reserveIndices(unsigned int entries) const {
  if (entries <= m_IndexCapacity) return;
  delete[] m_pIndices;
  m_pIndices = new int[entries];
  m_IndexCapacity = entries;
}

template <class PointAt>
bool OxConvexHull::hullOf(unsigned int n, PointAt const& at, int& count) const {
  count = 0;
  // qhull names points by int; its id range and the index buffer bound the set.
  if (n > static_cast<unsigned int>((INT_MAX - 12) / 6)) {
    Ox::Print::instance().write(4, "OxConvexHull::computeConvexHull(): too many points (%u).\n", n);
    return false;
  }
  if (n == 0) return false;
  // The size check above keeps these unsigned products from wrapping: with a 32-bit int the
  // largest n is 357913939, and 6n + 12 is then 2147483646, still within int.
  reservePoints(3 * n);
  reserveIndices(6 * n + 12);
  for (unsigned int i = 0; i < n; ++i) {
    OxVector const& p = at(i);
    // A NaN compares as neither above nor below anything, so it has no side of a facet plane; the
    // first such or infinite coordinate ends the call before qhull starts.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      Ox::Print::instance().write(4, "OxConvexHull::computeConvexHull(): point %u is not finite.\n", i);
      return false;
    }
    m_pPoints[3 * i] = p.x;
    m_pPoints[3 * i + 1] = p.y;
    m_pPoints[3 * i + 2] = p.z;
  }
  // A run that yields no triangle counts as failed too, so after true there is at least one facet
  // to read.
  return qHull(m_pPoints, static_cast<int>(n), m_pIndices, count) && count > 0;
}

bool OxConvexHull::hullTriangles(OxXmlVectorVector const& points, int& count) const {
  return hullOf(
      points.size(), [&points](unsigned int i) -> OxVector const& { return points[i]; }, count);
}

bool OxConvexHull::hullTriangles(std::vector<OxVector> const& points, int& count) const {
  // With a 64-bit size the cast below would wrap without this check: 2^32 + 5 points would be
  // hulled as 5. This exit leaves `count` as the caller set it.
  if (points.size() > UINT_MAX) return false;
  return hullOf(
      static_cast<unsigned int>(points.size()),
      [&points](unsigned int i) -> OxVector const& { return points[i]; }, count);
}

bool OxConvexHull::idsInRange(int count, unsigned int n) const {
  for (int i = 0; i < 3 * count; ++i)
    if (m_pIndices[i] < 0 || static_cast<unsigned int>(m_pIndices[i]) >= n) return false;
  return true;
}

bool OxConvexHull::computeConvexHull(OxXmlVectorVector const& points, std::vector<bool>& onHull) const {
  unsigned int const n = points.size();
  onHull.assign(n, false);
  int count = 0;
  if (!hullTriangles(points, count)) return false;
  for (int i = 0; i < 3 * count; ++i) {
    int const id = m_pIndices[i];
    if (id < 0 || static_cast<unsigned int>(id) >= n) return false;
    onHull[id] = true;
  }
  return true;
}

bool OxConvexHull::computeConvexHull(OxXmlVectorVector const& points, OxXmlVectorVector& hullPoints) const {
  std::vector<bool> onHull;
  if (!computeConvexHull(points, onHull)) return false;
  // `hullPoints` must be another object than `points`, since clearing it would empty the input
  // before the copy.
  hullPoints.clear();
  hullPoints.reserve(points.size());
  for (unsigned int i = 0; i < points.size(); ++i)
    if (onHull[i]) hullPoints.pushBack(points[i]);
  return true;
}

bool OxConvexHull::computeConvexHull(std::vector<OxVector> const& points,
                                     std::vector<OxGJKTriangle>& triangles, std::vector<bool>* onHull) const {
  unsigned int const n = static_cast<unsigned int>(points.size());
  if (onHull) onHull->assign(points.size(), false);
  int count = 0;
  if (!hullTriangles(points, count)) return false;
  if (onHull) {
    // The range check happens here along with the flags, so idsInRange is needed only when no
    // flags are asked for.
    for (int i = 0; i < 3 * count; ++i) {
      int const id = m_pIndices[i];
      if (id < 0 || static_cast<unsigned int>(id) >= n) return false;
      (*onHull)[static_cast<unsigned int>(id)] = true;
    }
  } else if (!idsInRange(count, n)) {
    // The polytope indexes its points by these ids: out of range they would
    // read past the lists.
    return false;
  }
  triangles.resize(static_cast<unsigned int>(count));
  for (int j = 0; j < count; ++j)
    for (int k = 0; k < 3; ++k) triangles[j].vertices[k] = static_cast<unsigned int>(m_pIndices[3 * j + k]);
  return true;
}

bool OxConvexHull::computeConvexHull(OxXmlVectorVector const& points,
                                     OxXmlVectorType<OxPolygon>& polygons) const {
  int count = 0;
  if (!hullTriangles(points, count) || !idsInRange(count, points.size())) return false;
  polygons.resize(static_cast<unsigned int>(count));
  for (int j = 0; j < count; ++j) {
    OxPolygon& polygon = polygons[j];
    // An entry left from an earlier call may still hold that hull's ids, and the new ones would be
    // added after them.
    polygon.clearPointIndices();
    polygon.reservePointIndices(3);
    // Adding the ids backwards flips the facet: (2, 11, 16) becomes (16, 11, 2).
    polygon.addPointIndex(static_cast<unsigned int>(m_pIndices[3 * j + 2]));
    polygon.addPointIndex(static_cast<unsigned int>(m_pIndices[3 * j + 1]));
    polygon.addPointIndex(static_cast<unsigned int>(m_pIndices[3 * j]));
  }
  return true;
}

bool OxConvexHull::computeConvexHull(OxXmlVectorVector const& points,
                                     OxXmlVectorType<OxTriangle>& triangles) const {
  int count = 0;
  if (!hullTriangles(points, count) || !idsInRange(count, points.size())) return false;
  triangles.resize(static_cast<unsigned int>(count));
  for (int j = 0; j < count; ++j)
    triangles[j].setPointIndices(static_cast<unsigned int>(m_pIndices[3 * j + 2]),
                                 static_cast<unsigned int>(m_pIndices[3 * j + 1]),
                                 static_cast<unsigned int>(m_pIndices[3 * j]));
  return true;
}

bool OxConvexHull::compute2DConvexHull(double const* points, unsigned int const& n,
                                       std::vector<unsigned int>& hullIndices) const {
  if (n == 0 || n > static_cast<unsigned int>((INT_MAX - 8) / 4)) return false;
  reserveIndices(4 * n + 8);
  // qhull reads the points without changing them; the copy keeps the caller's
  // array const.
  reservePoints(2 * n);
  for (unsigned int i = 0; i < 2 * n; ++i) m_pPoints[i] = points[i];
  int count = 0;
  if (qHull(m_pPoints, static_cast<int>(n), 2, m_pIndices, count) <= 0) return false;
  // A corner ends two edges, so its id comes up twice; the flags merge the two.
  m_PlanarHullFlags.assign(n, false);
  for (int i = 0; i < 2 * count; ++i) {
    int const id = m_pIndices[i];
    if (id < 0 || static_cast<unsigned int>(id) >= n) return false;
    m_PlanarHullFlags[id] = true;
  }
  // The result is ordered by index, not around the outline. For the unit square with its centre as
  // point 2, four edges give eight ids and the result is 0, 1, 3, 4. A failure before this line
  // leaves `hullIndices` as it was.
  hullIndices.clear();
  for (unsigned int i = 0; i < n; ++i)
    if (m_PlanarHullFlags[i]) hullIndices.push_back(i);
  return true;
}
