#ifndef OX_GEOMETRY_OXGRIDPHYSICALEXTENT_H
#define OX_GEOMETRY_OXGRIDPHYSICALEXTENT_H

#include <boost/shared_ptr.hpp>
#include <memory>
#include <string>
#include <vector>

#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxBrick.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/spatial/oxXmlVector.h"

class OxTriPhysicalExtent;

/// The volumetric extent, shape type 10: grid points (the base's vertices)
/// and cells (bricks) holding point indices and a data value, with the
/// volume's extent, cell counts, a colour look-up table and its scale for the
/// renderer. It has no facets: every facet, normal and deformation operation
/// answers a fixed neutral value, and the shape queries use the bare points.
class OxGridPhysicalExtent : public OxBasePhysicalExtent {
public:
  OxGridPhysicalExtent();
  OxGridPhysicalExtent(OxGridPhysicalExtent const& other);
  ~OxGridPhysicalExtent() override;
  /// The data buffer is dropped; the next getData rebuilds it.
  OxGridPhysicalExtent& operator=(OxGridPhysicalExtent const& other);
  bool operator==(OxGridPhysicalExtent const& other) const;
  bool operator!=(OxGridPhysicalExtent const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  /// A coordinate, volume value or brick value that is not finite refuses
  /// the document: false with a message, the grid as it was.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;
  OxToken token() const override;

  /// Another mesh (type 1 or 2): the general shape distance; other types
  /// failedDistance() with a message.
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override;
  /// The least distance to a grid point; 1e300 without points.
  double distanceTo(OxLineSegment const& segment) const override;
  double distanceTo(OxVector const& point) const override;
  /// Another mesh (type up to 2): true when one segment of the closed
  /// polyline through the grid points meets it. Other types false with a
  /// message.
  bool checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                      OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                      ShapeKeyPairList* collisionPairs) const override;
  /// False.
  bool checkIntersect(OxLineSegment const& segment) const override;
  /// Not available: false with a message, the event unchanged.
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;
  /// The point lies in the volume: the box of the grid points (closed), or
  /// without points the stored volume extent.
  bool checkIntersect(OxVector const& point) const override;
  void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const override;
  OxBasePhysicalExtent* physicalExtent() const override;
  /// "default": the stored key is not reported.
  std::string const& surfaceProperty() const override;
  void setSurfaceProperty(std::string const& name) override;
  unsigned int type() const override;
  std::string const& impactedSurface(unsigned int const& index) const override;
  /// Null: a grid has no triangle mesh.
  virtual boost::shared_ptr<OxTriPhysicalExtent const> triPhysicalExtent() const;
  /// Not available without facets: failedDistance() with a message.
  virtual double distanceTo(OxGeomTriangle const& triangle) const;
  virtual double distanceTo(OxRectangle const& rectangle) const;
  virtual bool checkIntersect(OxGeomTriangle const& triangle) const;
  /// Merges only with another grid, and then nothing.
  bool mergeWith(OxBasePhysicalExtent const& other) override;
  bool findVertexNeighborFacetsVector() override;
  /// The points become the list; no hull is built.
  bool convexHull(OxXmlVectorVector const& points) override;
  /// False, outputs untouched: the grid has no neighbour tables.
  bool bestNeighbor(OxVector const& direction, double& best, unsigned& index) const override;
  bool deformUsingMFSNeighbor(unsigned const& index, OxVector const& a, OxVector const& b,
                              double const& radius, OxVector const& unused,
                              OxXmlVectorVector const& restPositions) override;
  bool deformInRadiusNeighbor(unsigned const& index, OxVector const& centre, double const& squaredRadius,
                              OxVector const& displacement, OxXmlVectorVector const& restPositions,
                              bool const& reset) override;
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

  virtual void mergeWith(OxGridPhysicalExtent const& other);
  virtual bool convexHull();
  virtual OxXmlVectorType<OxBrick> const& bricks() const { return m_Bricks; }
  virtual void setBricks(OxXmlVectorType<OxBrick> const& bricks) { m_Bricks = bricks; }
  virtual void setLutTable(OxXmlVectorVector const& table) { m_BrickLutTable = table; }
  virtual OxXmlVectorVector const& lutTable() const { return m_BrickLutTable; }
  /// Scale, lower corner, upper corner, cell counts, inflection.
  virtual void getVolumeValues(double& lutScale, OxVector& minSize, OxVector& maxSize, OxVector& cellSize,
                               OxVector& inflection) const;
  virtual void setVolumeValues(double const& lutScale, OxVector const& minSize, OxVector const& maxSize,
                               OxVector const& cellSize, OxVector const& inflection);
  virtual void setDataFormat(unsigned format) { m_BrickDataFormat = format; }
  virtual unsigned dataFormat() const { return m_BrickDataFormat.value(); }
  /// One value per brick, in brick order, built by the first call after
  /// construction or assignment; owned by the grid.
  virtual double const* getData();
  virtual unsigned pointSize() const { return m_Points.size(); }
  virtual unsigned brickSize() const { return m_Bricks.size(); }
  /// 0 until getData has built the buffer.
  virtual unsigned dataSize() const { return m_DataCount; }

  static OxXmlObject* creator() { return new OxGridPhysicalExtent(); }
  static OxToken const& classToken();
  static OxGridPhysicalExtent nullObject() { return OxGridPhysicalExtent(); }
  /// A default grid with the look-up table (1, 0, 0), (0, 1, 0), (0, 0, 1),
  /// (1, 1, 1).
  static OxGridPhysicalExtent testObject();

private:
  /// True when the volume values, the look-up table and the brick data are
  /// finite; otherwise a message with the reader's line, and false.
  bool volumeIsFinite(OxXmlReader const& reader) const;
  OxXmlVectorType<OxBrick> m_Bricks;
  std::unique_ptr<double[]> m_pDataBuffer;
  unsigned m_DataCount = 0;
  OxXmlBasicType<unsigned> m_BrickDataFormat;
  OxPolygon m_EmptyPolygon;
  OxXmlBasicType<double> m_BrickLutScale{1.0};
  OxXmlVector m_BrickMinSize;
  OxXmlVector m_BrickMaxSize;
  OxXmlVector m_BrickCellSize;
  OxXmlVector m_BrickInflection;
  OxXmlVectorVector m_BrickLutTable;
};

/// A copy of the grid with its points moved by xf; the volume values and
/// bricks unchanged.
OxGridPhysicalExtent transform(OxCoordinateSystemTransformation const& xf, OxGridPhysicalExtent const& grid);

#endif
