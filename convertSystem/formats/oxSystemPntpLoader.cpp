/*
 * Loads a system from an indirection file that names three others: geometry, system and state. The
 * file-name entry point opens the indirection file and passes its stream and folder to the stream
 * entry point, which reads the keys, opens the named files and leaves the conversion to a tool
 * created for that call. The loader adds no state of its own, so copying and comparing rest on the
 * base class.
 */
#include "convertSystem/formats/oxSystemPntpLoader.h"

#include <typeinfo>
#include <vector>

#include "convertSystem/conversion/oxConversionTool.h"
#include "convertSystem/formats/oxIndirectionFile.h"
#include "convertSystem/oxConvertTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSystemPntpLoader::OxSystemPntpLoader() = default;

OxSystemPntpLoader::OxSystemPntpLoader(OxSystemPntpLoader const& other) = default;

OxSystemPntpLoader::~OxSystemPntpLoader() = default;

OxSystemPntpLoader& OxSystemPntpLoader::operator=(OxSystemPntpLoader const& other) = default;

OxXmlObject* OxSystemPntpLoader::clone() const { return new OxSystemPntpLoader(*this); }

OxXmlObject* OxSystemPntpLoader::newObject() const { return new OxSystemPntpLoader(); }

// The null test must come first, since typeid of a dereferenced null pointer throws; the type test
// then makes the downcast valid.
bool OxSystemPntpLoader::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxBaseSystemLoader::operator==(*static_cast<OxSystemPntpLoader const*>(other));
}

bool OxSystemPntpLoader::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemPntpLoader.xml", classToken());
}

// The base version is not called, so the base members stay out of the XML although equality still
// compares them.
void OxSystemPntpLoader::registerComponents() {}

OxToken const& OxSystemPntpLoader::classToken() { return OxConvert::OxSystemPntpLoaderToken; }

OxToken OxSystemPntpLoader::token() const { return classToken(); }

bool OxSystemPntpLoader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                              std::string const& fileName) const {
  std::ifstream file;
  if (!OxIndirectionFile::openIndirection("OxSystemPntpLoader", fileName, file)) return false;
  return loadVisualizableStatedSystemFromStream(document, OxIndirectionFile::folderOf(fileName), file);
}

bool OxSystemPntpLoader::loadVisualizableStatedSystemFromStream(OxVisualizableStatedSystem& document,
                                                                std::string const& folder,
                                                                std::basic_ifstream<char>& stream) const {
  OxIndirectionFile indirection({"pp:", "sys:", "state:"});
  indirection.read(stream);
  std::vector<std::ifstream> files;
  // The key order here fixes the stream order: files[0] is the system, files[1] the state and
  // files[2] the geometry, as the conversion call below expects.
  if (!indirection.openNamedFiles("OxSystemPntpLoader", folder, {"sys:", "state:", "pp:"}, 3, files)) {
    return false;
  }
  OxConversionTool tool;
  // The tool gets the paths as well as the open streams, and must have them before the conversion
  // starts.
  tool.setInputNames(indirection.path(folder, "sys:"), indirection.path(folder, "state:"));
  return tool.loadAndConvertPointPolygon(files[0], files[1], files[2], document);
}
