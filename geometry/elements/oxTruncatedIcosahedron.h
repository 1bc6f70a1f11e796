#ifndef OX_GEOMETRY_OXTRUNCATEDICOSAHEDRON_H
#define OX_GEOMETRY_OXTRUNCATEDICOSAHEDRON_H

#include <vector>

#include "foundCore/oxVector.h"

/// The truncated icosahedron (60 vertices, 90 edges) inscribed in the unit
/// sphere, with the edges at each vertex and the neighbours of each edge.
/// Every instance holds the same tables, built on construction; copies and
/// assignments therefore carry nothing and all instances compare equal.
///
/// Out-of-range indices print a warning (type 4) and fall back as each query
/// says. The pentagon and hexagon tables are not filled: their queries give
/// edge 0 and vertex 0 for every valid argument.
class OxTruncatedIcosahedron {
public:
  OxTruncatedIcosahedron();
  OxTruncatedIcosahedron(OxTruncatedIcosahedron const& other);
  virtual ~OxTruncatedIcosahedron();
  OxTruncatedIcosahedron& operator=(OxTruncatedIcosahedron const& other);
  bool operator==(OxTruncatedIcosahedron const& other) const;

  /// Vertex v < 60; the zero vector otherwise.
  virtual OxVector vertex(unsigned int v) const;
  /// Vertex index i < 2 of edge e < 90 (first < second); 0 otherwise.
  virtual unsigned int edgeVertexIndex(unsigned int e, unsigned int i) const;
  virtual OxVector edgeVertex(unsigned int e, unsigned int i) const;
  /// The three edges at vertex v < 60; those of vertex 59 otherwise.
  virtual std::vector<unsigned int> const& vertexEdges(unsigned int v) const;
  /// Per edge of vertexEdges(v): true when v is the edge's first vertex.
  virtual std::vector<bool> const& vertexEdgeOrientations(unsigned int v) const;
  /// The other edges at the first vertex of edge e < 90, then those at its
  /// second; those of edge 89 otherwise.
  virtual std::vector<unsigned int> const& edgeNeighbors(unsigned int e) const;
  virtual unsigned int pentagonEdgeIndex(unsigned int p, unsigned int i) const;
  virtual unsigned int hexagonEdgeIndex(unsigned int h, unsigned int i) const;
  /// First vertex of edge i of the face.
  virtual OxVector pentagonVertex(unsigned int p, unsigned int i) const;
  virtual OxVector hexagonVertex(unsigned int h, unsigned int i) const;
  /// Checks the counts of the built tables.
  virtual bool selfTest() const;
  virtual bool setup();
  /// Writes the eight sign variants of v at list[index..index+7] (which must
  /// exist) and adds 8 to index.
  virtual void addCuboid(std::vector<OxVector>& list, unsigned int& index, OxVector const& v);

  static double edgeLength() { return 0.4035482123351977; }

private:
  std::vector<OxVector> m_vertices;
  std::vector<std::vector<unsigned int> > m_edges;
  std::vector<std::vector<unsigned int> > m_pentagons;
  std::vector<std::vector<unsigned int> > m_hexagons;
  std::vector<std::vector<unsigned int> > m_vertexEdges;
  std::vector<std::vector<bool> > m_vertexEdgeOrientations;
  std::vector<std::vector<unsigned int> > m_edgeNeighbors;
};

#endif
