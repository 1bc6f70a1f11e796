/*
 * Reads a descriptor that names a system, a state and a geometry list file, opens the three and
 * has OxOsgConversionTool build the document from them. The descriptor comes in as an open stream,
 * and the names in it are taken relative to the given folder. The tool is made anew for each load,
 * so the loader itself keeps no state between loads.
 */
#include "convert/sceneGraph/oxSystemOsgS3dsLoader.h"

#include <vector>

#include "convert/sceneGraph/oxOsgConversionTool.h"
#include "convertSystem/formats/oxIndirectionFile.h"
#include "convertSystem/oxConvertTokens.h"

OxSystemOsgS3dsLoader::OxSystemOsgS3dsLoader() = default;

OxSystemOsgS3dsLoader::OxSystemOsgS3dsLoader(OxSystemOsgS3dsLoader const& other) = default;

OxSystemOsgS3dsLoader::~OxSystemOsgS3dsLoader() = default;

OxSystemOsgS3dsLoader& OxSystemOsgS3dsLoader::operator=(OxSystemOsgS3dsLoader const& other) = default;

OxXmlObject* OxSystemOsgS3dsLoader::clone() const { return new OxSystemOsgS3dsLoader(*this); }

OxXmlObject* OxSystemOsgS3dsLoader::newObject() const { return new OxSystemOsgS3dsLoader(); }

bool OxSystemOsgS3dsLoader::selfTest() const {
  OxSystemOsgS3dsLoader first, second, third;
  first = testObject();
  return true;
}

OxToken const& OxSystemOsgS3dsLoader::classToken() { return OxConvert::OxSystemOsgS3dsLoaderToken; }

OxToken OxSystemOsgS3dsLoader::token() const { return classToken(); }

bool OxSystemOsgS3dsLoader::loadVisualizableStatedSystemFromStream(OxVisualizableStatedSystem& document,
                                                                   std::string const& folder,
                                                                   std::basic_ifstream<char>& stream) const {
  OxIndirectionFile indirection({"p3ds:", "sys:", "state:"});
  indirection.read(stream);
  std::vector<std::ifstream> files;
  // The order of the keys here must match the use of files[0] to files[2] below: system, state,
  // geometry list. It differs from the order given to the constructor above.
  if (!indirection.openNamedFiles("OxSystemOsgS3dsLoader", folder, {"sys:", "state:", "p3ds:"}, 3, files))
    return false;
  OxOsgConversionTool tool;
  // The tool gets open streams, which carry no names, so the paths are handed over separately
  // before the conversion.
  tool.setInputNames(indirection.path(folder, "sys:"), indirection.path(folder, "state:"));
  return tool.loadAndConvert3DS(files[0], files[1], files[2], folder, document);
}
