#ifndef OX_GEOMETRY_OXCUTTINGPHYSICALEXTENT_H
#define OX_GEOMETRY_OXCUTTINGPHYSICALEXTENT_H

#include <vector>

#include "geometry/meshes/oxTriPhysicalExtent.h"

/// A triangle mesh (shape type 2) that a tool can cut. While the tool moves
/// over the surface, the vertex nearest to it is snapped onto the tool's
/// path; once the path has passed two vertices every further step splits the
/// vertex behind the tip into two cut-opening points, one on each side of the
/// path, re-attaches the triangles around it to their side, and extends a
/// V-shaped valley kept apart from the mesh (newFacetAfterCut and its point
/// and normal lists).
///
/// The mesh keeps its facets and coordinates from before the cut, so that
/// initForCuttingProcess can put it back: after a cut step it drops the
/// appended points, restores the coordinates and restores the facets, so no
/// facet names a removed vertex. Only the vertices the mesh had then take part
/// in the searches and snapping.
///
/// The state machine (cuttingProcess, updateObjectAfterCut) is in this file's
/// .cpp; the path geometry in oxCuttingPhysicalExtentGeometry.cpp; the facet
/// re-attachment and the valley in oxCuttingPhysicalExtentFacets.cpp.
/// Vertex IDs use m_TheNoIndex for none.
class OxCuttingPhysicalExtent : public OxTriPhysicalExtent {
public:
  OxCuttingPhysicalExtent();
  /// Copies every member, the start, split and tip vertices included.
  OxCuttingPhysicalExtent(OxCuttingPhysicalExtent const& other);
  ~OxCuttingPhysicalExtent() override;
  /// Copies every member but the start, split and tip vertices, which stay
  /// the target's.
  OxCuttingPhysicalExtent& operator=(OxCuttingPhysicalExtent const& other);
  /// Every member but the start, split and tip vertices.
  bool operator==(OxCuttingPhysicalExtent const& other) const;
  bool operator!=(OxCuttingPhysicalExtent const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// Reads as a triangle mesh, then makes the read mesh the state before
  /// cutting (any earlier cut of this object is forgotten). A document
  /// refused for a coordinate that is not finite leaves the mesh, cuts
  /// included, as it was.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// The triangle mesh's members only.
  void registerComponents() override;
  OxToken token() const override;
  void checkModifiedFacetIndices(FacetPair const& facet) override;

  virtual SurfKeyTriVecPairVector const& newFacetAfterCut() const { return m_NewFacetAfterCut; }
  virtual void setNewFacetAfterCut(SurfKeyTriVecPairVector const& v) { m_NewFacetAfterCut = v; }
  virtual OxXmlVectorVector const& newPointsForNewFacetAfterCut() const {
    return m_NewPointsForNewFacetAfterCut;
  }
  virtual void setNewPointsForNewFacetAfterCut(OxXmlVectorVector const& v) {
    m_NewPointsForNewFacetAfterCut = v;
  }
  virtual OxXmlVectorVector const& newNormalsForNewFacetAfterCut() const {
    return m_NewNormalsForNewFacetAfterCut;
  }
  virtual void setNormalsForNewFacetAfterCut(OxXmlVectorVector const& v) {
    m_NewNormalsForNewFacetAfterCut = v;
  }
  virtual SurfKeyTriVecPairVector const& originalCopyOfFacet() const { return m_OriginalCopyOfFacet; }
  virtual void setOriginalCopyOfFacet(SurfKeyTriVecPairVector const& v) { m_OriginalCopyOfFacet = v; }
  virtual RasterMapPoints const& newRasterMapPointsForNewFacetAfterCut() const {
    return m_NewRasterMapPointsForNewFacetAfterCut;
  }
  virtual void setNewRasterMapPointsForNewFacetAfterCut(RasterMapPoints const& v) {
    m_NewRasterMapPointsForNewFacetAfterCut = v;
  }
  virtual bool const& cleanupCut() const { return m_CleanupCut; }
  virtual void setCleanupCut(bool const& v) { m_CleanupCut = v; }

  /// Makes the current mesh the state before a new cut; after a cut step,
  /// puts the coordinates, the vertex count and the facets back first.
  virtual void initForCuttingProcess();
  /// Takes the snapped coordinates as current and marks an update pending.
  virtual void changeCurrentCoords();
  /// Puts the current coordinates back to those before cutting.
  virtual void resetCurrentCoord();
  using OxBasePhysicalExtent::pickNearestVertexIndex;
  /// The nearest vertex among those before cutting (the lower of equals); 0
  /// without vertices.
  virtual unsigned pickNearestVertexIndex(OxVector const& point);
  /// The second nearest vertex among those before cutting; 0 with fewer
  /// than two.
  virtual unsigned pick2ndNearestVertexIndex(OxVector const& point);
  virtual void updateFacetAfterFirstCut();
  virtual void updateFacetAfterNextCut();
  virtual void creatNewFacetForValley();
  /// Moves one vertex to the target (the second nearest one when the vertex
  /// is the one moved last); `points` gets the snapped coordinates of the
  /// vertices before cutting. False, with a message, when nothing can move.
  virtual bool nodeSnapping(unsigned const& vertex, OxVector const& target, OxXmlVectorVector& points);
  /// The first crossing of the path a-b with an edge of a triangle around the
  /// vertex.
  virtual bool intersectOfLines(unsigned const& vertex, OxVector const& a, OxVector const& b, OxVector& x);
  /// The first crossing of the path a-b with a mesh line of a triangle
  /// around the vertex; `line` its index.
  virtual bool intersectOfLines2(unsigned const& vertex, OxVector const& a, OxVector const& b, OxVector& x,
                                 unsigned& line);
  /// Tests the segment a-b against its own cutting quad: it lies in the
  /// quad's plane, so this is false.
  virtual bool intersectOfLines3(unsigned const& vertex, OxVector const& a, OxVector const& b, OxVector& x,
                                 unsigned& line);
  /// Appends the first crossing of the path with the lines around a
  /// neighbour of the vertex; always false.
  virtual bool intersectOfLinesWithPlane(unsigned const& vertex, OxVector const& a, OxVector const& b,
                                         std::vector<OxVector>& crossings);
  /// Classifies the neighbours of the split vertex by their side of the path
  /// and flags the triangles around it.
  virtual void findNeighborhoodOfCut(unsigned const& start, unsigned const& split, unsigned const& tip,
                                     OxVector const& p0, OxVector const& p1, OxVector const& u,
                                     OxVector const& w);
  /// Bookkeeping of one cut step: the two cut-opening points (appended to
  /// the vertex list) and the side classification.
  virtual void settingForCutting(double const& opening, unsigned const& start, unsigned const& split,
                                 unsigned const& tip, OxVector const& p0, OxVector const& p1,
                                 OxVector const& u);
  /// Back to waiting for the first contact.
  virtual void resetCutting();
  /// Copies the valley into the mesh's own lists and last group.
  virtual void appendNewGeometryToObject();
  /// One step of the cut for the tool point (in this mesh's frame).
  virtual void cuttingProcess(unsigned const& closestPointID, OxVector const& tool, double const& opening,
                              OxXmlVectorVector& points);
  /// The nearest point of the mesh surface around the vertex.
  virtual OxVector findVirtualProxy(unsigned const& vertex, OxVector const& tool);
  /// An edge of one triangle crosses the other.
  virtual bool intersectBetweenTriangles(OxVector const& p0, OxVector const& p1, OxVector const& p2,
                                         OxVector const& np, double const& dp, OxVector const& q0,
                                         OxVector const& q1, OxVector const& q2, OxVector const& nq,
                                         double const& dq);
  /// The triangle crosses a triangle of the mesh (behind the mesh's and the
  /// facets' boxes, which the shape must use).
  virtual bool triangleIntersectsWithPolyhedron(OxVector const& a, OxVector const& b, OxVector const& c);
  /// (b - a) x (c - a), not normalised.
  virtual OxVector calcuPolygonNormal(OxVector const& a, OxVector const& b, OxVector const& c);

  /// Copies the pending coordinates into the vertex list and does the facet
  /// work of a new cut step.
  void updateObjectAfterCut();

  unsigned numberOfCuts() const { return m_NumberOfCuts; }
  unsigned startVertexID() const { return m_StartVertexID; }
  unsigned splitVertexID() const { return m_SplitVertexID; }
  unsigned tipVertexID() const { return m_TipVertexID; }
  unsigned currentVertexID() const { return m_CurrentVertexID; }
  bool updatePending() const { return m_UpdatePending; }
  bool cuttingStarted() const { return m_CuttingStarted; }
  std::vector<unsigned> const& positionOfVertexWRTtoolPath() const { return m_PositionOfVertexWRTtoolPath; }
  OxXmlVectorVector const& initialCoord() const { return m_InitialCoord; }
  OxXmlVectorVector const& currentCoord() const { return m_CurrentCoord; }
  OxXmlVectorVector const& cutOpeningPoints() const { return m_CutOpeningPoints; }
  OxXmlVectorVector const& valleyPoints() const { return m_ValleyPoints; }

  static OxXmlObject* creator() { return new OxCuttingPhysicalExtent(); }
  static OxToken const& classToken();
  static OxCuttingPhysicalExtent nullObject() { return OxCuttingPhysicalExtent(); }
  static OxCuttingPhysicalExtent testObject() { return OxCuttingPhysicalExtent(); }

private:
  /// Vertices taking part in the searches: those before cutting that the
  /// vertex list still has.
  unsigned initialCount() const;
  /// The side of the path of a vertex; none beyond the table.
  unsigned positionOf(unsigned vertex) const;
  /// Writes every triangle of the copy back to the current groups, the
  /// flagged ones around the split vertex through `rule(corners, corner of
  /// the split vertex)`.
  template <class Rule>
  void reattachAroundSplit(Rule const& rule);
  /// Every step member back to its construction value.
  void forgetCut();
  /// Builds the neighbour vertices and point normals that a cut reads.
  void ensureCutTables();
  /// The cutting quad of the path a-b with the unit normal n: its plane
  /// normal u and the two triangles (g, h, m) and (l, m, h) with offsets.
  struct Quad {
    OxVector u, g, h, l, m;
    double d0 = 0, d1 = 0;
  };
  static Quad cuttingQuad(OxVector const& a, OxVector const& b, OxVector const& n);
  bool edgeCrossesQuad(Quad const& q, OxVector const& e0, OxVector const& e1, OxVector& x) const;
  OxVector pointNormal(unsigned vertex) const;
  /// Corner k of triangle (g, f) of the current groups, or null.
  OxTriangle* currentTriangle(unsigned g, unsigned f);

  unsigned m_NumberOfCuts = 0;
  std::vector<unsigned> m_PositionOfVertexWRTtoolPath;
  std::vector<bool> m_IsVertexNearCut;
  std::vector<std::vector<bool>> m_IsFacetNearCut;
  OxXmlVectorVector m_PointCoordArray;
  OxXmlVectorVector m_CurrentCoord;
  OxXmlVectorVector m_InitialCoord;
  OxXmlVectorVector m_CutOpeningPoints;
  OxXmlVectorVector m_ValleyPoints;
  OxXmlVectorVector m_NewPointsForNewFacetAfterCut;
  bool m_UpdatePending = false;
  bool m_CurrentCoordChanged = false;
  bool m_CuttingStarted = false;
  bool m_FirstSnapping = true;
  bool m_AfterFirstSnapping = false;
  bool m_FirstContact = true;
  bool m_SecondContact = false;
  bool m_CleanupCut = false;
  unsigned m_PreviousVertexID = m_TheNoIndex;
  unsigned m_CurrentVertexID = m_TheNoIndex;
  unsigned m_PreviousSnappedVertexID = m_TheNoIndex;
  unsigned m_SnappedVertexID = m_TheNoIndex;
  unsigned m_StartVertexID = m_TheNoIndex;
  unsigned m_SplitVertexID = m_TheNoIndex;
  unsigned m_TipVertexID = m_TheNoIndex;
  OxVector m_PreviousCutPoint;
  OxVector m_CurrentCutPoint;
  SurfKeyTriVecPairVector m_OriginalCopyOfFacet;
  SurfKeyTriVecPairVector m_NewFacetAfterCut;
  OxXmlVectorVector m_NewNormalsForNewFacetAfterCut;
  RasterMapPoints m_NewRasterMapPointsForNewFacetAfterCut;
};

#endif
