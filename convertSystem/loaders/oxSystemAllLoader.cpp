/*
 * Loads a system document from a file of any supported format by choosing a reader from the
 * located path. The path is matched against an ordered table; the result leads to the XML reading
 * here, to one of nine format loaders held as members, or, when nothing matches, to the external
 * converter library. The member loaders are also XML components, so the whole set is registered
 * and compared as part of this object. Supporting another format means a new member, its
 * registration, its comparison, a table entry and a case in the switch.
 */
#include "convertSystem/loaders/oxSystemAllLoader.h"

#include <fstream>
#include <typeinfo>

#include "convertSystem/loaders/oxConvertApiLibrary.h"
#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlReader.h"

namespace {

// Xml is served by this class itself and None by the converter library; the other values each
// stand for one member loader.
enum class Handler { Xml, ThreeDs, Ase, Cfg, Pntp, S3ds, Sase, Tecplot, Vec, Vrml97, None };

/// Substrings of the located path, each searched anywhere, in this order;
/// the first found decides. ".xml" comes first, so a folder named "*.xml*"
/// sends every file below it to the XML path; ".cfg" before ".wrl" likewise.
struct Route {
  // Matched with its case as written: ".ase" and ".ASE" have entries of their own, and ".Ase" has
  // none.
  char const* substring;
  Handler handler;
};
// The leading dot keeps similar names apart: "part.s3ds" does not contain ".3ds", so it reaches
// S3ds although ".3ds" is tried earlier. The same holds for ".sase" and ".ase".
Route const theRoutes[] = {
    {".xml", Handler::Xml},      {".3ds", Handler::ThreeDs}, {".3DS", Handler::ThreeDs},
    {".ASE", Handler::Ase},      {".ase", Handler::Ase},     {".cfg", Handler::Cfg},
    {".pntp", Handler::Pntp},    {".s3ds", Handler::S3ds},   {".sase", Handler::Sase},
    {".stec", Handler::Tecplot}, {".vec", Handler::Vec},     {".wrl", Handler::Vrml97},
    {".WRL", Handler::Vrml97},   {".oxx", Handler::Xml},     {".oxz", Handler::Xml},
};

// Table order decides, not the position in the path: "/runs.vec/part.ase" goes to Ase because
// ".ase" is listed before ".vec", and "/runs.ase/part.vec" goes to Ase as well.
Handler routeOf(std::string const& path) {
  for (Route const& route : theRoutes) {
    if (path.find(route.substring) != std::string::npos) return route.handler;
  }
  return Handler::None;
}

/// Reader events of a root element (start tag or empty element), the end of
/// the input and a malformed document.
bool isRootEvent(int event) { return event == 1 || event == 3; }
int const theEndOfDocument = 0;
int const theErrorEvent = 5;

}  // namespace

OxSystemAllLoader::OxSystemAllLoader() = default;

// The memberwise copy goes through the base's copy constructor, so the cutting flag is carried
// over along with the nine loaders.
OxSystemAllLoader::OxSystemAllLoader(OxSystemAllLoader const& other) = default;

OxSystemAllLoader::~OxSystemAllLoader() = default;

OxSystemAllLoader& OxSystemAllLoader::operator=(OxSystemAllLoader const& other) = default;

OxXmlObject* OxSystemAllLoader::clone() const { return new OxSystemAllLoader(*this); }

OxXmlObject* OxSystemAllLoader::newObject() const { return new OxSystemAllLoader(); }

// The exact type is tested before the cast, so null or an object of another loader class gives
// false and operator== sees only a matching type.
bool OxSystemAllLoader::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemAllLoader const*>(other);
}

bool OxSystemAllLoader::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemAllLoader.xml", classToken());
}

void OxSystemAllLoader::registerComponents() {
  // The base adds the expander and loadAsPolygon; leaving this call out would drop both from the
  // registered components.
  OxBaseSystemLoader::registerComponents();
  registerComponent(OxConvert::OxSystem3dsLoaderToken, &m_system3dsLoader);
  registerComponent(OxConvert::OxSystemAseLoaderToken, &m_systemAseLoader);
  registerComponent(OxConvert::OxSystemCfgLoaderToken, &m_systemCfgLoader);
  registerComponent(OxConvert::OxSystemPntpLoaderToken, &m_systemPntpLoader);
  registerComponent(OxConvert::OxSystemS3dsLoaderToken, &m_systemS3dsLoader);
  registerComponent(OxConvert::OxSystemSaseLoaderToken, &m_systemSaseLoader);
  registerComponent(OxConvert::OxSystemVecLoaderToken, &m_systemVecLoader);
  registerComponent(OxConvert::OxSystemTecplotLoaderToken, &m_systemTecplotLoader);
  registerComponent(OxConvert::OxSystemVrml97LoaderToken, &m_systemVrml97Loader);
}

OxToken const& OxSystemAllLoader::classToken() { return OxConvert::OxSystemAllLoaderToken; }

OxToken OxSystemAllLoader::token() const { return classToken(); }

// True only when the base settings and all nine loaders agree. The pntp, s3ds and sase loaders are
// compared through equality(), which takes a pointer, the others through operator==.
bool OxSystemAllLoader::operator==(OxSystemAllLoader const& other) const {
  return OxBaseSystemLoader::operator==(other) && m_system3dsLoader == other.m_system3dsLoader &&
         m_systemAseLoader == other.m_systemAseLoader && m_systemCfgLoader == other.m_systemCfgLoader &&
         m_systemPntpLoader.equality(&other.m_systemPntpLoader) &&
         m_systemS3dsLoader.equality(&other.m_systemS3dsLoader) &&
         m_systemSaseLoader.equality(&other.m_systemSaseLoader) &&
         m_systemVecLoader == other.m_systemVecLoader &&
         m_systemTecplotLoader == other.m_systemTecplotLoader &&
         m_systemVrml97Loader == other.m_systemVrml97Loader;
}

// Routing works on the path that findFile returned, so folder names in it can match a table entry
// too. A file that is not found gives false without a message from here, and the document is left
// untouched.
bool OxSystemAllLoader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                             std::string const& fileName) const {
  std::string const found = OxFileUtil::findFile(fileName);
  if (found.empty()) return false;
  // Only the document and the path are handed on, so the chosen loader works with its own expander
  // and options, not with those of this object. Its result is final: if it returns false, the
  // converter library is not tried.
  switch (routeOf(found)) {
    case Handler::Xml:
      return loadVisualizableStatedSystemFromXmlFile(document, found);
    case Handler::ThreeDs:
      return system3dsLoader().loadVisualizableStatedSystemFromFile(document, found);
    case Handler::Ase:
      return systemAseLoader().loadVisualizableStatedSystemFromFile(document, found);
    case Handler::Cfg:
      return systemCfgLoader().loadVisualizableStatedSystemFromFile(document, found);
    case Handler::Pntp:
      return systemPntpLoader().loadVisualizableStatedSystemFromFile(document, found);
    case Handler::S3ds:
      return systemS3dsLoader().loadVisualizableStatedSystemFromFile(document, found);
    case Handler::Sase:
      return systemSaseLoader().loadVisualizableStatedSystemFromFile(document, found);
    case Handler::Tecplot:
      return systemTecplotLoader().loadVisualizableStatedSystemFromFile(document, found);
    case Handler::Vec:
      return systemVecLoader().loadVisualizableStatedSystemFromFile(document, found);
    case Handler::Vrml97:
      return systemVrml97Loader().loadVisualizableStatedSystemFromFile(document, found);
    case Handler::None:
      break;
  }
  // Reached only for a path that matches no table entry, such as "/data/part.obj".
  return OxConvertApiLibrary::convert(document, found);
}

// The checks up to the root name come before the document is touched, and a failure there returns
// false silently. The checks after the read can still reject the file, but by then the document
// may have been partly or wholly filled, so a caller must not use it when the result is false.
bool OxSystemAllLoader::loadVisualizableStatedSystemFromXmlFile(OxVisualizableStatedSystem& document,
                                                                std::string const& fileName) const {
  // Plain text only: a compressed document fails to parse here.
  std::ifstream file(fileName, std::ios::binary);
  if (!file.is_open()) return false;
  OxXmlReader reader(fileName, file);
  // The first event has to open the root element. An empty file or one that fails to parse at once
  // ends here, since events 0 and 5 are not root events.
  if (!isRootEvent(reader.readXml())) return false;
  if (!reader.versionFlag()) return false;
  // The reader hands out names without their namespace: the local name decides.
  if (reader.element().localName() != OxVis::OxVisualizableStatedSystemToken.localName()) return false;
  // The result is held back because a read can return true on input that stopped too early; the
  // reader's state afterwards settles that.
  bool const result = document.read(reader);
  int const last = reader.mode();
  // After a complete read the reader should still stand on markup of the document. A file cut off
  // in the middle of the root leaves it at the end of input (0) or at an error (5), and is refused
  // whatever read returned.
  if (last == theErrorEvent || last == theEndOfDocument) {
    Ox::Print::instance().write(
        4, "OxSystemAllLoader::loadVisualizableStatedSystemFromXmlFile(): %s is not a complete document.\n",
        fileName.c_str());
    return false;
  }
  // Markup the reader read past leaves a document made of its guesses.
  if (!reader.wellFormed()) {
    Ox::Print::instance().write(
        4, "OxSystemAllLoader::loadVisualizableStatedSystemFromXmlFile(): %s is not well formed.\n",
        fileName.c_str());
    return false;
  }
  // With the input known to be complete and well formed, the document's own verdict decides.
  return result;
}

// The getters give read-only access to the member loaders. To change one option of a loader, copy
// it, alter the copy and pass that to the matching setter.
OxSystem3dsLoader const& OxSystemAllLoader::system3dsLoader() const { return m_system3dsLoader; }
void OxSystemAllLoader::setSystem3dsLoader(OxSystem3dsLoader const& loader) { m_system3dsLoader = loader; }
OxSystemAseLoader const& OxSystemAllLoader::systemAseLoader() const { return m_systemAseLoader; }
void OxSystemAllLoader::setSystemAseLoader(OxSystemAseLoader const& loader) { m_systemAseLoader = loader; }
OxSystemCfgLoader const& OxSystemAllLoader::systemCfgLoader() const { return m_systemCfgLoader; }
void OxSystemAllLoader::setSystemCfgLoader(OxSystemCfgLoader const& loader) { m_systemCfgLoader = loader; }
OxSystemPntpLoader const& OxSystemAllLoader::systemPntpLoader() const { return m_systemPntpLoader; }
void OxSystemAllLoader::setSystemPntpLoader(OxSystemPntpLoader const& loader) { m_systemPntpLoader = loader; }
OxSystemS3dsLoader const& OxSystemAllLoader::systemS3dsLoader() const { return m_systemS3dsLoader; }
void OxSystemAllLoader::setSystemS3dsLoader(OxSystemS3dsLoader const& loader) { m_systemS3dsLoader = loader; }
OxSystemSaseLoader const& OxSystemAllLoader::systemSaseLoader() const { return m_systemSaseLoader; }
void OxSystemAllLoader::setSystemSaseLoader(OxSystemSaseLoader const& loader) { m_systemSaseLoader = loader; }
OxSystemVecLoader const& OxSystemAllLoader::systemVecLoader() const { return m_systemVecLoader; }
void OxSystemAllLoader::setSystemVecLoader(OxSystemVecLoader const& loader) { m_systemVecLoader = loader; }
OxSystemTecplotLoader const& OxSystemAllLoader::systemTecplotLoader() const { return m_systemTecplotLoader; }
void OxSystemAllLoader::setSystemTecplotLoader(OxSystemTecplotLoader const& loader) {
  m_systemTecplotLoader = loader;
}
// Serves both ".wrl" and ".WRL". A mixed-case "part.Wrl" matches neither entry and, if nothing
// else in the path matches, goes to the converter library.
OxSystemVrml97Loader const& OxSystemAllLoader::systemVrml97Loader() const { return m_systemVrml97Loader; }
void OxSystemAllLoader::setSystemVrml97Loader(OxSystemVrml97Loader const& loader) {
  m_systemVrml97Loader = loader;
}
