#ifndef OX_CONVERT_DTED_OXSYSTEMDTEDLOADER_H
#define OX_CONVERT_DTED_OXSYSTEMDTEDLOADER_H

#include <string>

#include "convertSystem/loaders/oxBaseSystemLoader.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxDataMap.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxXmlMapType.h"

class OxDtedCell;

/// The loader of DTED elevation cells (plain, or gzip when the name holds
/// ".gz"): each cell becomes a grid of triangles whose vertices are its
/// posts in a north-east-down frame (metres) around an earth-centred
/// reference point, textured with a JPEG that colours the posts by height.
/// One `loadFromFile` adds one cell; cells accumulate until the system is
/// built (after every cell while `createSystemAfterLoad` is set), which
/// moves them into one triangle mesh of one surface per cell.
///
/// Only the base's members (the expander and "loadAsPolygon") are written,
/// read, compared and assigned, under the element "systemDtedLoader"; a
/// copy starts with every other member at its default. The const operations change the
/// accumulated members, which are mutable, so a loader is used by one
/// thread at a time.
class OxSystemDtedLoader : public OxBaseSystemLoader {
public:
  using SurfaceMap = OxXmlMapType<OxXmlBasicType<std::string>, OxDataMap>;
  using TriangleSets = OxTriPhysicalExtent::SurfKeyTriVecPairVector;
  using RasterMapPoints = OxXmlVectorType<OxPlanarVector>;

  /// The window of every longitude and latitude (-180 ... 180), nothing
  /// accumulated, building after every cell.
  OxSystemDtedLoader();
  /// The base is copied; every other member takes its default.
  OxSystemDtedLoader(OxSystemDtedLoader const& other);
  ~OxSystemDtedLoader() override;
  /// The base only.
  OxSystemDtedLoader& operator=(OxSystemDtedLoader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSystemDtedLoader.xml", then an assigned
  /// and a copied loader.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// The base's members only.
  void registerComponents() override;

  OxToken token() const override;
  /// Names without ".dt" are refused with a message. Adds the cell with
  /// texture coordinates (0, 0) to (1, 1) and no texture name; on success
  /// `document` receives the system built last. A failed load leaves
  /// `document` as it was. `init` is not called, so the reference point and
  /// the cell counter carry over from earlier loads.
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;

  /// Moves the accumulated cells into `visualizableStatedSystem`: one
  /// triangle mesh on a one-link manipulator, seen from 300 km above the
  /// reference point; the accumulation is empty afterwards.
  virtual void createVizStatedSystem() const;
  /// Decodes a big-endian sign-and-magnitude field held in host order:
  /// swaps the bytes, then a negative value v becomes -(v & 0x7FFF).
  virtual short convert2ByteData(short& value) const;
  virtual void swap2Bytes(char* p) const;
  virtual void swap4Bytes(char* p) const;
  /// The point (radians, metres above the WGS 84 ellipsoid) in the
  /// north-east-down frame of its own latitude and longitude, relative to
  /// the earth-centred `reference`. The terrain's vertices are not placed
  /// this way: they all share the frame of the reference point, so that the
  /// terrain follows the earth's curvature.
  virtual OxVector latLongAlt2Ned(double latitude, double longitude, double height,
                                  OxVector const& reference) const;
  /// Earth-centred, earth-fixed position on WGS 84, metres.
  virtual OxVector latLongAlt2Ecef(double latitude, double longitude, double height) const;
  /// The rotation whose rows are north, east and down at the point.
  virtual OxOrientation latLong2NedTransform(double latitude, double longitude) const;
  /// Empties the accumulation, forgets the reference point, resets the cell
  /// counter and builds after every cell again; the window and the texture
  /// name stay.
  virtual void init() const;
  virtual double maxLatitude() const;
  virtual void setMaxLatitude(double degrees);
  virtual double minLatitude() const;
  virtual void setMinLatitude(double degrees);
  virtual double maxLongitude() const;
  virtual void setMaxLongitude(double degrees);
  virtual double minLongitude() const;
  virtual void setMinLongitude(double degrees);
  /// A texture used for every cell instead of a derived or generated one
  /// (empty: none).
  virtual std::string const& bitmapFilename() const;
  virtual void setBitmapFilename(std::string const& fileName);
  virtual void setRefEcef(OxVector const& reference);
  /// Adds one cell. The texture is `bitmapFilename`, else `textureName`
  /// when given, else the cell's name up to ".dt" with ".jpg", generated
  /// from the heights unless that file exists. (uFirst, vFirst) and (uLast,
  /// vLast) are the texture coordinates of the window's south-west and
  /// north-east posts. True when the cell was added, or skipped for lying
  /// outside the window; false with a message when it could not be read,
  /// nothing added and nothing built.
  virtual bool loadFromFile(char const* fileName, char const* textureName, double uFirst, double vFirst,
                            double uLast, double vLast) const;

  /// The bases only.
  bool operator==(OxSystemDtedLoader const& other) const;
  bool operator!=(OxSystemDtedLoader const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxSystemDtedLoader nullObject() { return OxSystemDtedLoader(); }
  static OxSystemDtedLoader testObject() { return OxSystemDtedLoader(); }
  static OxXmlObject* creator() { return new OxSystemDtedLoader(); }

protected:
  /// The system built last (a default one before the first build).
  mutable OxVisualizableStatedSystem m_visualizableStatedSystem;
  mutable bool m_createSystemAfterLoad = true;
  /// Mutable: the cell list loader sets the window from its const load.
  mutable double m_maxLatitude = 180.0;
  mutable double m_minLatitude = -180.0;
  mutable double m_maxLongitude = 180.0;
  mutable double m_minLongitude = -180.0;

private:
  /// The texture of this cell and whether it is to be generated.
  std::string textureFor(char const* fileName, char const* textureName, bool& generate) const;
  /// The north-east-down rotation at the reference point (its geodetic
  /// latitude and longitude found from its earth-centred position).
  OxOrientation referenceFrame() const;
  /// The cell's posts appended to the vertices (oxSystemDtedLoaderBuild.cpp).
  void addVertices(OxDtedCell const& cell) const;
  /// The cell's surface and its triangle set over the vertices from `base` on.
  void addSurfaceAndTriangles(OxDtedCell const& cell, unsigned base, std::string const& texture) const;
  void addRasterMapPoints(OxDtedCell const& cell, double uFirst, double vFirst, double uLast,
                          double vLast) const;

  /// Earth-centred origin of the local frame; zero until a cell fixes it.
  mutable OxVector m_refEcef;
  /// What the cells added since the last build hold: vertices (metres,
  /// north-east-down), one surface and one triangle set per cell, texture
  /// coordinates in the order of the vertices.
  mutable OxXmlVectorVector m_points;
  mutable SurfaceMap m_surfaces;
  mutable TriangleSets m_triangleSets;
  mutable RasterMapPoints m_rasterMapPoints;
  /// Cells added since the last init.
  mutable unsigned short m_cellCount = 0;
  std::string m_bitmapFilename;
};

#endif
