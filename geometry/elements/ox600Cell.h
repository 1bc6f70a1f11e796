#ifndef OX_GEOMETRY_OX600CELL_H
#define OX_GEOMETRY_OX600CELL_H

#include <vector>

#include "foundCore/oxOrientation.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// Even orientation sampling on the regular 600-cell: its 120 vertices are
/// unit quaternions (q0 first), with 720 edges, 1200 triangles and 600
/// tetrahedral cells. A quaternion and its negative are the same rotation, so
/// one cell of each of the 300 antipodal pairs (the half cells) covers every
/// rotation once. Sampling lays the same grid of points in each half cell:
/// sample i lies in half cell i / count as local sample i % count, where count
/// is `singleTetrahedronSampleCount()`.
///
/// The topology tables are built on construction and are the same in every
/// instance; copies and assignments carry the sampling state, and two objects
/// compare equal when they sample with the same count. One object serves one
/// thread at a time, also through const operations (a scratch list).
/// Out-of-range indices print a warning (type 4) and give index 0.
class Ox600Cell {
public:
  typedef OxXmlVectorType<OxXmlBasicType<int> > OffsetList;
  typedef OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<unsigned int> > > NeighborLists;

  Ox600Cell();
  Ox600Cell(Ox600Cell const& other);
  virtual ~Ox600Cell();
  Ox600Cell& operator=(Ox600Cell const& other);
  bool operator==(Ox600Cell const& other) const;

  /// Vertex i < 120; the identity otherwise.
  virtual OxOrientation vertex(unsigned int i) const;
  virtual unsigned int edgeVertexIndex(unsigned int edge, unsigned int v) const;
  virtual OxOrientation edgeVertex(unsigned int edge, unsigned int v) const;
  virtual unsigned int triangleEdgeIndex(unsigned int triangle, unsigned int e) const;
  /// 0, 1: the vertices of the triangle's edge 0; 2: the second vertex of its
  /// edge 1.
  virtual unsigned int triangleVertexIndex(unsigned int triangle, unsigned int v) const;
  virtual OxOrientation triangleVertex(unsigned int triangle, unsigned int v) const;
  virtual unsigned int tetrahedronTriangleIndex(unsigned int cell, unsigned int t) const;
  /// 0-2: the edges of triangle 0; 3, 4: edges 1, 2 of triangle 1; 5: edge 2
  /// of triangle 2.
  virtual unsigned int tetrahedronEdgeIndex(unsigned int cell, unsigned int e) const;
  /// 0, 1: the vertices of cell edge 0; 2: second vertex of cell edge 1; 3:
  /// second vertex of cell edge 3.
  virtual unsigned int tetrahedronVertexIndex(unsigned int cell, unsigned int v) const;
  virtual OxOrientation tetrahedronVertex(unsigned int cell, unsigned int v) const;
  /// Samples per half cell; 0 before any set-up.
  virtual unsigned int singleTetrahedronSampleCount() const;
  /// 300 times the samples per cell.
  virtual unsigned int totalSampleCount() const;
  /// Checks the counts of the built tables.
  virtual bool selfTest() const;
  /// A grid of about n steps along a cell edge; false (nothing changed) for 0.
  virtual bool setupForSampling(unsigned int n);
  /// Sample i (not normalised beyond what the orientation constructor does).
  /// Without a set-up it first sets up one sample per cell; an i out of range
  /// warns and gives sample 0.
  virtual OxOrientation sample(unsigned int i);
  /// The first three neighbour offsets of sample i (-1 where missing).
  virtual void getNeighborOffsets(unsigned int i, int& a, int& b, int& c) const;
  /// Up to max offsets such that i + offset are the neighbours of sample i
  /// (grid neighbours inside the cell; with one sample per cell, the four
  /// neighbouring half cells). An i out of range warns and leaves out alone.
  virtual void getNeighborOffsets(unsigned int i, unsigned int max, OffsetList& out) const;
  /// Lays the grid with the given step (relative to the cell edge); a zero
  /// step warns and takes one sample per cell, a negative one its magnitude.
  /// False, with a message, when the grid would be too large.
  virtual bool setupForSamplingWithIncrement(double increment);
  /// Builds the fixed tables; true when every count came out right.
  virtual bool setup();
  /// Reallocates the barycentric table for n triples, keeping the current
  /// samples' triples.
  virtual void resizeBaryCentric(unsigned int n);
  /// The half cell nearest to q (lowest index on a tie).
  virtual unsigned int findCollectionContainer(OxOrientation const& q) const;
  virtual void allocateArrays();
  /// Copies the sample count, the barycentric table and the neighbour lists.
  virtual void copySpecificData(Ox600Cell const& other);
  /// out = grid value at (i, j, k) and true, or out = -1 and false when the
  /// indices leave 0..n-1 or the value is -1.
  virtual bool checkSampleArray(int& out, std::vector<int> const& grid, int n, int i, int j, int k) const;
  /// m = 3: non-zero determinant; m = 2: not parallel; else true.
  virtual bool offsetsIndependent(int const (*offsets)[3], unsigned int m) const;

  static double edgeLength() { return 0.6180339887498948; }

private:
  std::vector<double> m_vertices;         // 120 x 4
  std::vector<unsigned int> m_edges;      // 720 x 2
  std::vector<unsigned int> m_triangles;  // 1200 x 3 edge indices
  std::vector<unsigned int> m_cells;      // 600 x 4 triangle indices
  std::vector<unsigned int> m_upperCells;
  std::vector<unsigned int> m_lowerCells;
  std::vector<unsigned int> m_straddlingCells;
  std::vector<unsigned int> m_antipodes;      // 600
  std::vector<unsigned int> m_halfCells;      // 300
  std::vector<unsigned int> m_halfNeighbors;  // 300 x 4 half indices
  std::vector<double> m_halfBase;             // 300 x 4
  std::vector<double> m_halfEdges;            // 300 x 3 x 4

  unsigned int m_sampleCount = 0;
  std::vector<double> m_baryCentric;  // capacity x 3
  unsigned int m_baryCapacity = 0;
  NeighborLists m_neighbors;
  mutable OffsetList m_scratch;
};

#endif
