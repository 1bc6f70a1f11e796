#ifndef OX_GEOMETRY_OXPOLYPHYSICALEXTENT_H
#define OX_GEOMETRY_OXPOLYPHYSICALEXTENT_H

#include <string>
#include <vector>

#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/meshes/oxTriangleLists.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlVectorType.h"

class OxFacetCorners;
class OxPlane;
class OxTriPhysicalExtent;

/// The polygon mesh, shape type 1: polygons gathered in groups, one group per
/// surface key. Every building operation, read and assignment ends with
/// init(), so that the polygons point at this mesh's vertices and the
/// vertex-to-facet table matches them. Facets whose point indices do not lie
/// in the vertex list, or that have fewer than three corners, are refused
/// with a message when the mesh is built or read.
class OxPolyPhysicalExtent : public OxBasePhysicalExtent {
public:
  using PolygonVector = OxXmlVectorType<OxPolygon>;
  using KeyedPolygonVector = OxXmlVectorType<OxPolygonWithKey>;
  using SurfKeyPolyVecPair = OxXmlPairType<OxXmlBasicType<std::string>, PolygonVector>;
  using SurfKeyPolyVecPairVector = OxXmlVectorType<SurfKeyPolyVecPair>;

  OxPolyPhysicalExtent();
  OxPolyPhysicalExtent(OxPolyPhysicalExtent const& other);
  ~OxPolyPhysicalExtent() override;
  OxPolyPhysicalExtent& operator=(OxPolyPhysicalExtent const& other);
  /// Takes the other's lists, facets and tables: the other is left without
  /// vertices and facets.
  OxPolyPhysicalExtent(OxPolyPhysicalExtent&& other);
  OxPolyPhysicalExtent& operator=(OxPolyPhysicalExtent&& other);
  bool operator==(OxPolyPhysicalExtent const& other) const;
  bool operator!=(OxPolyPhysicalExtent const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  /// Writes the test mesh to a buffer, reads it back and compares.
  bool selfTest() const override;
  bool xmlInit() override;
  /// Reads through the base, refuses bad facets (false), then init(). A
  /// coordinate that is not finite refuses the document: false with a
  /// message, the mesh as it was.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;
  OxToken token() const override;

  /// Another mesh of type 1 or 2: as meshPairDistanceTo (GJK for a convex
  /// pair); other types failedDistance() with a message.
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override;
  /// The smallest distance to a vertex; 1e300 without vertices.
  double distanceTo(OxLineSegment const& segment) const override;
  double distanceTo(OxVector const& point) const override;
  /// Another mesh, placed by xf (a point p of the other mesh lies at xf * p
  /// here): true when an edge of a facet of one mesh touches the other.
  bool checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                      OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                      ShapeKeyPairList* collisionPairs) const override;
  bool checkIntersect(OxLineSegment const& segment) const override;
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;
  bool checkIntersect(OxVector const& point) const override;
  bool fitToPoints(OxXmlVectorVector const& points) override;
  void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const override;
  OxBasePhysicalExtent* physicalExtent() const override;
  std::string const& surfaceProperty() const override;
  void setSurfaceProperty(std::string const& name) override;
  unsigned int type() const override;
  std::string const& impactedSurface(unsigned int const& index) const override;
  virtual double distanceTo(OxGeomTriangle const& triangle) const;
  virtual double distanceTo(OxRectangle const& rectangle) const;
  virtual bool checkIntersect(OxGeomTriangle const& triangle) const;
  bool mergeWith(OxBasePhysicalExtent const& other) override;
  bool findVertexNeighborFacetsVector() override;
  void setVertexNeighborFacetsVector(FacetPairTable const& table) override;
  bool convexHull(OxXmlVectorVector const& points) override;
  bool bestNeighbor(OxVector const& direction, double& best, unsigned& index) const override;
  /// Finite-sphere deformation from the contact vertex: the model is set up
  /// once from the rest positions; the vertices move by the solution. False,
  /// vertices unchanged, for a bad index, a degenerate facet or a failed solve.
  bool deformUsingMFSNeighbor(unsigned const& index, OxVector const& a, OxVector const& b,
                              double const& radius, OxVector const& unused,
                              OxXmlVectorVector const& restPositions) override;
  bool deformInRadiusNeighbor(unsigned const& index, OxVector const& centre, double const& squaredRadius,
                              OxVector const& displacement, OxXmlVectorVector const& restPositions,
                              bool const& reset) override;
  /// Writes folder + "\points.m", "\polys.m" (group 0) and "\normals.m".
  bool dump(std::string const& folder) const override;
  unsigned numberOfGroups() const override;
  unsigned numberOfFacetsInGroup(unsigned const& g) const override;
  unsigned numberOfPointsInFacet(unsigned const& g, unsigned const& f) const override;
  unsigned numberOfNormalsInFacet(unsigned const& g, unsigned const& f) const override;
  unsigned getClosestPointID(OxVector const& point, unsigned const& start) const override;
  unsigned getFacetPointIndex(unsigned const& g, unsigned const& f, unsigned const& k) const override;
  unsigned getFacetPointIndexNoCheck(unsigned const& g, unsigned const& f, unsigned const& k) override;
  unsigned getFacetNormalIndex(unsigned const& g, unsigned const& f, unsigned const& k) const override;
  unsigned getFacetNormalIndexNoCheck(unsigned const& g, unsigned const& f, unsigned const& k) override;
  std::string const& getGroupSurfaceKey(unsigned const& g) const override;
  OxPlane getFacetPlane(unsigned const& g, unsigned const& f) const override;
  bool checkFacetIntersect(unsigned g, unsigned f, OxVector const& point) const override;
  bool checkFacetIntersect(unsigned g, unsigned f, OxLineSegment const& segment) const override;
  OxPolygon const& getPolygon(unsigned g, unsigned f) const override;
  void setPointCollectionPointer() override;
  void validateNormals() override;

  virtual bool setNormalsAndPolygons(OxXmlVectorVector const& normals, KeyedPolygonVector const& polygons);
  /// As above; the polygons are moved into the groups and `polygons` is left
  /// empty.
  bool setNormalsAndPolygons(OxXmlVectorVector const& normals, KeyedPolygonVector&& polygons);
  /// As above, with the polygons of the runs one run after the other, each
  /// under its run's key (keys may repeat, runs may be empty): a reader that
  /// makes its polygons in runs of one key hands them over without keying
  /// each. Run r's polygons are its records, then the triangles of
  /// `triangleRuns[r]` (none past its end): a group of only such triangles
  /// has its records made in the walk that checks the facets. A run of
  /// records that alone fills its group becomes the group's list as it is;
  /// the others' polygons are moved one by one. The normals are taken over
  /// as setNormals takes them; all three lists are left empty.
  bool setNormalsAndPolygonRuns(OxXmlVectorVector&& normals, SurfKeyPolyVecPairVector&& runs,
                                std::vector<OxTriangleLists>&& triangleRuns = {});
  virtual bool setNormalsAndPolygons(OxXmlVectorVector const& normals,
                                     SurfKeyPolyVecPairVector const& groups);
  virtual SurfKeyPolyVecPairVector const& surfKeyPolyVecPairVector() const;
  virtual bool setSurfKeyPolyVecPairVector(SurfKeyPolyVecPairVector const& groups);
  /// Does nothing.
  virtual void optimizeForRendering();
  /// The plane through vertex 0 with the right-hand normal of vertices 0, 1
  /// and 2; the null plane with fewer than three vertices.
  virtual OxPlane plane() const;
  virtual bool mergeWith(OxPolyPhysicalExtent const& other);
  /// `triangles` takes this mesh's points, normals, raster-map points and
  /// surfaces, and every polygon split into a fan of triangles, kept grouped
  /// by surface key; a polygon of fewer than three corners is skipped with
  /// the triangle mesh's message. True.
  virtual bool triangulize(OxTriPhysicalExtent& triangles) const;
  /// The facets become the convex hull of the vertices, in one group.
  virtual bool convexHull();
  virtual bool sortPolys(KeyedPolygonVector const& polygons);
  virtual bool setPolygons(KeyedPolygonVector const& polygons);
  /// As above; the polygons are moved into the groups and `polygons` is left
  /// empty.
  bool setPolygons(KeyedPolygonVector&& polygons);

  /// All facets in one group under the key.
  void setPolygonSurface(std::string const& key);

  static OxXmlObject* creator() { return new OxPolyPhysicalExtent(); }
  static OxToken const& classToken();
  static OxPolyPhysicalExtent nullObject() { return OxPolyPhysicalExtent(); }
  /// One triangle under the surface "metal", with a capsule and then a sphere
  /// as its bounding volumes.
  static OxPolyPhysicalExtent testObject();
  /// A convex box of the given sizes centred at the origin, six quadrilaterals
  /// under the key, flat normals.
  static OxPolyPhysicalExtent testBox(unsigned x, unsigned y, unsigned z, std::string const& key);

private:
  /// sortPolys of the polygons of `count` lists, one after the other: they
  /// are copied from const lists and moved out of lists the caller hands
  /// over, which are left empty.
  template <class Polygons>
  bool groupByKey(Polygons* const* lists, std::size_t count);
  /// sortPolys of the polygons of the runs, each keyed by its run's key. The
  /// triangles of a group without records stay lists, in `pending[g]`, for
  /// the walk to make; the lists of the others are made records here.
  bool groupRuns(SurfKeyPolyVecPairVector& runs, std::vector<OxTriangleLists>& triangleRuns,
                 std::vector<OxTriangleLists>& pending);
  /// Whether the groups hold `count` polygons in all; says so when not.
  bool holdsAllPolygons(unsigned count) const;
  /// The end of setPolygons after the grouping: the pending triangles made
  /// records at the end of their groups, bad facets refused, init(), the
  /// modified flag.
  bool finishPolygons(bool sorted, std::vector<OxTriangleLists> const& pending = {});
  /// What refuseBadFacets(false), resetNeighborFlags() and init() do, in one
  /// walk over the facets, for a plain polygon mesh without bounding boxes
  /// whose facets are all good: true. False, with nothing that the steps one
  /// by one would not redo, otherwise. Either way the pending triangles are
  /// made records at the end of their groups.
  bool checkAndInitInOneWalk(std::vector<OxTriangleLists> const& pending);
  /// The walk's step for group g's records. False at a facet to refuse.
  bool walkRecords(unsigned g, OxFacetCorners& corners, bool& normalsValid);
  /// The walk's step for group g's pending triangles: each made a record and
  /// taken as the walk takes a record. False at a corner not below the
  /// vertex count, with the triangles from there on made records unwalked.
  bool makeAndWalkTriangles(unsigned g, OxTriangleLists const& triangles, OxFacetCorners& corners,
                            bool& normalsValid);
  /// The pending triangles of the groups from `first` on made records.
  void makePendingRecords(std::vector<OxTriangleLists> const& pending, unsigned first);
  /// Every polygon's normal recomputed from its first three vertices, one
  /// normal per facet in facet order.
  void recomputeNormals();
  /// Drops the facets that name a vertex outside the list or have fewer than
  /// three corners (and, when `checkRasterMap`, a raster-map point outside
  /// its list), each with a message. True when none was dropped.
  bool refuseBadFacets(bool checkRasterMap);
  /// The shape distance to the convex polygon of the corners (in this frame).
  double convexDistanceTo(std::vector<OxVector> const& corners) const;
  SurfKeyPolyVecPairVector m_SurfKeyPolyVecPairVector;
};

/// A copy of `extent` moved by xf.
OxPolyPhysicalExtent transform(OxCoordinateSystemTransformation const& xf,
                               OxPolyPhysicalExtent const& extent);

#endif
