/*
 * Computes the vertices of a truncated icosahedron from the golden ratio, finds its edges by
 * measuring vertex distances, and answers index queries on the result. setup() works in a chain:
 * scaled vertices, then edges, then the edges at a vertex, then the neighbours of an edge, with
 * each stage reading what came before. The constructors run it, so the queries find full-sized
 * tables. A query with a bad index prints a warning and returns a fallback instead of reading past
 * a table.
 */
#include "geometry/elements/oxTruncatedIcosahedron.h"

#include <cmath>

#include "foundCore/oxPrint.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

constexpr unsigned int VertexCount = 60;
constexpr unsigned int EdgeCount = 90;
constexpr double EdgeTolerance = 0.001;
constexpr double Phi = 1.618033988749895;

}  // namespace

OxTruncatedIcosahedron::OxTruncatedIcosahedron() { setup(); }

// The argument is ignored and the tables are built afresh, which gives the same values because
// setup() depends on constants alone.
OxTruncatedIcosahedron::OxTruncatedIcosahedron(OxTruncatedIcosahedron const&) { setup(); }

OxTruncatedIcosahedron::~OxTruncatedIcosahedron() = default;

OxTruncatedIcosahedron& OxTruncatedIcosahedron::operator=(OxTruncatedIcosahedron const&) { return *this; }

bool OxTruncatedIcosahedron::operator==(OxTruncatedIcosahedron const&) const { return true; }

// The order of the sign variants fixes the vertex numbers, and the edge numbers follow from those.
// A zero coordinate would produce duplicate points, so setup() writes out the twelve points that
// have one itself.
void OxTruncatedIcosahedron::addCuboid(std::vector<OxVector>& list, unsigned int& index, OxVector const& v) {
  double const x = v.x, y = v.y, z = v.z;
  OxVector const block[8] = {{x, y, z},   {-x, y, z},  {x, -y, z},  {x, y, -z},
                             {-x, -y, z}, {-x, y, -z}, {x, -y, -z}, {-x, -y, -z}};
  for (OxVector const& b : block) list[index++] = b;
}

bool OxTruncatedIcosahedron::setup() {
  m_vertices.assign(VertexCount, OxVector());
  m_edges.assign(EdgeCount, std::vector<unsigned int>(2, 0));
  m_pentagons.assign(12, std::vector<unsigned int>(5, 0));
  m_hexagons.assign(20, std::vector<unsigned int>(6, 0));
  m_vertexEdges.assign(VertexCount, std::vector<unsigned int>(3, 0));
  m_vertexEdgeOrientations.assign(VertexCount, std::vector<bool>(3, false));
  m_edgeNeighbors.assign(EdgeCount, std::vector<unsigned int>(4, 0));

  std::vector<OxVector> raw(VertexCount);
  unsigned int index = 0;
  double const p3 = 3.0 * Phi;
  OxVector const axes[12] = {{0, 1, p3},  {0, -1, p3},  {0, 1, -p3}, {0, -1, -p3}, {1, p3, 0},  {-1, p3, 0},
                             {1, -p3, 0}, {-1, -p3, 0}, {p3, 0, 1},  {-p3, 0, 1},  {p3, 0, -1}, {-p3, 0, -1}};
  for (OxVector const& a : axes) raw[index++] = a;
  addCuboid(raw, index, OxVector(2, 1 + 2 * Phi, Phi));
  addCuboid(raw, index, OxVector(1 + 2 * Phi, Phi, 2));
  addCuboid(raw, index, OxVector(Phi, 2, 1 + 2 * Phi));
  addCuboid(raw, index, OxVector(1, 2 + Phi, 2 * Phi));
  addCuboid(raw, index, OxVector(2 + Phi, 2 * Phi, 1));
  addCuboid(raw, index, OxVector(2 * Phi, 1, 2 + Phi));
  // One length serves for the whole set because the raw points are equally far from the origin: 1
  // + 9 Phi² = 4 + (1 + 2 Phi)² + Phi² = 24.56. The raw edge from (0, 1, 3 Phi) to (0, -1, 3 Phi)
  // has length 2, and 2 / 4.956 gives the 0.4035 of edgeLength().
  double const scale = raw[0].mag();
  for (unsigned int v = 0; v < VertexCount; ++v) m_vertices[v] = raw[v] / scale;

  unsigned int edge = 0;
  // Two vertices form an edge when they lie one edge length apart. The tolerance can be coarse,
  // since the next shortest distance, the diagonal of a pentagon, is Phi times as long, about
  // 0.653. With b starting above a, a pair is met once and its lower vertex is stored first, which
  // the orientation flags rely on.
  for (unsigned int a = 0; a < VertexCount; ++a)
    for (unsigned int b = a + 1; b < VertexCount; ++b)
      if (std::fabs(m_vertices[a].distanceTo(m_vertices[b]) - edgeLength()) <= EdgeTolerance &&
          edge < EdgeCount) {
        m_edges[edge][0] = a;
        m_edges[edge][1] = b;
        ++edge;
      }

  for (unsigned int v = 0; v < VertexCount; ++v) {
    unsigned int taken = 0;
    for (unsigned int e = 0; e < EdgeCount && taken < 3; ++e) {
      if (m_edges[e][0] == v || m_edges[e][1] == v) {
        m_vertexEdges[v][taken] = e;
        m_vertexEdgeOrientations[v][taken] = m_edges[e][0] == v;
        ++taken;
      }
    }
    if (taken < 3) Ox::Print::instance().write(4, "Found only %d edges\n", taken);
  }

  // Three edges meet at a vertex, so leaving out edge k itself gives two at either end and four in
  // total. The counter runs on past the four places so that a wrong total is reported without
  // writing out of bounds.
  for (unsigned int k = 0; k < EdgeCount; ++k) {
    unsigned int given = 0;
    for (unsigned int end = 0; end < 2; ++end)
      for (unsigned int e : m_vertexEdges[m_edges[k][end]])
        if (e != k) {
          if (given < 4) m_edgeNeighbors[k][given] = e;
          ++given;
        }
    if (given != 4) Ox::Print::instance().write(4, "Bad edge count, %d\n", given);
  }
  return true;
}

OxVector OxTruncatedIcosahedron::vertex(unsigned int v) const {
  if (v >= VertexCount) {
    Ox::Print::instance().write(4, "OxTruncatedIcosahedron::vertex(): requested invalid vertex: vertex: %d\n",
                                v);
    return OxVector();
  }
  return m_vertices[v];
}

unsigned int OxTruncatedIcosahedron::edgeVertexIndex(unsigned int e, unsigned int i) const {
  if (e >= EdgeCount || i >= 2) {
    Ox::Print::instance().write(
        4, "OxTruncatedIcosahedron::edgeVertexIndex(): requested invalid vertex: edge: %d, vertex: %d\n", e,
        i);
    return 0;
  }
  return m_edges[e][i];
}

OxVector OxTruncatedIcosahedron::edgeVertex(unsigned int e, unsigned int i) const {
  return vertex(edgeVertexIndex(e, i));
}

std::vector<unsigned int> const& OxTruncatedIcosahedron::vertexEdges(unsigned int v) const {
  // The query returns a reference, so a bad index has to yield an existing entry, here that of the
  // last vertex.
  if (v >= VertexCount) {
    Ox::Print::instance().write(4, "OxTruncatedIcosahedron::vertexEdges(): bad index, %d\n", v);
    return m_vertexEdges[VertexCount - 1];
  }
  return m_vertexEdges[v];
}

std::vector<bool> const& OxTruncatedIcosahedron::vertexEdgeOrientations(unsigned int v) const {
  if (v >= VertexCount) {
    Ox::Print::instance().write(4, "OxTruncatedIcosahedron::vertexEdgeOrientations(): bad index, %d\n", v);
    return m_vertexEdgeOrientations[VertexCount - 1];
  }
  return m_vertexEdgeOrientations[v];
}

std::vector<unsigned int> const& OxTruncatedIcosahedron::edgeNeighbors(unsigned int e) const {
  if (e >= EdgeCount) {
    Ox::Print::instance().write(4, "OxTruncatedIcosahedron::edgeNeighbors(): bad index, %d\n", e);
    return m_edgeNeighbors[EdgeCount - 1];
  }
  return m_edgeNeighbors[e];
}

unsigned int OxTruncatedIcosahedron::pentagonEdgeIndex(unsigned int p, unsigned int i) const {
  if (p >= 12 || i >= 5) {
    Ox::Print::instance().write(
        4, "OxTruncatedIcosahedron::pentagonEdgeIndex(): requested invalid edge: pentagon: %d, edge: %d\n", p,
        i);
    return 0;
  }
  return m_pentagons[p][i];
}

unsigned int OxTruncatedIcosahedron::hexagonEdgeIndex(unsigned int h, unsigned int i) const {
  if (h >= 20 || i >= 6) {
    Ox::Print::instance().write(
        4, "OxTruncatedIcosahedron::hexagonEdgeIndex(): requested invalid edge: hexagon: %d, edge: %d\n", h,
        i);
    return 0;
  }
  return m_hexagons[h][i];
}

OxVector OxTruncatedIcosahedron::pentagonVertex(unsigned int p, unsigned int i) const {
  return edgeVertex(pentagonEdgeIndex(p, i), 0);
}

OxVector OxTruncatedIcosahedron::hexagonVertex(unsigned int h, unsigned int i) const {
  return edgeVertex(hexagonEdgeIndex(h, i), 0);
}

bool OxTruncatedIcosahedron::selfTest() const {
  OxTruncatedIcosahedron fresh;
  bool result = fresh.setup();
  // This is far stricter than the tolerance the edges were chosen with, 1e-10 against 0.001. Since
  // result stands last in the condition, the remaining edges are still measured after a failure.
  for (unsigned int e = 0; e < EdgeCount; ++e)
    result =
        OxXml::withinTolerance((edgeVertex(e, 0) - edgeVertex(e, 1)).mag(), edgeLength(), 1e-10) && result;
  // All vertices on one sphere, and no two alike.
  double const r0 = vertex(0).mag();
  for (unsigned int i = 0; i < VertexCount; ++i)
    result = OxXml::withinTolerance(vertex(i).mag(), r0, 1e-10) && result;
  for (unsigned int i = 0; i < VertexCount; ++i)
    for (unsigned int j = i + 1; j < VertexCount; ++j)
      result = (vertex(i) - vertex(j)).mag() > 1e-10 && result;
  return result;
}
