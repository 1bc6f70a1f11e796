/*
 * Loads a VRML97 file by running the parser with a conversion handler as its callback. The handler
 * is tied to the caller's document and to a diagnostics stream, and does its work while the parser
 * runs, so the loader only checks the name, sets up these objects and reports a failed parse.
 * Loads are serialized across all loaders of the process, because they write the same diagnostics
 * file.
 */
#include "convertSystem/formats/oxSystemVrml97Loader.h"

#include <fstream>
#include <mutex>
#include <typeinfo>

#include "convertSystem/formats/oxVrml97ConversionHandler.h"
#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxPrint.h"
#include "vrml97/oxVrml97Parser.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSystemVrml97Loader::OxSystemVrml97Loader() = default;

OxSystemVrml97Loader::OxSystemVrml97Loader(OxSystemVrml97Loader const& other) : OxBaseSystemLoader(other) {}

OxSystemVrml97Loader::~OxSystemVrml97Loader() = default;

OxSystemVrml97Loader& OxSystemVrml97Loader::operator=(OxSystemVrml97Loader const& other) {
  if (this != &other) OxBaseSystemLoader::operator=(other);
  return *this;
}

OxXmlObject* OxSystemVrml97Loader::clone() const { return new OxSystemVrml97Loader(*this); }

OxXmlObject* OxSystemVrml97Loader::newObject() const { return new OxSystemVrml97Loader(); }

// The typeid test guards the cast and keeps objects of derived classes unequal.
bool OxSystemVrml97Loader::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemVrml97Loader const*>(other);
}

bool OxSystemVrml97Loader::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemVrml97Loader.xml", classToken());
}

void OxSystemVrml97Loader::registerComponents() {}

OxToken const& OxSystemVrml97Loader::classToken() { return OxConvert::OxSystemVrml97LoaderToken; }

OxToken OxSystemVrml97Loader::token() const { return classToken(); }

bool OxSystemVrml97Loader::operator==(OxSystemVrml97Loader const& other) const {
  return OxBaseSystemLoader::operator==(other);
}

bool OxSystemVrml97Loader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                                std::string const& fileName) const {
  // Just these two spellings are accepted, anywhere in the name; ".Wrl" is refused. A refused name
  // returns before the lock, so the diagnostics file of the previous load survives.
  if (fileName.find(".wrl") == std::string::npos && fileName.find(".WRL") == std::string::npos) {
    Ox::Print::instance().write(
        4, "OxSystemVrml97Loader::loadVisualizableStatedSystemFromFile(): bad filename: %s.\n",
        fileName.c_str());
    return false;
  }
  // Every load writes the same diagnostics file.
  static std::mutex loadMutex;
  // Held until the function returns. Locals are destroyed in reverse order, so the handler objects
  // go first, then the stream is closed, and only then can the next load truncate the file.
  std::lock_guard<std::mutex> const lock(loadMutex);
  // Truncation leaves the file with the latest load only. The relative name depends on the
  // process's working folder.
  std::ofstream diagnostics("OxVrml97Loader.xml", std::ios::out | std::ios::trunc);
  OxVrml97ConversionHandler const handler(diagnostics, document);
  // The callback and the handler refer to locals and to the caller's document, so neither may
  // outlive this call.
  OxVrml97Parser::Handler callback(handler);
  if (!OxVrml97Parser()(fileName, callback)) {
    Ox::Print::instance().write(
        4, "OxSystemVrml97Loader::loadVisualizableStatedSystemFromFile(): failed to parse filename: %s.\n",
        fileName.c_str());
    return false;
  }
  return true;
}
