#ifndef OX_GEOMETRY_OXBASEPHYSICALEXTENT_H
#define OX_GEOMETRY_OXBASEPHYSICALEXTENT_H

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "geometry/convex/oxAABBHierarchyGeneration.h"
#include "geometry/convex/oxFacetBoxTree.h"
#include "geometry/meshes/oxFacetCorners.h"
#include "geometry/meshes/oxGeometryOverwriteDescriptor.h"
#include "geometry/meshes/oxLineAndNeighbors.h"
#include "geometry/meshes/oxMFS.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlVectorType.h"

namespace osg {
class Node;
}

class OxGeomTriangle;
class OxPlane;
class OxPolygon;
class OxRectangle;

/// Abstract base of every mesh-like shape. It holds the vertices, normals and
/// texture points that facets index, and everything derived from the facets
/// at run time: neighbour tables with their built flags, derived normals, the
/// support-point state, deformation bookkeeping, the surface-marking mailbox
/// and a weak link to the scene node that draws the mesh. The facets belong to
/// the subclasses; this class reaches them only through the facet-access
/// operations.
///
/// A mesh is used by one thread at a time; several const operations (the
/// support point, isModified, setRenderNode) change mutable state.
class OxBasePhysicalExtent : public OxShape {
public:
  using FacetPair = OxXmlPairType<OxXmlBasicType<unsigned>, OxXmlBasicType<unsigned>>;
  using FacetPairVector = OxXmlVectorType<FacetPair>;
  using FacetPairTable = OxXmlVectorType<FacetPairVector>;
  using IndexVector = OxXmlVectorType<OxXmlBasicType<unsigned>>;
  using IndexTable = OxXmlVectorType<IndexVector>;
  using FacetLineTable = OxXmlVectorType<IndexTable>;
  using LineTable = OxXmlVectorType<OxLineAndNeighbors>;
  using RasterMapPoints = OxXmlVectorType<OxPlanarVector>;
  using FacetNormals = OxXmlVectorType<OxXmlVectorVector>;

  /// The unsigned value with every bit set: no vertex, no facet.
  static constexpr unsigned m_TheNoIndex = 4294967295u;
  /// The material name of a surface without material: "default".
  static std::string const m_TheNullMaterialType;
  /// The surface map of the sample meshes: one entry "metal" holding the
  /// string "value" under "key", the real 1e-33 under "double" and the
  /// unsigned integers 150, 50, 200 under "red", "green", "blue".
  static SurfaceMap metalSurfaces();

  OxBasePhysicalExtent();
  OxBasePhysicalExtent(OxBasePhysicalExtent const& other);
  ~OxBasePhysicalExtent() override;
  /// Copies the persistent members, the neighbour tables and the derived
  /// normal tables with their built flags, the render link, the descriptor and
  /// the clean-up flag; empties the marks. The boxes, the modified state and
  /// the modified-facet list stay the target's.
  OxBasePhysicalExtent& operator=(OxBasePhysicalExtent const& other);
  /// As the copy, but the lists and tables are taken: the other is left
  /// without vertices, normals, raster-map points and tables, flags clear.
  OxBasePhysicalExtent(OxBasePhysicalExtent&& other);
  OxBasePhysicalExtent& operator=(OxBasePhysicalExtent&& other);
  bool operator==(OxBasePhysicalExtent const& other) const;

  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;
  /// Becomes a copy of the base part of a mesh of type 0 to 2 (its convex
  /// hull when that mesh is not convex); other shapes change nothing.
  bool fitFromShape(OxShape const& shape) override;
  OxVector supportPoint(OxVector const& direction) const override;
  void scaleBy(double factor) override;
  void transformBy(OxCoordinateSystemTransformation const& xf) override;
  /// Does nothing.
  bool fitToPoints(OxXmlVectorVector const& points) override;
  bool isConvex() const override;
  unsigned int type() const override;
  unsigned int supportPointID() const override;
  void setSupportPointID(unsigned int id) override;
  std::string const& impactedSurface(unsigned int const& index) const override = 0;
  /// The first capsule down the lower-fidelity chain; without one the mesh's
  /// own capsule, fitted to the vertices when it has not been.
  OxCapsule const* capsuleBoundingVolume() const override;
  /// The chain capsule (or the own one, once fitted) takes the capsule's
  /// axis and radius and grows to hold every vertex.
  void setCapsuleBoundingVolume(OxCapsule const& capsule) override;

  virtual void setIsConvex(bool convex);
  virtual OxXmlVectorVector const& points() const;
  /// Replaces the vertices and sets the modified flag.
  virtual void setPoints(OxXmlVectorVector const& points);
  /// As above, but the points are taken over, not copied; `points` is left
  /// empty. Not virtual: no mesh adds to what setPoints does.
  void setPoints(OxXmlVectorVector&& points);
  /// Vertex i; with a message and the zero vector when i is out of range.
  virtual OxVector const& point(unsigned i) const;
  /// Rounds every vertex coordinate to the decimals of the tolerance and
  /// zeroes coordinates smaller than it.
  virtual void truncateValues(double const& tolerance);
  virtual OxXmlVectorVector const& normals() const;
  virtual void setNormals(OxXmlVectorVector const& normals);
  /// As above, but the normals are taken over, not copied; `normals` is left
  /// empty. Not virtual, as setPoints.
  void setNormals(OxXmlVectorVector&& normals);
  virtual RasterMapPoints const& rasterMapPoints() const;
  virtual void setRasterMapPoints(RasterMapPoints const& points);
  virtual FacetPairVector const& modifiedFacetIndices() const;
  virtual void setModifiedFacetIndices(FacetPairVector const& facets);
  virtual void initModifiedFacetIndices();
  virtual OxGeometryOverwriteDescriptor const& geometryOverwriteDescriptor() const;
  virtual OxGeometryOverwriteDescriptor& geometryOverwriteDescriptor();
  virtual void setGeometryOverwriteDescriptor(OxGeometryOverwriteDescriptor const& descriptor);
  virtual void scaleBy(double sx, double sy, double sz);
  virtual bool mergeWith(OxBasePhysicalExtent const& other) = 0;
  /// Grows the bounding capsule to hold every vertex: true without a chain
  /// (nothing changes), the chain capsule's growth result, or false when the
  /// own capsule was grown.
  virtual bool expandCapsule();
  virtual FacetPairTable const& vertexNeighborFacetsVector() const;
  virtual void setVertexNeighborFacetsVector(FacetPairTable const& table);
  virtual LineTable const& lineAndNeighborsVector() const;
  virtual OxXmlBasicType<unsigned> const& tipPointIndex() const;
  virtual void setTipPointIndex(unsigned const& index);
  virtual OxXmlBasicType<unsigned> const& endPointIndex() const;
  virtual void setEndPointIndex(unsigned const& index);
  /// Fills the vertex-to-facet table, one entry per vertex, and sets its flag.
  virtual bool findVertexNeighborFacetsVector() = 0;
  /// The vertex list becomes `points` and the facets their convex hull.
  virtual bool convexHull(OxXmlVectorVector const& points) = 0;
  /// One climbing step of the support point (see supportPoint): the best
  /// unvisited neighbour of the current vertex; false when none is left.
  virtual bool bestNeighbor(OxVector const& direction, double& best, unsigned& index) const = 0;
  /// The entry of `list` nearest to `point` (the first of equals); 0 when
  /// the list is empty.
  virtual unsigned pickNearestVertexIndex(OxVector const& point, OxXmlVectorVector const& list);
  /// Moves the vertices inside the sphere (centre, radius) from their rest
  /// positions by the displacement, falling off with the squared distance;
  /// vertices that left the sphere go back to rest. False, nothing changed,
  /// for a vertex index out of range.
  virtual bool deformInRadius(unsigned const& index, OxVector const& centre, double const& radius,
                              OxVector const& displacement, OxXmlVectorVector const& restPositions,
                              bool const& reset);
  /// Deformation by the method of finite spheres (the subclass's step).
  virtual bool deformUsingMFS(unsigned const& index, OxVector const& a, OxVector const& b,
                              double const& radius, OxVector const& unused,
                              OxXmlVectorVector const& restPositions);
  virtual bool deformUsingMFSNeighbor(unsigned const& index, OxVector const& a, OxVector const& b,
                                      double const& radius, OxVector const& unused,
                                      OxXmlVectorVector const& restPositions) = 0;
  virtual bool deformInRadiusNeighbor(unsigned const& index, OxVector const& centre,
                                      double const& squaredRadius, OxVector const& displacement,
                                      OxXmlVectorVector const& restPositions, bool const& reset) = 0;
  /// Appends the pair unless it is listed already.
  virtual void checkModifiedFacetIndices(FacetPair const& facet);
  /// Writes the vertices to folder + "\points.m" and the normals to
  /// folder + "\normals.m"; true whatever the writes did.
  virtual bool dump(std::string const& folder) const;

  // Facet access: group g, facet f, corner k.
  virtual unsigned numberOfGroups() const = 0;
  virtual unsigned numberOfFacetsInGroup(unsigned const& g) const = 0;
  virtual unsigned numberOfPointsInFacet(unsigned const& g, unsigned const& f) const = 0;
  virtual unsigned numberOfNormalsInFacet(unsigned const& g, unsigned const& f) const = 0;
  virtual unsigned totalNumberOfFacets() const;
  virtual unsigned getClosestPointID(OxVector const& point, unsigned const& start) const = 0;
  virtual unsigned getFacetPointIndex(unsigned const& g, unsigned const& f, unsigned const& k) const = 0;
  virtual unsigned getFacetPointIndexNoCheck(unsigned const& g, unsigned const& f, unsigned const& k) = 0;
  virtual unsigned getFacetNormalIndex(unsigned const& g, unsigned const& f, unsigned const& k) const = 0;
  virtual unsigned getFacetNormalIndexNoCheck(unsigned const& g, unsigned const& f, unsigned const& k) = 0;
  virtual std::string const& getGroupSurfaceKey(unsigned const& g) const = 0;
  virtual OxPlane getFacetPlane(unsigned const& g, unsigned const& f) const = 0;
  virtual bool checkFacetIntersect(unsigned g, unsigned f, OxVector const& point) const = 0;
  virtual bool checkFacetIntersect(unsigned g, unsigned f, OxLineSegment const& segment) const = 0;
  virtual OxPolygon const& getPolygon(unsigned g, unsigned f) const = 0;
  virtual void setPointCollectionPointer() = 0;

  /// Points the facets at the vertex list and builds the vertex-to-facet
  /// table (every table when the shape uses bounding boxes), then validates
  /// the normals. Run after every building operation, read and assignment.
  virtual void init();
  /// Reports the modified flag and clears it.
  virtual bool isModified() const;
  virtual IndexTable const& vertexNeighborVerticesVector() const;
  virtual void setVertexNeighborVerticesVector(IndexTable const& table);
  virtual IndexTable const& vertexNeighborLinesVector() const;
  virtual void setVertexNeighborLinesVector(IndexTable const& table);
  virtual FacetLineTable const& facetNeighborLinesVector() const;
  virtual void setFacetNeighborLinesVector(FacetLineTable const& table);
  virtual FacetNormals const& normalsOfFacets() const;
  virtual void setNormalsOfFacets(FacetNormals const& normals);
  virtual OxXmlVectorVector const& normalsOfPoints() const;
  virtual void setNormalsOfPoints(OxXmlVectorVector const& normals);
  virtual OxXmlVectorVector const& normalsOfLines() const;
  virtual void setNormalsOfLines(OxXmlVectorVector const& normals);
  virtual bool modIsCleanedUp() const;
  virtual void setModIsCleanedUp(bool const& cleanedUp);
  virtual bool findVertexNeighborVertices();
  virtual bool findLineAndNeighbors();
  virtual bool findVertexNeighborLines();
  virtual bool findFacetNeighborLinesVector();
  virtual bool findNormalOfFacets();
  virtual bool findNormalOfPoints();
  virtual bool findNormalOfLines();
  virtual boost::weak_ptr<osg::Node> getRenderNode() const;
  /// Keeps a weak link only: the mesh never keeps the node alive.
  virtual void setRenderNode(boost::shared_ptr<osg::Node> node) const;
  /// Every vertex that some facet uses, once, in vertex order.
  virtual void usedPoints(OxXmlVectorVector& out) const;
  /// Refits the bounding capsule to the vertices and sets the modified flag:
  /// true when the chain capsule was refitted, false for the own one.
  virtual bool recalculateCapsule();
  /// Makes every facet's normal indices valid.
  virtual void validateNormals() = 0;
  /// Clears the built flags and builds every table and derived normal table.
  virtual bool initNeighborInformation();

  void setLineAndNeighborsVector(LineTable const& table);
  /// Clears the eight built flags; the tables keep their content.
  void resetNeighborFlags();

  /// The boxes of the whole mesh and of each facet; built by init() when the
  /// shape uses bounding boxes.
  OxAABBHierarchyGeneration const& AABBGen() const { return m_AABBGen; }
  OxAABBHierarchyGeneration& AABBGen() { return m_AABBGen; }
  /// The facet box tree of the current geometry, rebuilt when the vertices or
  /// facets changed since it was built.
  OxFacetBoxTree const& facetBoxTree() const;

  bool vertexNeighborFacetsBuilt() const { return m_VertexNeighborFacetsBuilt; }
  bool vertexNeighborVerticesBuilt() const { return m_VertexNeighborVerticesBuilt; }
  bool lineAndNeighborsBuilt() const { return m_LineAndNeighborsBuilt; }
  bool vertexNeighborLinesBuilt() const { return m_VertexNeighborLinesBuilt; }
  bool facetNeighborLinesBuilt() const { return m_FacetNeighborLinesBuilt; }
  bool normalsOfPointsBuilt() const { return m_NormalsOfPointsBuilt; }
  bool normalsOfLinesBuilt() const { return m_NormalsOfLinesBuilt; }
  bool normalsOfFacetsBuilt() const { return m_NormalsOfFacetsBuilt; }

protected:
  /// A distance query's run of support points climbs on the mesh's own
  /// support index, marks and corner rings.
  friend class OxMeshSupportRun;
  /// True when every vertex, normal and raster-map coordinate is finite;
  /// otherwise a message naming the list and the reader's line, and false.
  bool coordinatesAreFinite(OxXmlReader const& reader) const;
  /// The GJK distance to another mesh (type 1 or 2; the caller's class
  /// `name` in the message) when both are convex. failedDistance() for a
  /// partner that is no mesh, and, with a message, for a non-convex pair:
  /// the hulls' distance would be too small.
  double meshPairDistanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                            OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                            char const* name) const;
  /// Sets the modified flag; the geometry changed, so the derived facet tree
  /// is stale.
  void markModified() const {
    m_Modified = true;
    ++m_GeometryGeneration;
  }
  /// Appends the other mesh's vertices, normals and raster-map points, each
  /// list reserved first.
  void appendListsOf(OxBasePhysicalExtent const& other);
  /// The surface step of a merge: the other's surfaces that this mesh lacks
  /// are added; one whose data differs from this mesh's entry of the same
  /// name is added as name-0, name-1, ... (the first free), recorded in
  /// `renamed`. Both kinds go into `fresh` under their old names.
  void mergeSurfacesOf(OxBasePhysicalExtent const& other, std::map<std::string, std::string>& renamed,
                       std::set<std::string>& fresh);
  /// After the facets became the hull: the vertex-to-facet table, the convex
  /// flag, no marks, the identifier "qHull".
  void finishConvexHull();
  /// Fills the vertex-to-facet table (one entry per vertex) and the corner
  /// rings from the facet-access operations.
  bool buildVertexFacetTable();
  /// Forgets the corner rings (the table was set from outside, or the facets
  /// changed).
  void dropRings();
  /// True when the vertex-to-facet table and its corner rings were built from
  /// the present facets and vertex count: a copy of the mesh can keep them.
  bool vertexFacetTableIsCurrent() const;
  /// The end of a copy or move: init(), but a current vertex-to-facet table
  /// is kept instead of being built again.
  void initCopiedTables();
  /// One support-point step from the current support vertex over its corner
  /// rings (or its facets when the rings are not built): the unvisited
  /// neighbour with the largest projection, the later of equals. False when
  /// the vertex has no entry or no unvisited neighbour.
  bool climbStep(OxVector const& direction, double& best, unsigned& index) const;
  /// The neighbour walk of the deformation within a radius.
  bool walkDeformInRadius(unsigned const& index, OxVector const& centre, double const& squaredRadius,
                          OxVector const& displacement, OxXmlVectorVector const& restPositions,
                          bool const& reset);
  /// The finite-sphere deformation from the contact vertex; messages name
  /// the class.
  bool deformByFiniteSpheres(char const* className, unsigned const& index, OxVector const& a,
                             OxVector const& b, double const& radius, OxXmlVectorVector const& restPositions);
  /// The first shape of capsule type down the lower-fidelity chain, or null.
  OxCapsule* chainCapsule() const;
  /// The capsule fitted to the points when the chain has none (made empty
  /// when there is none yet).
  OxCapsule& ownCapsule();
  /// The marks sized to the vertex count and cleared.
  void clearVisitedMarks() const;
  /// Appends to the modified-facet list, repeated pairs included.
  void appendModifiedFacet(FacetPair const& facet);

  OxXmlBasicType<bool> m_IsConvex;
  OxXmlVectorVector m_Points;
  OxXmlVectorVector m_Normals;
  RasterMapPoints m_RasterMapPoints;
  bool m_VertexNeighborFacetsBuilt = false;
  bool m_VertexNeighborVerticesBuilt = false;
  bool m_VertexNeighborLinesBuilt = false;
  bool m_LineAndNeighborsBuilt = false;
  bool m_FacetNeighborLinesBuilt = false;
  bool m_NormalsOfPointsBuilt = false;
  bool m_NormalsOfLinesBuilt = false;
  bool m_NormalsOfFacetsBuilt = false;
  FacetPairTable m_VertexNeighborFacetsVector;
  LineTable m_LineAndNeighborsVector;
  IndexTable m_VertexNeighborVerticesVector;
  IndexTable m_VertexNeighborLinesVector;
  FacetLineTable m_FacetNeighborLinesVector;
  OxXmlVectorVector m_NormalsOfPoints;
  OxXmlVectorVector m_NormalsOfLines;
  FacetNormals m_NormalsOfFacets;
  OxXmlBasicType<unsigned> m_TipPointIndex;
  OxXmlBasicType<unsigned> m_EndPointIndex;
  /// One byte a vertex: the support-point climb tests and sets a mark for
  /// every neighbour it weighs, where packed bits cost a shift and a mask.
  mutable std::vector<unsigned char> m_VisitedMarks;
  std::vector<bool> m_DeformedMarks;
  std::string m_EmptySurfaceKey;
  OxMFS m_Mfs;
  mutable bool m_Modified = true;
  FacetPairVector m_ModifiedFacetIndices;
  /// The pairs of m_ModifiedFacetIndices, so that the test for a listed pair
  /// does not scan a list that deformation makes long.
  std::unordered_set<std::uint64_t> m_ModifiedFacetKeys;
  mutable boost::weak_ptr<osg::Node> m_RenderNode;
  OxGeometryOverwriteDescriptor m_GeometryOverwriteDescriptor;
  bool m_ModIsCleanedUp = false;
  /// The vertex of the last support point (0: none known yet).
  mutable unsigned m_SupportPointIndex = 0;
  /// For each vertex, the point indices of the facets around it in the order
  /// of its vertex-to-facet entry (vertex v's run starts at m_RingStarts[v]):
  /// the support climb walks these instead of the facet records. Built with
  /// the vertex-to-facet table; empty when that table was set from outside.
  /// The first climb over them keeps in each ring a vertex only where it
  /// first appears (the climb skips the repeats as marked) and marks them so
  /// by one entry beyond the last ring; a rebuild fills them anew.
  mutable OxFacetCorners::RingList m_RingStarts;
  mutable OxFacetCorners::RingList m_RingPoints;
  OxAABBHierarchyGeneration m_AABBGen;
  /// Counts changes of the vertices and facets; the facet tree remembers the
  /// count it was built at.
  mutable unsigned long m_GeometryGeneration = 0;
  mutable unsigned long m_FacetBoxTreeGeneration = ~0ul;
  mutable OxFacetBoxTree m_FacetBoxTree;

private:
  /// The edges grouped by their first vertex, in table order: the edges of
  /// vertex v are order[starts[v]] to order[starts[v + 1] - 1], with their
  /// second vertices in `seconds` at the same places. The look-up of the
  /// vertex-to-edge and facet-to-edge tables.
  struct EdgeIndex {
    std::vector<unsigned> starts;
    std::vector<unsigned> order;
    std::vector<unsigned> seconds;
  };
  void edgeIndexMap(EdgeIndex& index) const;
  /// First edge of the table from lo to hi, or m_TheNoIndex.
  static unsigned findEdge(EdgeIndex const& index, unsigned lo, unsigned hi);
};

#endif
