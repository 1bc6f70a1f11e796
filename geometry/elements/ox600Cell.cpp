/*
 * Builds the 600-cell, the regular four-dimensional polytope of 600 tetrahedra, and samples
 * rotations by laying one grid of points in each of 300 of its cells. setup() derives edges from
 * vertices, triangles from edges and cells from triangles, each stage relying on the sorted order
 * of the one before, and then keeps one cell of each antipodal pair. The sampling set-up fills a
 * single barycentric lattice and neighbour table that the kept cells share. sample() splits its
 * index into a cell and a lattice point. The index accessors log an out-of-range argument and
 * answer with 0 or a default orientation.
 */
#include "geometry/elements/ox600Cell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "foundCore/oxPrint.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// The counts follow from each other: 12 edges meet at a vertex (120 * 12 / 2 = 720), 5 triangles
// at an edge (720 * 5 / 3 = 1200) and 2 cells at a triangle (1200 * 2 / 4 = 600). The search
// windows in setup() rest on the 12 and the 5.
constexpr unsigned int VertexCount = 120;
constexpr unsigned int EdgeCount = 720;
constexpr unsigned int TriangleCount = 1200;
constexpr unsigned int CellCount = 600;
// One cell of each antipodal pair: q and -q are the same rotation, so the other 300 cells would
// repeat the samples.
constexpr unsigned int HalfCount = 300;
// Marks a missing table entry; real indices stay below 1200.
constexpr unsigned int None = ~0u;

// The square of 1/phi, about 0.618034 squared. The next nearest vertices lie at squared distance
// 1, so the tolerance cannot let in a wrong pair.
constexpr double EdgeSquared = 0.3819660112501051;
constexpr double EdgeTolerance = 1e-6;
// A scalar part this close to 0 counts as neither sign, so a cell that merely touches the plane of
// zero scalar part does not count as straddling it.
constexpr double SignTolerance = 1e-10;
constexpr double AntipodeTolerance = 1e-6;

/// The largest grid laid in a cell: n^3 grid indices are held during a set-up.
constexpr int MaxGridSize = 201;

// The reference regular tetrahedron of edge 1 in which the grid is laid.
constexpr double CentroidX = 0.5;
constexpr double CentroidY = 0.2886751345948129;
constexpr double CentroidZ = 0.20412414523193148;
// Equal to CentroidZ, because the base face lies in the plane z = 0.
constexpr double InRadius = 0.20412414523193148;
// Outward unit normals of the four faces. A point is inside when its offset from the centroid
// reaches no further than InRadius along each of them.
constexpr double FaceNormals[4][3] = {{0.0, 0.0, -1.0},
                                      {0.0, -0.9428090415820635, 1.0 / 3.0},
                                      {0.8164965809277261, 0.47140452079103173, 1.0 / 3.0},
                                      {-0.8164965809277261, 0.47140452079103173, 1.0 / 3.0}};

/// Grid steps tried for the neighbour lists: squared lengths 1, 2, 3 and 5.
constexpr int Offsets[50][3] = {
    {1, 0, 0},   {-1, 0, 0}, {0, 1, 0},   {0, -1, 0}, {0, 0, 1},  {0, 0, -1}, {0, -1, -1},  {0, 1, -1},
    {0, -1, 1},  {0, 1, 1},  {-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1},  {-1, -1, 0},  {1, -1, 0},
    {-1, 1, 0},  {1, 1, 0},  {1, -1, -1}, {1, 1, -1}, {1, -1, 1}, {1, 1, 1},  {-1, -1, -1}, {-1, 1, -1},
    {-1, -1, 1}, {-1, 1, 1}, {2, -1, 0},  {2, 1, 0},  {2, 0, -1}, {2, 0, 1},  {-2, -1, 0},  {-2, 1, 0},
    {-2, 0, -1}, {-2, 0, 1}, {-1, 2, 0},  {1, 2, 0},  {0, 2, -1}, {0, 2, 1},  {-1, -2, 0},  {1, -2, 0},
    {0, -2, -1}, {0, -2, 1}, {-1, 0, 2},  {1, 0, 2},  {0, -1, 2}, {0, 1, 2},  {-1, 0, -2},  {1, 0, -2},
    {0, -1, -2}, {0, 1, -2}};

int dotOffsets(int const* a, int const* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

Ox600Cell::Ox600Cell() {
  allocateArrays();
  setup();
}

// Rebuilds the fixed tables instead of copying them, since setup() works from constants alone, and
// then takes over the sampling state.
Ox600Cell::Ox600Cell(Ox600Cell const& other) {
  allocateArrays();
  setup();
  copySpecificData(other);
}

Ox600Cell::~Ox600Cell() = default;

// The fixed tables need no copying, as both objects already hold the same ones.
Ox600Cell& Ox600Cell::operator=(Ox600Cell const& other) {
  if (this != &other) copySpecificData(other);
  return *this;
}

// Compares the sample count alone; the fixed tables are the same in every object, and the lattice
// itself is not compared.
bool Ox600Cell::operator==(Ox600Cell const& other) const { return m_sampleCount == other.m_sampleCount; }

// These four belong together: the count says how much of the lattice is in use, the capacity how
// much it can hold, and the neighbour lists hold indices into it.
void Ox600Cell::copySpecificData(Ox600Cell const& other) {
  m_sampleCount = other.m_sampleCount;
  m_baryCentric = other.m_baryCentric;
  m_baryCapacity = other.m_baryCapacity;
  m_neighbors = other.m_neighbors;
}

// Must run before setup(), which fills these tables by index. m_halfEdges takes 12 numbers per
// kept cell: three edge vectors of four components.
void Ox600Cell::allocateArrays() {
  m_vertices.assign(VertexCount * 4, 0.0);
  m_edges.assign(EdgeCount * 2, 0);
  m_triangles.assign(TriangleCount * 3, 0);
  m_cells.assign(CellCount * 4, 0);
  m_antipodes.assign(CellCount, 0);
  m_halfNeighbors.assign(HalfCount * 4, 0);
  m_halfBase.assign(HalfCount * 4, 0.0);
  m_halfEdges.assign(HalfCount * 12, 0.0);
}

// Can be run again on a finished object, because the lists that grow are cleared and the other
// tables are overwritten. Later stages read the member tables of earlier ones, so the order of the
// stages is fixed.
bool Ox600Cell::setup() {
  // Vertices: the sign variants of seventeen generating rows, scaled by 1/phi.
  double const phi = 1.618033988749895, h = 0.8090169943749475, H = 1.3090169943749475;
  double const rows[17][4] = {{phi, 0, 0, 0}, {0, phi, 0, 0}, {0, 0, phi, 0}, {0, 0, 0, phi}, {0, h, 0.5, H},
                              {0, 0.5, H, h}, {0, H, h, 0.5}, {h, 0, H, 0.5}, {0.5, 0, h, H}, {H, 0, 0.5, h},
                              {0.5, H, 0, h}, {H, h, 0, 0.5}, {h, 0.5, 0, H}, {H, 0.5, h, 0}, {h, H, 0.5, 0},
                              {0.5, h, H, 0}, {h, h, h, h}};
  unsigned int vertexCount = 0;
  for (auto const& row : rows) {
    unsigned int nonZero[4];
    unsigned int m = 0;
    for (unsigned int c = 0; c < 4; ++c)
      if (row[c] != 0.0) nonZero[m++] = c;
    // A row with m non-zero entries has 2^m sign variants, and bit j of k flips the j-th of them.
    // Four rows give 2 each, twelve give 8 and the last gives 16: 8 + 96 + 16 = 120. Zero entries
    // are left out because flipping them would repeat a vertex.
    for (unsigned int k = 0; k < (1u << m) && vertexCount < VertexCount; ++k, ++vertexCount) {
      double* v = &m_vertices[vertexCount * 4];
      for (unsigned int c = 0; c < 4; ++c) v[c] = row[c];
      for (unsigned int j = 0; j < m; ++j)
        if (k & (1u << j)) v[nonZero[j]] = -v[nonZero[j]];
      // Every row has length phi, so the scaling puts the vertices on the unit sphere, where they
      // stand for rotations.
      for (unsigned int c = 0; c < 4; ++c) v[c] *= edgeLength();
    }
  }

  // Edges between vertices at the edge length, in pair order.
  std::vector<unsigned int> edgeOf(VertexCount * VertexCount, None);
  unsigned int edgeCount = 0;
  // Taking a < b in this order sorts the edges by first vertex and then by second. Edges with the
  // same first vertex are therefore consecutive, which the triangle search needs.
  for (unsigned int a = 0; a < VertexCount; ++a)
    for (unsigned int b = a + 1; b < VertexCount; ++b) {
      double d = 0.0;
      for (unsigned int c = 0; c < 4; ++c) {
        double const diff = m_vertices[a * 4 + c] - m_vertices[b * 4 + c];
        d += diff * diff;
      }
      if (std::fabs(d - EdgeSquared) <= EdgeTolerance && edgeCount < EdgeCount) {
        m_edges[edgeCount * 2] = a;
        m_edges[edgeCount * 2 + 1] = b;
        // Filled for a < b only, so a lookup must name the smaller vertex first or it finds None.
        edgeOf[a * VertexCount + b] = edgeCount++;
      }
    }

  // Triangles (a, b, c), a < b < c: edge (a, b), a later edge (a, c) among the
  // next eleven, and the edge (b, c).
  unsigned int triangleCount = 0;
  std::vector<unsigned int> triangleVertices;  // a, b, c per triangle
  for (unsigned int e1 = 0; e1 < edgeCount; ++e1) {
    unsigned int const a = m_edges[e1 * 2], b = m_edges[e1 * 2 + 1];
    // At most 12 edges start at a, and they are consecutive, so the other edges of a lie within
    // the next 11 places.
    for (unsigned int e2 = e1 + 1; e2 <= e1 + 11 && e2 < edgeCount; ++e2) {
      if (m_edges[e2 * 2] != a) continue;
      unsigned int const c = m_edges[e2 * 2 + 1];
      unsigned int const e3 = edgeOf[b * VertexCount + c];
      // Edges are sorted by first vertex and b > a, so an existing edge (b, c) comes after e2. The
      // order test keeps each triangle's edges ascending.
      if (e3 == None || e3 <= e2 || triangleCount >= TriangleCount) continue;
      m_triangles[triangleCount * 3] = e1;
      m_triangles[triangleCount * 3 + 1] = e2;
      m_triangles[triangleCount * 3 + 2] = e3;
      triangleVertices.insert(triangleVertices.end(), {a, b, c});
      ++triangleCount;
    }
  }
  // Narrows the search for a triangle to the few that share its first edge, instead of all 1200.
  std::vector<std::vector<unsigned int> > trianglesByFirstEdge(edgeCount);
  for (unsigned int t = 0; t < triangleCount; ++t) trianglesByFirstEdge[m_triangles[t * 3]].push_back(t);
  // Expects a < b < c. Two edges from the same vertex fix the triangle, so matching (a, b) and (a,
  // c) is enough; None when an edge or the triangle does not exist.
  auto triangleOfVertices = [&](unsigned int a, unsigned int b, unsigned int c) {
    unsigned int const ab = edgeOf[a * VertexCount + b], ac = edgeOf[a * VertexCount + c];
    if (ab == None || ac == None) return None;
    for (unsigned int t : trianglesByFirstEdge[ab])
      if (m_triangles[t * 3 + 1] == ac) return t;
    return None;
  };

  // Cells (a, b, c, d): triangles (a, b, c), (a, b, d) among the next four,
  // (a, c, d) and (b, c, d).
  unsigned int cellCount = 0;
  for (unsigned int t1 = 0; t1 < triangleCount; ++t1) {
    unsigned int const a = triangleVertices[t1 * 3], b = triangleVertices[t1 * 3 + 1],
                       c = triangleVertices[t1 * 3 + 2];
    // Triangles were found in order of their first edge, so those sharing (a, b) are consecutive.
    // An edge bounds five triangles, which leaves at most four after t1.
    for (unsigned int t2 = t1 + 1; t2 <= t1 + 4 && t2 < triangleCount; ++t2) {
      if (m_triangles[t2 * 3] != m_triangles[t1 * 3]) continue;
      // d > c, because triangles on one first edge are ordered by their third vertex. The lookups
      // below thus get ascending vertices, and each cell is found from its smallest triangle
      // alone.
      unsigned int const d = triangleVertices[t2 * 3 + 2];
      unsigned int const t3 = triangleOfVertices(a, c, d);
      unsigned int const t4 = triangleOfVertices(b, c, d);
      if (t3 == None || t4 == None || t4 <= t3 || cellCount >= CellCount) continue;
      unsigned int* cell = &m_cells[cellCount * 4];
      // The order abc, abd, acd, bcd is relied on by tetrahedronEdgeIndex() and
      // tetrahedronVertexIndex(), which pick edges and vertices by position.
      cell[0] = t1;
      cell[1] = t2;
      cell[2] = t3;
      cell[3] = t4;
      ++cellCount;
    }
  }

  // Upper, lower and straddling cells by the scalar parts of their vertices.
  m_upperCells.clear();
  m_lowerCells.clear();
  m_straddlingCells.clear();
  std::vector<double> centroids(CellCount * 4, 0.0);
  std::vector<bool> isHalf(CellCount, false);
  m_halfCells.clear();
  // tetrahedronVertexIndex() reads the cells, triangles and edges stored above, so this pass has
  // to follow them.
  for (unsigned int k = 0; k < cellCount; ++k) {
    bool below = false, above = false;
    double sum[4] = {0, 0, 0, 0};
    for (unsigned int v = 0; v < 4; ++v) {
      double const* q = &m_vertices[tetrahedronVertexIndex(k, v) * 4];
      below = below || q[0] < -SignTolerance;
      above = above || q[0] > SignTolerance;
      for (unsigned int c = 0; c < 4; ++c) sum[c] += q[c];
    }
    if (!below)
      m_upperCells.push_back(k);
    else if (!above)
      m_lowerCells.push_back(k);
    else
      m_straddlingCells.push_back(k);
    for (unsigned int c = 0; c < 4; ++c) centroids[k * 4 + c] = sum[c] * 0.25;
    double const w = sum[0], x = sum[1], y = sum[2], z = sum[3];
    // The sign of the first non-zero component decides, which picks one of two opposite cells even
    // when the scalar parts cancel. For a sum of (0, -1, 2, 0) the test fails, while for its
    // opposite (0, 1, -2, 0) the second clause holds.
    bool const positive = w > 0.0 || (w >= 0.0 && x > 0.0) || (w >= 0.0 && x >= 0.0 && y > 0.0) ||
                          (w >= 0.0 && x >= 0.0 && y >= 0.0 && z > 0.0);
    if (positive && m_halfCells.size() < HalfCount) {
      isHalf[k] = true;
      m_halfCells.push_back(k);
    }
  }

  // Antipodes: centroids that sum to zero.
  auto opposite = [&](unsigned int p, unsigned int q) {
    for (unsigned int c = 0; c < 4; ++c)
      if (std::fabs(centroids[p * 4 + c] + centroids[q * 4 + c]) > AntipodeTolerance) return false;
    return true;
  };
  // Negating a cell swaps the signs of its scalar parts, so the opposite of an upper cell is a
  // lower one, and that of a straddling cell is straddling too. This spares a search over all
  // pairs.
  for (unsigned int p : m_upperCells)
    for (unsigned int q : m_lowerCells)
      if (opposite(p, q)) {
        m_antipodes[p] = q;
        m_antipodes[q] = p;
      }
  for (std::size_t i = 0; i < m_straddlingCells.size(); ++i)
    for (std::size_t j = i + 1; j < m_straddlingCells.size(); ++j)
      if (opposite(m_straddlingCells[i], m_straddlingCells[j])) {
        m_antipodes[m_straddlingCells[i]] = m_straddlingCells[j];
        m_antipodes[m_straddlingCells[j]] = m_straddlingCells[i];
      }

  // Every triangle bounds exactly two cells.
  std::vector<unsigned int> cellsOfTriangle(TriangleCount * 2, None);
  std::vector<unsigned int> cellsOnTriangle(TriangleCount, 0);
  for (unsigned int k = 0; k < cellCount; ++k)
    for (unsigned int t = 0; t < 4; ++t) {
      unsigned int const tri = m_cells[k * 4 + t];
      // Only two cells are stored per triangle, but further ones are still counted, so that the
      // check below reports them.
      if (cellsOnTriangle[tri] < 2) cellsOfTriangle[tri * 2 + cellsOnTriangle[tri]] = k;
      ++cellsOnTriangle[tri];
    }
  for (unsigned int t = 0; t < triangleCount; ++t)
    if (cellsOnTriangle[t] != 2 || cellsOfTriangle[t * 2] == cellsOfTriangle[t * 2 + 1])
      Ox::Print::instance().write(4, "Ox600Cell::setup(): bad map.\n");

  // Neighbours of each half cell across its triangles, as half indices.
  std::vector<unsigned int> halfIndex(CellCount, None);
  // Turns a cell number (0 to 599) into its position among the kept cells, which is the numbering
  // that m_halfNeighbors and the samples use.
  for (unsigned int k = 0; k < m_halfCells.size(); ++k) halfIndex[m_halfCells[k]] = k;
  for (unsigned int k = 0; k < m_halfCells.size(); ++k) {
    unsigned int const cell = m_halfCells[k];
    for (unsigned int t = 0; t < 4; ++t) {
      unsigned int const tri = m_cells[cell * 4 + t];
      // Of the two cells on this triangle, takes the one that is not the current cell.
      unsigned int other =
          cellsOfTriangle[tri * 2] == cell ? cellsOfTriangle[tri * 2 + 1] : cellsOfTriangle[tri * 2];
      if (other == None) other = cell;
      // A neighbour that was not kept is replaced by its antipode, which covers the same
      // rotations. This is how the neighbour table closes up over the 300 kept cells.
      if (!isHalf[other]) other = m_antipodes[other];
      m_halfNeighbors[k * 4 + t] = halfIndex[other] == None ? 0 : halfIndex[other];
    }
    // Stores vertex 0 and the three edge vectors leaving it, so that sample() only has to add
    // weighted vectors and need not walk the index tables.
    for (unsigned int c = 0; c < 4; ++c) {
      double const base = m_vertices[tetrahedronVertexIndex(cell, 0) * 4 + c];
      m_halfBase[k * 4 + c] = base;
      for (unsigned int e = 0; e < 3; ++e)
        m_halfEdges[(k * 3 + e) * 4 + c] = m_vertices[tetrahedronVertexIndex(cell, e + 1) * 4 + c] - base;
    }
  }

  // False when one of the searches found too few elements.
  return vertexCount == VertexCount && edgeCount == EdgeCount && triangleCount == TriangleCount &&
         cellCount == CellCount && m_halfCells.size() == HalfCount;
}

OxOrientation Ox600Cell::vertex(unsigned int i) const {
  if (i >= VertexCount) {
    Ox::Print::instance().write(4, "Ox600Cell::vertex(): requested invalid vertex: vertex: %d\n", i);
    return OxOrientation();
  }
  double const* q = &m_vertices[i * 4];
  return OxOrientation(q[0], q[1], q[2], q[3]);
}

unsigned int Ox600Cell::edgeVertexIndex(unsigned int edge, unsigned int v) const {
  if (edge >= EdgeCount || v >= 2) {
    Ox::Print::instance().write(
        4, "Ox600Cell::edgeVertexIndex(): requested invalid vertex: edge: %d, vertex: %d\n", edge, v);
    return 0;
  }
  return m_edges[edge * 2 + v];
}

OxOrientation Ox600Cell::edgeVertex(unsigned int edge, unsigned int v) const {
  return vertex(edgeVertexIndex(edge, v));
}

// Edge order for a triangle (a, b, c) is ab, ac, bc.
unsigned int Ox600Cell::triangleEdgeIndex(unsigned int triangle, unsigned int e) const {
  if (triangle >= TriangleCount || e >= 3) {
    Ox::Print::instance().write(
        4, "Ox600Cell::triangleEdgeIndex(): requested invalid edge: triangle: %d, edge: %d\n", triangle, e);
    return 0;
  }
  return m_triangles[triangle * 3 + e];
}

// Recovers (a, b, c) from the edges: a and b are the ends of edge 0, and c is the second end of
// edge 1.
unsigned int Ox600Cell::triangleVertexIndex(unsigned int triangle, unsigned int v) const {
  if (triangle >= TriangleCount || v >= 3) {
    Ox::Print::instance().write(
        4, "Ox600Cell::triangleVertexIndex(): requested invalid vertex: triangle: %d, vertex: %d\n", triangle,
        v);
    return 0;
  }
  if (v < 2) return m_edges[m_triangles[triangle * 3] * 2 + v];
  return m_edges[m_triangles[triangle * 3 + 1] * 2 + 1];
}

OxOrientation Ox600Cell::triangleVertex(unsigned int triangle, unsigned int v) const {
  return vertex(triangleVertexIndex(triangle, v));
}

unsigned int Ox600Cell::tetrahedronTriangleIndex(unsigned int cell, unsigned int t) const {
  if (cell >= CellCount || t >= 4) {
    Ox::Print::instance().write(
        4,
        "Ox600Cell::tetrahedronTriangleIndex(): requested invalid triangle: tetrahedron: %d, triangle: %d\n",
        cell, t);
    return 0;
  }
  return m_cells[cell * 4 + t];
}

// Lists the edges of a cell (a, b, c, d) as ab, ac, bc, ad, bd, cd. The first three are triangle
// abc; abd adds its last two, because its edge 0 is ab again; acd adds cd.
unsigned int Ox600Cell::tetrahedronEdgeIndex(unsigned int cell, unsigned int e) const {
  if (cell >= CellCount || e >= 6) {
    Ox::Print::instance().write(
        4, "Ox600Cell::tetrahedronEdgeIndex(): requested invalid edge: tetrahedron: %d, edge: %d\n", cell, e);
    return 0;
  }
  unsigned int const* tri = &m_cells[cell * 4];
  if (e < 3) return m_triangles[tri[0] * 3 + e];
  if (e < 5) return m_triangles[tri[1] * 3 + (e - 2)];
  return m_triangles[tri[2] * 3 + 2];
}

// Gives a, b, c, d in ascending order: a and b are the ends of edge ab, c is the second end of ac
// (edge 1) and d the second end of ad (edge 3). setup() itself calls this once the cells are
// stored.
unsigned int Ox600Cell::tetrahedronVertexIndex(unsigned int cell, unsigned int v) const {
  if (cell >= CellCount || v >= 4) {
    Ox::Print::instance().write(
        4, "Ox600Cell::tetrahedronVertexIndex(): requested invalid vertex: tetrahedron: %d, vertex: %d\n",
        cell, v);
    return 0;
  }
  if (v < 2) return m_edges[tetrahedronEdgeIndex(cell, 0) * 2 + v];
  if (v == 2) return m_edges[tetrahedronEdgeIndex(cell, 1) * 2 + 1];
  return m_edges[tetrahedronEdgeIndex(cell, 3) * 2 + 1];
}

OxOrientation Ox600Cell::tetrahedronVertex(unsigned int cell, unsigned int v) const {
  return vertex(tetrahedronVertexIndex(cell, v));
}

unsigned int Ox600Cell::singleTetrahedronSampleCount() const { return m_sampleCount; }

// Samples are laid in the kept cells only. With 17 per cell the total is 5100.
unsigned int Ox600Cell::totalSampleCount() const { return m_sampleCount * HalfCount; }

// Checks the fixed tables of this object but does its sampling in a separate object s, so the
// caller's lattice and neighbour lists stay as they were. Both hold the same tables, which lets
// cell numbers from one be used with the other.
bool Ox600Cell::selfTest() const {
  using OxXml::withinTolerance;
  auto distance4 = [](OxOrientation const& a, OxOrientation const& b) {
    double sum = 0.0;
    for (unsigned int l = 0; l < 4; ++l) sum += (a[l] - b[l]) * (a[l] - b[l]);
    return std::sqrt(sum);
  };
  // The angle of the rotation from a to b, not the angle between them as four-dimensional vectors,
  // which is half as large.
  auto angleBetween = [](OxOrientation const& a, OxOrientation const& b) {
    double angle = 0.0;
    OxVector axis;
    a.angleAxisBetween(b, angle, axis);
    return angle;
  };
  // The rotation between the centres of two neighbouring cells.
  double const neighborAngle = 2.0 * std::acos(0.9635254915624213);

  Ox600Cell s;
  // The constructor has already run setup(), so this also checks that a second run gives the same
  // complete tables.
  bool result = s.setup();

  // The fixed tables of this cell: edges, distinct vertices, regular cells.
  for (unsigned int e = 0; e < 720; ++e)
    result = withinTolerance(distance4(edgeVertex(e, 0), edgeVertex(e, 1)), edgeLength(), 1e-10) && result;
  for (unsigned int i = 0; i < 120; ++i)
    for (unsigned int j = i + 1; j < 120; ++j) {
      double const d = distance4(vertex(i), vertex(j));
      result = d * d > 1e-10 && result;
    }
  for (unsigned int t = 0; t < 600; ++t)
    for (unsigned int j = 0; j < 4; ++j)
      for (unsigned int k = j + 1; k < 4; ++k)
        result = withinTolerance(distance4(tetrahedronVertex(t, j), tetrahedronVertex(t, k)), edgeLength(),
                                 1e-10) &&
                 result;
  // Cells by the sign of their vertices' scalar parts.
  unsigned int noNegative = 0, negativeOnly = 0, both = 0;
  for (unsigned int t = 0; t < 600; ++t) {
    bool positive = false, negative = false;
    for (unsigned int j = 0; j < 4; ++j) {
      double const q0 = tetrahedronVertex(t, j)[0];
      positive = positive || q0 > 1e-10;
      negative = negative || q0 < -1e-10;
    }
    if (!negative) ++noNegative;
    if (negative && !positive) ++negativeOnly;
    if (negative && positive) ++both;
  }
  // The counts cover all cells: 270 + 270 + 60 = 600.
  result = noNegative == 270 && negativeOnly == 270 && both == 60 && result;
  // Every cell has an antipodal cell, found by search.
  for (unsigned int m = 0; m < 600; ++m) {
    bool found = false;
    for (unsigned int k = 0; k < 600 && !found; ++k) {
      if (k == m) continue;
      bool all = true;
      // The opposite cell may list its vertices in another order, so each vertex of m is compared
      // with all four of k.
      for (unsigned int j = 0; j < 4 && all; ++j) {
        bool matched = false;
        for (unsigned int i = 0; i < 4 && !matched; ++i) {
          double sum = 0.0;
          for (unsigned int l = 0; l < 4; ++l) {
            double const c = tetrahedronVertex(m, j)[l] + tetrahedronVertex(k, i)[l];
            sum += c * c;
          }
          matched = sum <= 1e-10;
        }
        all = matched;
      }
      found = all;
    }
    result = found && result;
  }

  // Sample counts per cell for 1, 4, 8 and 10 samples per edge.
  s.setupForSampling(10);
  unsigned int const n = s.singleTetrahedronSampleCount();
  result = s.totalSampleCount() == 300 * n && result;
  // The 10 comes last, so s still holds the lattice of n points that the checks below read.
  unsigned int const steps[4] = {1, 4, 8, 10};
  // 300 times 1, 17, 112 and 228 samples per cell.
  unsigned int const totals[4] = {300, 5100, 33600, 68400};
  for (unsigned int i = 0; i < 4; ++i) {
    s.setupForSampling(steps[i]);
    result = s.totalSampleCount() == totals[i] && result;
  }
  // The barycentric lattice at 10 per edge lies in the cell, evenly spaced.
  if (n > 0) {
    std::vector<OxVector> points(n);
    for (unsigned int i = 0; i < n; ++i) {
      double const* b = &s.m_baryCentric[3 * i];
      for (unsigned int j = 0; j < 3; ++j) result = b[j] >= 0.0 && b[j] <= 1.0 && result;
      result = b[0] + b[1] + b[2] <= 1.0 && result;
      // Undoes the barycentric conversion: the weights multiply the three edges leaving the corner
      // at the origin of the tetrahedron of edge 1.
      points[i] = OxVector(1, 0, 0) * b[0] + OxVector(0.5, 0.8660254037844386, 0) * b[1] +
                  OxVector(0.5, 0.2886751345948129, 0.8164965809277261) * b[2];
    }
    double smallest = 1e300;
    double largest = 0.0;
    for (unsigned int i = 0; i < n; ++i) {
      double nearest = 1e300;
      for (unsigned int j = 0; j < n; ++j)
        if (j != i) nearest = std::min(nearest, (points[i] - points[j]).mag());
      smallest = std::min(smallest, nearest);
      largest = std::max(largest, nearest);
    }
    result = smallest >= 0.05 && largest <= 0.2 && result;
  }
  // One sample per cell: the cell's centre.
  s.setupForSampling(1);
  result = s.totalSampleCount() == 300 && result;
  // Equal weights of 0.25 on three corners leave 0.25 for the fourth, which is the centroid.
  for (unsigned int j = 0; j < 3; ++j) result = withinTolerance(s.m_baryCentric[j], 0.25, 1e-10) && result;
  for (unsigned int k = 0; k < 300; ++k) {
    OxOrientation const q = s.sample(k);
    bool centre = false;
    for (unsigned int h = 0; h < 300 && !centre; ++h) {
      double sum[4] = {0.0, 0.0, 0.0, 0.0};
      for (unsigned int j = 0; j < 4; ++j) {
        unsigned int const v = tetrahedronVertexIndex(m_halfCells[h], j);
        for (unsigned int l = 0; l < 4; ++l) sum[l] += m_vertices[4 * v + l];
      }
      centre = q.approxEq(OxOrientation(sum[0], sum[1], sum[2], sum[3]), 1e-12);
    }
    result = centre && result;
  }

  // Coverage: every orientation lies within 0.12 of a sample of its cell. A
  // generator of its own keeps the draws the same run after run and leaves
  // the process's generator alone.
  s.setupForSampling(10);
  std::mt19937 draw(0);
  for (int increment = 0; increment < 100; ++increment) {
    double r[8];
    // Drawing into an array fixes which draw goes where; calls within an argument list could be
    // evaluated in any order.
    for (double& value : r) value = static_cast<double>(draw());
    // A difference of two draws is as likely negative as positive, so the components take both
    // signs.
    OxOrientation const q(r[6] - r[7], r[4] - r[5], r[2] - r[3], r[0] - r[1]);
    unsigned int const k = findCollectionContainer(q);
    double smallest = 1e300;
    // The samples of kept cell k occupy the block from k * n to k * n + n - 1.
    for (unsigned int i = k * n; i < k * n + n; ++i)
      smallest = std::min(smallest, angleBetween(s.sample(i), q));
    if (smallest > 0.12) {
      Ox::Print::instance().write(4, "Angle: %f at increment %d\n", smallest, increment);
      result = false;
    }
  }

  // Neighbouring cells are the neighbour angle apart: the nearest sample, the
  // antipodal partners, the neighbour table and the neighbour offsets.
  s.setupForSampling(1);
  double nearest = 1e300;
  OxOrientation const first = s.sample(0);
  for (unsigned int k = 1; k < 300; ++k) nearest = std::min(nearest, angleBetween(first, s.sample(k)));
  result = withinTolerance(nearest, neighborAngle, 1e-10) && result;
  for (unsigned int t = 0; t < 600; ++t)
    for (unsigned int l = 0; l < 4; ++l) {
      // The vertices of a cell and of its antipode cancel in every component.
      double sum = 0.0;
      for (unsigned int j = 0; j < 4; ++j)
        sum += tetrahedronVertex(t, j)[l] + tetrahedronVertex(m_antipodes[t], j)[l];
      result = withinTolerance(sum, 0.0, 1e-6) && result;
    }
  for (unsigned int l = 0; l < 300; ++l) {
    OxOrientation const here = s.sample(l);
    for (unsigned int k = 0; k < 4; ++k)
      result =
          withinTolerance(angleBetween(here, s.sample(s.m_halfNeighbors[4 * l + k])), neighborAngle, 1e-10) &&
          result;
    int o[3];
    s.getNeighborOffsets(l, o[0], o[1], o[2]);
    // A negative offset added to the unsigned l wraps round to the right index: 5 with offset -3
    // gives 2.
    for (int offset : o)
      result = withinTolerance(angleBetween(here, s.sample(l + offset)), neighborAngle, 1e-10) && result;
  }
  // Four per edge: every sample has three neighbours close by.
  s.setupForSampling(4);
  unsigned int lacking = 0;
  for (unsigned int l = 0; l < 5100; ++l) {
    int o[3];
    s.getNeighborOffsets(l, o[0], o[1], o[2]);
    if (o[0] == 0 || o[1] == 0 || o[2] == 0) {
      ++lacking;
      continue;
    }
    OxOrientation const here = s.sample(l);
    for (int offset : o) {
      double const a = angleBetween(here, s.sample(l + offset));
      result = a > 0.0 && a <= 0.625 && result;
    }
  }
  return lacking == 0 && result;
}

// The increment is a fraction of 1, so zero samples per edge is refused before the division.
bool Ox600Cell::setupForSampling(unsigned int n) {
  if (n == 0) return false;
  return setupForSamplingWithIncrement(1.0 / n);
}

// The capacity counts samples, not doubles, and may exceed m_sampleCount; entries past the count
// carry no sample.
void Ox600Cell::resizeBaryCentric(unsigned int n) {
  m_baryCentric.resize(static_cast<std::size_t>(n) * 3);
  m_baryCapacity = n;
}

// Lays a cubic n * n * n grid over a regular tetrahedron of edge 1, keeps the points inside it as
// barycentric weights, and then lists each point's neighbours. The same lattice serves every cell,
// since the cells are congruent. A zero increment is logged and gives one sample at the centroid.
bool Ox600Cell::setupForSamplingWithIncrement(double increment) {
  int n = 1;
  double step = 0.0;
  if (increment == 0.0) {
    Ox::Print::instance().write(4, "Ox600Cell::setupForSampling():  Called with zero increment.\n");
  } else {
    // Divided by the cell's edge length because the reference tetrahedron has edge 1. An increment
    // of 0.1 gives a step of about 0.0809 and a size of about 15.1, so n = 15.
    step = std::fabs(increment) * 0.5 / edgeLength();
    double const size = 1.224744871391589 / step;
    // Written as a negation so that a NaN is refused as well. Nothing has been changed yet, so
    // after a refusal the previous sampling still stands.
    if (!(size < MaxGridSize + 1)) {
      Ox::Print::instance().write(
          4,
          "Ox600Cell::setupForSamplingWithIncrement(): increment %g needs a grid of more "
          "than %d steps.\n",
          increment, MaxGridSize);
      return false;
    }
    n = static_cast<int>(size);
    // An odd n has a middle index, n / 2, that falls on the centroid in x and y. An increment of
    // 0.25 gives 6, raised to 7; a size below 1 gives 0, raised to 1. The largest n that passes,
    // 201, is already odd.
    if (n % 2 == 0) ++n;
  }
  double const c = (n / 2) * step;
  double const x0 = CentroidX - c;
  double const y0 = CentroidY - c;
  // The lowest layer sits half a step above the base. A single point goes to the centroid instead.
  double const z0 = n == 1 ? CentroidZ - c : step / 2.0;

  m_sampleCount = 0;
  // A first guess that the loop may outgrow: n = 15 gives 421 places for 228 samples. It is raised
  // to at least 1 because doubling a capacity of 0 would never make room.
  unsigned int const initial = static_cast<unsigned int>(n) * n * n / 8;
  m_baryCentric.clear();
  resizeBaryCentric(initial < 1 ? 1 : initial);
  // Maps a grid position to its sample number, or -1 where the point falls outside the
  // tetrahedron. The neighbour search needs it to turn grid steps into samples.
  std::vector<int> grid(static_cast<std::size_t>(n) * n * n, -1);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) {
        double const p[3] = {x0 + i * step, y0 + j * step, z0 + k * step};
        double const d[3] = {p[0] - CentroidX, p[1] - CentroidY, p[2] - CentroidZ};
        bool inside = true;
        for (auto const& normal : FaceNormals)
          inside = inside && normal[0] * d[0] + normal[1] * d[1] + normal[2] * d[2] <= InRadius;
        if (!inside) continue;
        if (m_sampleCount == m_baryCapacity) resizeBaryCentric(2 * m_baryCapacity);
        // Taken after the possible resize, which can move the array.
        double* b = &m_baryCentric[static_cast<std::size_t>(m_sampleCount) * 3];
        // Weights of vertices 1, 2 and 3; vertex 0 takes what remains up to 1. The centroid (0.5,
        // 0.2887, 0.2041) becomes (0.25, 0.25, 0.25).
        b[0] = p[0] - 0.5773502691896258 * p[1] - 0.40824829046386296 * p[2];
        b[1] = 1.1547005383792517 * p[1] - 0.40824829046386296 * p[2];
        b[2] = 1.224744871391589 * p[2];
        grid[(static_cast<std::size_t>(i) * n + j) * n + k] = static_cast<int>(m_sampleCount++);
      }

  m_neighbors.resize(0);
  m_neighbors.resize(m_sampleCount);
  unsigned int built = 0;
  if (n > 1) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) {
          int const s = grid[(static_cast<std::size_t>(i) * n + j) * n + k];
          if (s < 0) continue;
          OxXmlVectorType<OxXmlBasicType<unsigned int> >& list = m_neighbors[static_cast<unsigned int>(s)];
          list.resize(0);
          list.reserve(50);
          int taken[3][3];
          unsigned int takenCount = 0;
          // Puts up to three linearly independent steps at the front of the list, shorter ones
          // first. Deep inside the cell (1, 0, 0) is taken, (-1, 0, 0) is refused as parallel, (0,
          // 1, 0) is taken, (0, -1, 0) is refused as coplanar, and (0, 0, 1) completes the three.
          // Near a corner the longer steps are needed.
          for (auto const& offset : Offsets) {
            int other;
            if (!checkSampleArray(other, grid, n, i + offset[0], j + offset[1], k + offset[2])) continue;
            // Written provisionally: takenCount grows only once the step is accepted, so a refused
            // one is overwritten by the next.
            for (unsigned int c = 0; c < 3; ++c) taken[takenCount][c] = offset[c];
            if (!offsetsIndependent(taken, takenCount + 1)) continue;
            list.pushBack(OxXmlBasicType<unsigned int>(static_cast<unsigned int>(other)));
            if (++takenCount == 3) break;
          }
          unsigned int const firstTaken = list.size();
          // The first 26 entries are the steps to the surrounding 3 * 3 * 3 block. They follow the
          // independent three, which callers asking for few neighbours receive first.
          for (unsigned int e = 0; e < 26; ++e) {
            int other;
            if (!checkSampleArray(other, grid, n, i + Offsets[e][0], j + Offsets[e][1], k + Offsets[e][2]))
              continue;
            bool known = false;
            // Comparing with the first entries is enough, since the steps of this loop lead to
            // different samples.
            for (unsigned int m = 0; m < firstTaken; ++m)
              known = known || list[m].value() == static_cast<unsigned int>(other);
            if (!known) list.pushBack(OxXmlBasicType<unsigned int>(static_cast<unsigned int>(other)));
          }
          ++built;
        }
    if (built != m_sampleCount)
      Ox::Print::instance().write(
          4, "Ox600Cell::setupForSamplingWithIncrement(): the sample counts did not match: %d,%d\n", built,
          m_sampleCount);
  }
  return true;
}

// Sets out to the sample at a grid position and returns true, or sets it to -1 and returns false
// when the position is off the grid or holds no sample. The index formula must match the one used
// to fill the grid.
bool Ox600Cell::checkSampleArray(int& out, std::vector<int> const& grid, int n, int i, int j, int k) const {
  if (i < 0 || j < 0 || k < 0 || i >= n || j >= n || k >= n) {
    out = -1;
    return false;
  }
  out = grid[(static_cast<std::size_t>(i) * n + j) * n + k];
  return out != -1;
}

// Works in integers, so the tests are exact. Three steps are independent when their determinant is
// not 0; two when the square of their dot product differs from the product of their squared
// lengths, which are equal only for parallel vectors. A single step passes, as the table has no
// zero step.
bool Ox600Cell::offsetsIndependent(int const (*offsets)[3], unsigned int m) const {
  if (m == 3) {
    int const* a = offsets[0];
    int const* b = offsets[1];
    int const* c = offsets[2];
    int const det = a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                    a[2] * (b[0] * c[1] - b[1] * c[0]);
    return det != 0;
  }
  if (m == 2) {
    int const d = dotOffsets(offsets[0], offsets[1]);
    return d * d != dotOffsets(offsets[0], offsets[0]) * dotOffsets(offsets[1], offsets[1]);
  }
  return true;
}

// Not const, because it sets up one sample per cell if no sampling has been prepared. An index
// past the end is logged and answered with sample 0.
OxOrientation Ox600Cell::sample(unsigned int i) {
  if (m_sampleCount == 0) {
    Ox::Print::instance().write(4,
                                "Ox600Cell::sample(): Warning.  Sample requested without setting up for "
                                "sampling--using one sample per tetrahedron.\n");
    setupForSampling(1);
  }
  if (i >= totalSampleCount()) {
    Ox::Print::instance().write(
        4, "Ox600Cell::sample(): Warning.  Sample %d requested when only %d are available.\n", i,
        totalSampleCount());
    i = 0;
  }
  // With 17 samples per cell, index 40 is lattice point 6 of kept cell 2.
  unsigned int const k = i / m_sampleCount;
  unsigned int const s = i % m_sampleCount;
  double const* b = &m_baryCentric[static_cast<std::size_t>(s) * 3];
  double q[4];
  // The point lies on the flat cell between its four unit vertices, so the components passed on
  // have a length of at most 1.
  for (unsigned int c = 0; c < 4; ++c)
    q[c] = m_halfBase[k * 4 + c] + b[0] * m_halfEdges[(k * 3) * 4 + c] +
           b[1] * m_halfEdges[(k * 3 + 1) * 4 + c] + b[2] * m_halfEdges[(k * 3 + 2) * 4 + c];
  return OxOrientation(q[0], q[1], q[2], q[3]);
}

// Gives up to max offsets to add to i. When i is out of range it logs and leaves out untouched.
void Ox600Cell::getNeighborOffsets(unsigned int i, unsigned int max, OffsetList& out) const {
  if (i >= totalSampleCount()) {
    Ox::Print::instance().write(
        4, "Ox600Cell::getNeighborOffsets(): Warning.  Sample %d requested when only %d are available.\n", i,
        totalSampleCount());
    return;
  }
  // With one sample per cell the lattice has no neighbours, so the cells across the four faces
  // serve instead, and the offset leads from one cell to another.
  if (m_sampleCount == 1) {
    unsigned int const count = max < 4 ? max : 4;
    out.resize(count);
    for (unsigned int j = 0; j < count; ++j)
      out[j] = OxXmlBasicType<int>(static_cast<int>(m_halfNeighbors[i * 4 + j]) - static_cast<int>(i));
    return;
  }
  // The lists are kept per lattice point, and a difference of lattice points is the same in every
  // cell. Added to i it stays within i's own cell.
  unsigned int const s = i % m_sampleCount;
  auto const& list = m_neighbors[s];
  unsigned int const count = max < list.size() ? max : list.size();
  out.resize(count);
  for (unsigned int j = 0; j < count; ++j)
    out[j] = OxXmlBasicType<int>(static_cast<int>(list[j].value()) - static_cast<int>(s));
}

void Ox600Cell::getNeighborOffsets(unsigned int i, int& a, int& b, int& c) const {
  // A stale list must not answer for a sample out of range.
  m_scratch.resize(0);
  getNeighborOffsets(i, 3, m_scratch);
  int* outputs[3] = {&a, &b, &c};
  // Outputs without a neighbour get -1, and so do all three when i is out of range.
  for (unsigned int j = 0; j < 3; ++j) *outputs[j] = j < m_scratch.size() ? m_scratch[j].value() : -1;
}

// Returns a position among the kept cells, as sample indices use, rather than a cell number. The
// cells are congruent and their centres equally far from the origin, so the cell with the nearest
// centre is the one that contains q. On a tie the lower position wins.
unsigned int Ox600Cell::findCollectionContainer(OxOrientation const& q) const {
  double best = 1e300;
  unsigned int found = 0;
  for (unsigned int k = 0; k < m_halfCells.size(); ++k) {
    double sum[4] = {0, 0, 0, 0};
    for (unsigned int v = 0; v < 4; ++v)
      for (unsigned int c = 0; c < 4; ++c)
        sum[c] += m_vertices[tetrahedronVertexIndex(m_halfCells[k], v) * 4 + c];
    double angle;
    OxVector axis;
    q.angleAxisBetween(OxOrientation(sum[0], sum[1], sum[2], sum[3]), angle, axis);
    if (angle < best) {
      best = angle;
      found = k;
    }
  }
  return found;
}
