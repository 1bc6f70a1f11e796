/*
 * Turns DTED cells into vertices around one shared reference point and gathers them until a system
 * is built. loadVisualizableStatedSystemFromFile checks the name and calls loadFromFile, which
 * picks the texture, opens the cell, fixes the reference point if it is still zero and reads the
 * heights before it adds anything. The adding steps share m_points, m_cellCount and the order of
 * the posts, so their sequence matters. The geodetic helpers take radians and metres, while the
 * window is in degrees.
 */
#include "convert/dted/oxSystemDtedLoader.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <typeinfo>
#include <utility>

#include "convert/dted/oxDtedCell.h"
#include "convert/dted/oxDtedTexture.h"
#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxPrint.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// WGS 84: the equatorial radius, the square of the eccentricity and one
// less it.
constexpr double theEquatorialRadius = 6378137.0;
constexpr double theEccentricitySquared = 0.0066943799901414;
constexpr double theOneLessEccentricitySquared = 0.9933056199957392;

}  // namespace

OxSystemDtedLoader::OxSystemDtedLoader() = default;

OxSystemDtedLoader::OxSystemDtedLoader(OxSystemDtedLoader const& other) : OxBaseSystemLoader(other) {}

OxSystemDtedLoader::~OxSystemDtedLoader() = default;

OxSystemDtedLoader& OxSystemDtedLoader::operator=(OxSystemDtedLoader const& other) {
  if (this != &other) OxBaseSystemLoader::operator=(other);
  return *this;
}

// The copy constructor carries the base only, so a clone starts with the default window, no
// texture name and no accumulated cells.
OxXmlObject* OxSystemDtedLoader::clone() const { return new OxSystemDtedLoader(*this); }

OxXmlObject* OxSystemDtedLoader::newObject() const { return new OxSystemDtedLoader(); }

bool OxSystemDtedLoader::equality(OxXmlObject const* other) const {
  // Comparing the exact types first makes the downcast valid and keeps a derived loader from
  // equalling a plain one.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemDtedLoader const*>(other);
}

bool OxSystemDtedLoader::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemDtedLoader.xml", classToken());
}

bool OxSystemDtedLoader::xmlInit() { return OxBaseSystemLoader::xmlInit(); }

bool OxSystemDtedLoader::read(OxXmlReader& reader) { return OxBaseSystemLoader::read(reader); }

bool OxSystemDtedLoader::write(OxXmlWriter& writer) const { return OxBaseSystemLoader::write(writer); }

void OxSystemDtedLoader::registerComponents() { OxBaseSystemLoader::registerComponents(); }

OxToken const& OxSystemDtedLoader::classToken() { return OxConvert::OxSystemDtedLoaderToken; }

OxToken OxSystemDtedLoader::token() const { return classToken(); }

bool OxSystemDtedLoader::operator==(OxSystemDtedLoader const& other) const {
  return OxBaseSystemLoader::operator==(other);
}

bool OxSystemDtedLoader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                              std::string const& fileName) const {
  if (fileName.find(".dt") == std::string::npos) {
    Ox::Print::instance().write(
        4, "OxSystemDtedLoader::loadVisualizableStatedSystemFromFile(): bad filename: %s.\n",
        fileName.c_str());
    return false;
  }
  // A cell that could not be read must not pass for the terrain built before.
  if (!loadFromFile(fileName.c_str(), nullptr, 0.0, 0.0, 1.0, 1.0)) return false;
  // While m_createSystemAfterLoad is set, loadFromFile has just rebuilt this member, for a skipped
  // cell too; otherwise it still holds the last build.
  document = m_visualizableStatedSystem;
  return true;
}

short OxSystemDtedLoader::convert2ByteData(short& value) const {
  swap2Bytes(reinterpret_cast<char*>(&value));
  // Sign-and-magnitude is not two's complement, so the low 15 bits are negated: 0x8005 after the
  // swap becomes -5, 0xFFFF becomes -32767 and 0x8000 becomes 0.
  if (value < 0) value = static_cast<short>(-(value & 0x7FFF));
  return value;
}

void OxSystemDtedLoader::swap2Bytes(char* p) const { std::swap(p[0], p[1]); }

void OxSystemDtedLoader::swap4Bytes(char* p) const {
  std::swap(p[0], p[3]);
  std::swap(p[1], p[2]);
}

OxVector OxSystemDtedLoader::latLongAlt2Ecef(double latitude, double longitude, double height) const {
  double const sinLatitude = std::sin(latitude);
  // The distance from the surface to the earth's axis along the local vertical. It is 6378137 m at
  // the equator and about 6399594 m at a pole, where the factor on z below brings it down to the
  // polar radius of about 6356752 m.
  double const n = theEquatorialRadius / std::sqrt(1.0 - theEccentricitySquared * sinLatitude * sinLatitude);
  double const cosLatitude = std::cos(latitude);
  return OxVector((n + height) * cosLatitude * std::cos(longitude),
                  (n + height) * cosLatitude * std::sin(longitude),
                  (theOneLessEccentricitySquared * n + height) * sinLatitude);
}

OxOrientation OxSystemDtedLoader::latLong2NedTransform(double latitude, double longitude) const {
  double const sinLat = std::sin(latitude), cosLat = std::cos(latitude);
  double const sinLon = std::sin(longitude), cosLon = std::cos(longitude);
  OxOrientation rotation;
  // At latitude 0 and longitude 0 the rows are (0, 0, 1), (0, 1, 0) and (-1, 0, 0): north along
  // the earth's axis, down towards its centre.
  rotation.setFromDcmRows(OxVector(-sinLat * cosLon, -sinLat * sinLon, cosLat),
                          OxVector(-sinLon, cosLon, 0.0),
                          OxVector(-cosLat * cosLon, -cosLat * sinLon, -sinLat));
  return rotation;
}

OxVector OxSystemDtedLoader::latLongAlt2Ned(double latitude, double longitude, double height,
                                            OxVector const& reference) const {
  OxVector ned = latLongAlt2Ecef(latitude, longitude, height) - reference;
  // The reference is earth-centred too, so it is subtracted before the rotation, not after.
  latLong2NedTransform(latitude, longitude).transform(ned);
  return ned;
}

OxOrientation OxSystemDtedLoader::referenceFrame() const {
  // Bowring's closed form: within millimetres at the earth's surface, far
  // closer than a frame needs.
  double const b = theEquatorialRadius * std::sqrt(theOneLessEccentricitySquared);
  double const secondEccentricitySquared = theEccentricitySquared / theOneLessEccentricitySquared;
  double const p = std::hypot(m_refEcef.x, m_refEcef.y);
  // The reduced latitude, from which the next step gets the geodetic one. Using atan2 avoids a
  // division by p, which is 0 on the earth's axis. The reference point must be set by now: a zero
  // vector has no meaningful latitude.
  double const theta = std::atan2(m_refEcef.z * theEquatorialRadius, p * b);
  double const sinTheta = std::sin(theta), cosTheta = std::cos(theta);
  double const latitude =
      std::atan2(m_refEcef.z + secondEccentricitySquared * b * sinTheta * sinTheta * sinTheta,
                 p - theEccentricitySquared * theEquatorialRadius * cosTheta * cosTheta * cosTheta);
  return latLong2NedTransform(latitude, std::atan2(m_refEcef.y, m_refEcef.x));
}

void OxSystemDtedLoader::init() const {
  m_visualizableStatedSystem = OxVisualizableStatedSystem();
  m_createSystemAfterLoad = true;
  // Zero marks the reference point as unset, so the next cell opened fixes a new one.
  m_refEcef = OxVector();
  m_points.clear();
  m_surfaces.clear();
  m_triangleSets.clear();
  m_rasterMapPoints.clear();
  m_cellCount = 0;
}

double OxSystemDtedLoader::maxLatitude() const { return m_maxLatitude; }

// The window limits are only stored here; they act on the next loadFromFile and leave cells
// already added as they are.
void OxSystemDtedLoader::setMaxLatitude(double degrees) { m_maxLatitude = degrees; }

double OxSystemDtedLoader::minLatitude() const { return m_minLatitude; }

void OxSystemDtedLoader::setMinLatitude(double degrees) { m_minLatitude = degrees; }

double OxSystemDtedLoader::maxLongitude() const { return m_maxLongitude; }

void OxSystemDtedLoader::setMaxLongitude(double degrees) { m_maxLongitude = degrees; }

double OxSystemDtedLoader::minLongitude() const { return m_minLongitude; }

void OxSystemDtedLoader::setMinLongitude(double degrees) { m_minLongitude = degrees; }

std::string const& OxSystemDtedLoader::bitmapFilename() const { return m_bitmapFilename; }

void OxSystemDtedLoader::setBitmapFilename(std::string const& fileName) { m_bitmapFilename = fileName; }

// Set this before the first cell of a build, because vertices already accumulated stay relative to
// the old point. A zero vector counts as unset, and the next cell then supplies its own centre.
void OxSystemDtedLoader::setRefEcef(OxVector const& reference) { m_refEcef = reference; }

std::string OxSystemDtedLoader::textureFor(char const* fileName, char const* textureName,
                                           bool& generate) const {
  generate = false;
  if (!m_bitmapFilename.empty()) return m_bitmapFilename;
  if (textureName != nullptr && *textureName != '\0') return textureName;
  std::string const cell(fileName);
  std::size_t const slash = cell.find_last_of("\\/");
  std::size_t const baseStart = slash == std::string::npos ? 0 : slash + 1;
  // The search starts after the last slash, so a ".dt" in a directory name is not taken for the
  // extension: "a.dt/n45.dt1.gz" gives "a.dt/n45.jpg".
  std::size_t const extension = cell.find(".dt", baseStart);
  std::string base;
  if (extension == std::string::npos)
    Ox::Print::instance().write(4, "Basename of DTED file not understood\n");
  else
    base = cell.substr(baseStart, extension - baseStart);
  std::string const texture = cell.substr(0, baseStart) + base + ".jpg";
  // A picture that can be opened is used as it is, not drawn again.
  generate = !std::ifstream(texture).is_open();
  return texture;
}

bool OxSystemDtedLoader::loadFromFile(char const* fileName, char const* textureName, double uFirst,
                                      double vFirst, double uLast, double vLast) const {
  bool generateTexture = false;
  std::string const texture = textureFor(fileName, textureName, generateTexture);

  OxDtedCell cell;
  if (!cell.open(fileName)) return false;
  // The first cell read after init fixes the reference point, even when the
  // window then skips it.
  if (m_refEcef == OxVector())
    m_refEcef =
        latLongAlt2Ecef(cell.originLatitudeRadians() + cell.latPointCount() * 0.5 * cell.latStep(),
                        cell.originLongitudeRadians() + cell.lonLineCount() * 0.5 * cell.lonStep(), 0.0);
  OxDtedCell::Outcome const outcome =
      cell.read(OxDtedCell::Window{m_minLatitude, m_maxLatitude, m_minLongitude, m_maxLongitude});
  // Nothing has been appended yet, so the accumulated cells are unchanged; the reference point may
  // already have been fixed by this cell.
  if (outcome == OxDtedCell::Outcome::Failed) return false;
  if (outcome == OxDtedCell::Outcome::Skipped) {
    if (m_createSystemAfterLoad) createVizStatedSystem();
    return true;
  }

  // Taken before addVertices grows m_points: it is the index of this cell's first vertex, from
  // which its triangles count.
  unsigned const base = m_points.size();
  addVertices(cell);
  if (generateTexture) {
    Ox::Print::instance().write(4, "Write texture file: %s\n", texture.c_str());
    // A texture that cannot be written is the image writer's to report; the
    // surface names it all the same.
    OxDtedTexture::write(cell, texture);
  }
  addSurfaceAndTriangles(cell, base, texture);
  addRasterMapPoints(cell, uFirst, vFirst, uLast, vLast);
  if (m_createSystemAfterLoad) createVizStatedSystem();
  // Counted only after addSurfaceAndTriangles, which uses the old count as the surface's number
  // and the set's index: the first cell after init is "s-0" in set 0.
  ++m_cellCount;
  return true;
}
