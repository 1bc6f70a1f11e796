#ifndef OX_GEOMETRY_OXTRIPHYSICALEXTENT_H
#define OX_GEOMETRY_OXTRIPHYSICALEXTENT_H

#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/meshes/oxTriangle.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlVectorType.h"

class OxColor;
class OxPlane;

/// The triangle mesh, shape type 2: triangles gathered in groups, one group
/// per surface key. Every building operation, read and assignment ends with
/// init(), so that the triangles point at this mesh's vertices and the
/// vertex-to-facet table matches them. Triangles naming a vertex the mesh
/// lacks are refused with a message when the mesh is built or read.
///
/// Queries are in oxTriPhysicalExtentQueries.cpp; surface marking, texture
/// coordinates at a contact and the twitch in oxTriPhysicalExtentMarking.cpp.
class OxTriPhysicalExtent : public OxBasePhysicalExtent {
public:
  using TriangleVector = OxXmlVectorType<OxTriangle>;
  using KeyedPolygonVector = OxXmlVectorType<OxPolygonWithKey>;
  using SurfKeyTriVecPair = OxXmlPairType<OxXmlBasicType<std::string>, TriangleVector>;
  using SurfKeyTriVecPairVector = OxXmlVectorType<SurfKeyTriVecPair>;
  using UvPair = OxXmlPairType<OxXmlBasicType<double>, OxXmlBasicType<double>>;

  OxTriPhysicalExtent();
  /// The facet polygon starts empty.
  OxTriPhysicalExtent(OxTriPhysicalExtent const& other);
  ~OxTriPhysicalExtent() override;
  /// The facet polygon is not carried over.
  OxTriPhysicalExtent& operator=(OxTriPhysicalExtent const& other);
  /// Takes the other's lists, facets and tables: the other is left without
  /// vertices and facets. The facet polygon is not carried over.
  OxTriPhysicalExtent(OxTriPhysicalExtent&& other);
  OxTriPhysicalExtent& operator=(OxTriPhysicalExtent&& other);
  bool operator==(OxTriPhysicalExtent const& other) const;
  bool operator!=(OxTriPhysicalExtent const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  /// Writes the test mesh to a buffer, reads it back and compares.
  bool selfTest() const override;
  bool xmlInit() override;
  /// Reads through the base, refuses bad triangles (false), then init() and
  /// empties the visited and deformed marks. A coordinate that is not finite
  /// refuses the document: false with a message, the mesh as it was.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  /// True for any triangle mesh (a cutting mesh included) equal as one.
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
  /// Another triangle mesh, placed by xf (a point p of the other mesh lies at
  /// xf * p here): true when an edge of a facet of one mesh touches the other.
  /// Other types: false with a message.
  bool checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                      OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                      ShapeKeyPairList* collisionPairs) const override;
  bool checkIntersect(OxLineSegment const& segment) const override;
  /// Records the distance from the segment's first endpoint to the first
  /// facet it crosses, when nearer than what the event holds.
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;
  bool checkIntersect(OxVector const& point) const override;
  bool fitToPoints(OxXmlVectorVector const& points) override;
  void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const override;
  OxBasePhysicalExtent* physicalExtent() const override;
  std::string const& surfaceProperty() const override;
  void setSurfaceProperty(std::string const& name) override;
  unsigned int type() const override;
  std::string const& impactedSurface(unsigned int const& index) const override;
  /// This mesh, not owned: the pointer must not outlive it.
  virtual boost::shared_ptr<OxTriPhysicalExtent const> triPhysicalExtent() const;
  virtual double distanceTo(OxGeomTriangle const& triangle) const;
  virtual double distanceTo(OxRectangle const& rectangle) const;
  virtual bool checkIntersect(OxGeomTriangle const& triangle) const;
  bool mergeWith(OxBasePhysicalExtent const& other) override;
  bool findVertexNeighborFacetsVector() override;
  void setVertexNeighborFacetsVector(FacetPairTable const& table) override;
  bool convexHull(OxXmlVectorVector const& points) override;
  bool bestNeighbor(OxVector const& direction, double& best, unsigned& index) const override;
  /// The nearest vertex to `point` among `start` and its one ring. Marks set
  /// by an earlier search are not cleared, so such vertices stay excluded
  /// until something clears the marks.
  unsigned getClosestPointID(OxVector const& point, unsigned const& start) const override;
  bool deformUsingMFSNeighbor(unsigned const& index, OxVector const& a, OxVector const& b,
                              double const& radius, OxVector const& unused,
                              OxXmlVectorVector const& restPositions) override;
  bool deformInRadiusNeighbor(unsigned const& index, OxVector const& centre, double const& squaredRadius,
                              OxVector const& displacement, OxXmlVectorVector const& restPositions,
                              bool const& reset) override;
  /// Appends the pair unless it is listed already.
  void checkModifiedFacetIndices(FacetPair const& facet) override;
  /// Writes folder + "\points.m" and folder + "\normals.m"; true.
  bool dump(std::string const& folder) const override;
  unsigned numberOfGroups() const override;
  unsigned numberOfFacetsInGroup(unsigned const& g) const override;
  unsigned numberOfPointsInFacet(unsigned const& g, unsigned const& f) const override;
  unsigned numberOfNormalsInFacet(unsigned const& g, unsigned const& f) const override;
  unsigned getFacetPointIndex(unsigned const& g, unsigned const& f, unsigned const& k) const override;
  unsigned getFacetPointIndexNoCheck(unsigned const& g, unsigned const& f, unsigned const& k) override;
  unsigned getFacetNormalIndex(unsigned const& g, unsigned const& f, unsigned const& k) const override;
  unsigned getFacetNormalIndexNoCheck(unsigned const& g, unsigned const& f, unsigned const& k) override;
  std::string const& getGroupSurfaceKey(unsigned const& g) const override;
  OxPlane getFacetPlane(unsigned const& g, unsigned const& f) const override;
  bool checkFacetIntersect(unsigned g, unsigned f, OxVector const& point) const override;
  bool checkFacetIntersect(unsigned g, unsigned f, OxLineSegment const& segment) const override;
  /// The facet polygon filled with the triangle's three point indices and
  /// its point collection; out of bounds a message and the polygon as the
  /// last good call left it. The next call overwrites it.
  OxPolygon const& getPolygon(unsigned g, unsigned f) const override;
  void setPointCollectionPointer() override;
  /// Keeps the normals when every triangle's normal indices lie in the
  /// normal list; otherwise one computed normal per facet.
  void validateNormals() override;

  virtual SurfKeyTriVecPairVector const& surfKeyTriVecPairVector() const;
  /// Replaces the groups (bad triangles refused, false), then init(); the
  /// modified flag is not touched.
  virtual bool setSurfKeyTriVecPairVector(SurfKeyTriVecPairVector const& groups);
  /// The facets become the convex hull of the vertices, in one group.
  virtual bool convexHull();
  /// The plane through vertex 0 with the right-hand normal of vertices 0, 1
  /// and 2; the null plane with fewer than three vertices.
  virtual OxPlane plane() const;
  virtual bool mergeWith(OxTriPhysicalExtent const& other);
  /// One step of the nearest-vertex walk from vertex a over `points`: the
  /// nearest unvisited corner of the facets around a (distance 1e300 and
  /// index 0 when none). Always true.
  virtual bool nearNeighbor(unsigned const& a, OxVector const& point, OxXmlVectorVector const& points,
                            double& distance, unsigned& index);
  /// The vertex of `points` nearest to `point`, by walking from `start` on a
  /// convex mesh (a local minimum), by a full pass otherwise.
  virtual unsigned getNearestVertexIndex(unsigned const& start, OxVector const& point,
                                         OxXmlVectorVector const& points);
  /// The facet around the vertex of `points` nearest to p that lies nearest
  /// to q; (4294967295, 4294967295) with a message when none lies within
  /// twice |p - q|.
  virtual FacetPair findCollidedFacet(unsigned const& index, OxVector const& p, OxVector const& q,
                                      OxXmlVectorVector const& points);
  /// The texture coordinates (u, v) at the contact p, interpolated
  /// barycentrically over the facet that findCollidedFacet names;
  /// (1e300, 1e300) when no facet is found.
  virtual UvPair uvCoordsAtCollisionPoint(unsigned const& index, OxVector const& p, OxVector const& q,
                                          OxXmlVectorVector const& points);
  /// Extends the marking stroke to the contact; true when a segment is ready
  /// to be drawn.
  virtual bool markingOnCollision(bool const& newLine, unsigned const& closest, OxVector const& p,
                                  OxVector const& q, OxXmlVectorVector const& points, OxColor const& color,
                                  double const& width);
  /// A short mark across the contact; true when written.
  virtual bool markingOnCollisionPoint(bool const& unused, unsigned const& closest, OxVector const& p,
                                       OxVector const& q, OxXmlVectorVector const& points,
                                       OxColor const& color, double const& width);
  /// Moves the vertices within the radius of the centre by the displacement
  /// (falling off with the squared distance) when active, puts them back on
  /// `points` otherwise. False for an index above the vertex count or a
  /// vertex beyond the maximum amplitude.
  virtual bool twitchInRegionOfVisibleTwitch(unsigned const& index, OxVector const& centre,
                                             double const& radius, OxVector const& displacement,
                                             double const& maxAmplitude, OxXmlVectorVector const& points,
                                             bool const& active);
  /// Groups the polygons into triangle groups by surface key, in order of
  /// first occurrence; a polygon of more than three corners becomes a fan of
  /// triangles, one of fewer than three is skipped with a message (false).
  virtual bool sortPolys(KeyedPolygonVector const& polygons);

  /// setNormals, sortPolys, init(), and sets the modified flag.
  bool setNormalsAndPolygons(OxXmlVectorVector const& normals, KeyedPolygonVector const& polygons);
  /// setNormals, the groups (bad triangles refused, false), init(), and sets
  /// the modified flag.
  bool setNormalsAndTriangles(OxXmlVectorVector const& normals, SurfKeyTriVecPairVector const& groups);
  /// As above, but the normals and the groups are taken over, not copied;
  /// both arguments are left empty. Not virtual, like the copying form.
  bool setNormalsAndTriangles(OxXmlVectorVector&& normals, SurfKeyTriVecPairVector&& groups);
  /// All facets in one group under the key.
  void setTriSurface(std::string const& key);

  static OxXmlObject* creator() { return new OxTriPhysicalExtent(); }
  static OxToken const& classToken();
  static OxTriPhysicalExtent nullObject() { return OxTriPhysicalExtent(); }
  /// One triangle under the group "Metal" with the surface "metal".
  static OxTriPhysicalExtent testObject();
  /// The link meshes of the sample arm from "../../../data/foundation/";
  /// an empty mesh when the file is missing.
  static OxTriPhysicalExtent testObject2();
  static OxTriPhysicalExtent testObject3();

private:
  /// Drops the triangles that name a vertex outside the list (and, when
  /// `checkRasterMap`, a raster-map point outside its list), each with a
  /// message. True when none was dropped.
  bool refuseBadTriangles(bool checkRasterMap);
  /// What follows a replacement of the groups: bad triangles refused (false),
  /// the neighbour tables rebuilt.
  bool groupsReplaced();
  /// The shape distance to the convex mesh of the corners (in this frame).
  double convexDistanceTo(std::vector<OxVector> const& corners) const;
  OxTriangle const* triangleAt(unsigned g, unsigned f) const;

protected:
  /// The read without its undo: `refused` tells that a coordinate was not
  /// finite (the caller puts its copy from before the read back).
  bool readMesh(OxXmlReader& reader, bool& refused);
  /// The cutting mesh rewrites triangle corners in place while it cuts.
  SurfKeyTriVecPairVector m_SurfKeyTriVecPairVector;

private:
  mutable OxPolygon m_Polygon;
};

/// A copy of `extent` moved by xf.
OxTriPhysicalExtent transform(OxCoordinateSystemTransformation const& xf, OxTriPhysicalExtent const& extent);

#endif
