/*
 * Loads a system whose geometry is in 3DS form, through an indirection file naming the geometry,
 * system and state files. The file-name entry point checks the name, opens the file and passes
 * stream and folder on; the stream entry point reads the keys, opens the three files and runs the
 * conversion tool. A failure at any of these steps ends the load with false.
 */
#include "convertSystem/formats/oxSystemS3dsLoader.h"

#include <typeinfo>
#include <vector>

#include "convertSystem/conversion/oxConversionTool.h"
#include "convertSystem/formats/oxIndirectionFile.h"
#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxPrint.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSystemS3dsLoader::OxSystemS3dsLoader() = default;

OxSystemS3dsLoader::OxSystemS3dsLoader(OxSystemS3dsLoader const& other) = default;

OxSystemS3dsLoader::~OxSystemS3dsLoader() = default;

OxSystemS3dsLoader& OxSystemS3dsLoader::operator=(OxSystemS3dsLoader const& other) = default;

OxXmlObject* OxSystemS3dsLoader::clone() const { return new OxSystemS3dsLoader(*this); }

OxXmlObject* OxSystemS3dsLoader::newObject() const { return new OxSystemS3dsLoader(); }

// Objects of different dynamic type are unequal even if their base parts match, and a null pointer
// gives false before anything is dereferenced.
bool OxSystemS3dsLoader::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxBaseSystemLoader::operator==(*static_cast<OxSystemS3dsLoader const*>(other));
}

bool OxSystemS3dsLoader::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemS3dsLoader.xml", classToken());
}

void OxSystemS3dsLoader::registerComponents() {}

OxToken const& OxSystemS3dsLoader::classToken() { return OxConvert::OxSystemS3dsLoaderToken; }

OxToken OxSystemS3dsLoader::token() const { return classToken(); }

bool OxSystemS3dsLoader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                              std::string const& fileName) const {
  // The extension may stand anywhere in the name and its case matters: "arm.s3ds" and
  // "arm.s3ds.txt" pass, "arm.S3DS" is refused before any file is opened. Calling the stream
  // method directly bypasses this test.
  if (fileName.find(".s3ds") == std::string::npos) {
    Ox::Print::instance().write(
        4, "OxSystemS3dsLoader::loadVisualizableStatedSystemFromFile(): bad filename: %s.\n",
        fileName.c_str());
    return false;
  }
  std::ifstream file;
  if (!OxIndirectionFile::openIndirection("OxSystemS3dsLoader", fileName, file)) return false;
  return loadVisualizableStatedSystemFromStream(document, OxIndirectionFile::folderOf(fileName), file);
}

bool OxSystemS3dsLoader::loadVisualizableStatedSystemFromStream(OxVisualizableStatedSystem& document,
                                                                std::string const& folder,
                                                                std::basic_ifstream<char>& stream) const {
  OxIndirectionFile indirection({"p3ds:", "sys:", "state:"});
  indirection.read(stream);
  std::vector<std::ifstream> files;
  // Streams come back in the order of this key list, not that of the constructor above, so
  // changing it means changing the indices in the conversion call.
  if (!indirection.openNamedFiles("OxSystemS3dsLoader", folder, {"sys:", "state:", "p3ds:"}, 3, files)) {
    return false;
  }
  OxConversionTool tool;
  tool.setInputNames(indirection.path(folder, "sys:"), indirection.path(folder, "state:"));
  // The folder goes along with the three streams, since a stream does not tell where its file
  // lies.
  return tool.loadAndConvert3DS(files[0], files[1], files[2], folder, document);
}
