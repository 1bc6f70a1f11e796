/*
 * Turns a ".sase" indirection file into a system document by way of the conversion tool. The file
 * entry point checks the name, opens the indirection file and passes the stream on with its
 * folder. The stream entry point then reads the keys, opens the files they name and gives the open
 * streams to the tool. The loader adds no state of its own, so copying and comparing are the
 * base's work.
 */
#include "convertSystem/formats/oxSystemSaseLoader.h"

#include <typeinfo>
#include <vector>

#include "convertSystem/conversion/oxConversionTool.h"
#include "convertSystem/formats/oxIndirectionFile.h"
#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxPrint.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSystemSaseLoader::OxSystemSaseLoader() = default;

OxSystemSaseLoader::OxSystemSaseLoader(OxSystemSaseLoader const& other) = default;

OxSystemSaseLoader::~OxSystemSaseLoader() = default;

OxSystemSaseLoader& OxSystemSaseLoader::operator=(OxSystemSaseLoader const& other) = default;

OxXmlObject* OxSystemSaseLoader::clone() const { return new OxSystemSaseLoader(*this); }

OxXmlObject* OxSystemSaseLoader::newObject() const { return new OxSystemSaseLoader(); }

// The exact type match makes the static_cast valid, and it also means that an object of a derived
// class never equals a plain loader.
bool OxSystemSaseLoader::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxBaseSystemLoader::operator==(*static_cast<OxSystemSaseLoader const*>(other));
}

bool OxSystemSaseLoader::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemSaseLoader.xml", classToken());
}

void OxSystemSaseLoader::registerComponents() {}

OxToken const& OxSystemSaseLoader::classToken() { return OxConvert::OxSystemSaseLoaderToken; }

OxToken OxSystemSaseLoader::token() const { return classToken(); }

bool OxSystemSaseLoader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                              std::string const& fileName) const {
  // The test is case-sensitive and looks anywhere in the name, so "a.sase.bak" passes and "a.SASE"
  // does not.
  if (fileName.find(".sase") == std::string::npos) {
    Ox::Print::instance().write(
        4, "OxSystemSaseLoader::loadVisualizableStatedSystemFromFile(): bad filename: %s.\n",
        fileName.c_str());
    return false;
  }
  std::ifstream file;
  if (!OxIndirectionFile::openIndirection("OxSystemSaseLoader", fileName, file)) return false;
  return loadVisualizableStatedSystemFromStream(document, OxIndirectionFile::folderOf(fileName), file);
}

bool OxSystemSaseLoader::loadVisualizableStatedSystemFromStream(OxVisualizableStatedSystem& document,
                                                                std::string const& folder,
                                                                std::basic_ifstream<char>& stream) const {
  OxIndirectionFile indirection({"pase:", "sys:", "state:", "txtr:"});
  indirection.read(stream);
  std::vector<std::ifstream> files;
  // The order of this list, not that of the constructor above, fixes the indices used below:
  // files[0] is the system, files[1] the state, files[2] the geometry and files[3] the texture
  // list. The texture key stands last, outside the 3 files that must open.
  if (!indirection.openNamedFiles("OxSystemSaseLoader", folder, {"sys:", "state:", "pase:", "txtr:"}, 3,
                                  files)) {
    return false;
  }
  OxConversionTool tool;
  // The tool receives bare streams, so the system and state paths are given to it separately,
  // before the conversion starts.
  tool.setInputNames(indirection.path(folder, "sys:"), indirection.path(folder, "state:"));
  return tool.loadAndConvertASE(files[0], files[1], files[2], files[3], folder, document);
}
