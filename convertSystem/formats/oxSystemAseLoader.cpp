/*
 * Turns an ASE text file into a visualizable document by way of a stated system that holds one
 * manipulator. Control runs from the file name check through the opening of the stream to
 * OxAseReader, which is given the scale factor and the cutting flag. A manipulator that was read
 * is finalized and then passed to the expander. The remaining methods make the loader an XML
 * object whose own state is the scale factor, with reading and writing left to the base class.
 */
#include "convertSystem/formats/oxSystemAseLoader.h"

#include <fstream>
#include <typeinfo>

#include "convertSystem/formats/oxAseReader.h"
#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSystemAseLoader::OxSystemAseLoader() : m_scaleFactor(1.0) {}

OxSystemAseLoader::OxSystemAseLoader(OxSystemAseLoader const& other)
    : OxBaseSystemLoader(other), m_scaleFactor(other.m_scaleFactor) {}

OxSystemAseLoader::~OxSystemAseLoader() = default;

OxSystemAseLoader& OxSystemAseLoader::operator=(OxSystemAseLoader const& other) {
  if (this != &other) {
    OxBaseSystemLoader::operator=(other);
    m_scaleFactor = other.m_scaleFactor;
  }
  return *this;
}

OxXmlObject* OxSystemAseLoader::clone() const { return new OxSystemAseLoader(*this); }

OxXmlObject* OxSystemAseLoader::newObject() const { return new OxSystemAseLoader(); }

// The exact types are compared first, which makes the cast valid and an object of a derived class
// unequal.
bool OxSystemAseLoader::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemAseLoader const*>(other);
}

bool OxSystemAseLoader::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemAseLoader.xml", classToken());
}

bool OxSystemAseLoader::xmlInit() { return OxBaseSystemLoader::xmlInit(); }

bool OxSystemAseLoader::read(OxXmlReader& reader) { return OxBaseSystemLoader::read(reader); }

bool OxSystemAseLoader::write(OxXmlWriter& writer) const { return OxBaseSystemLoader::write(writer); }

void OxSystemAseLoader::registerComponents() {
  registerComponent(OxConvert::OxScaleFactorToken, &m_scaleFactor);
}

OxToken const& OxSystemAseLoader::classToken() { return OxConvert::OxSystemAseLoaderToken; }

OxToken OxSystemAseLoader::token() const { return classToken(); }

bool OxSystemAseLoader::operator==(OxSystemAseLoader const& other) const {
  return OxBaseSystemLoader::operator==(other) && m_scaleFactor == other.m_scaleFactor;
}

double OxSystemAseLoader::scaleFactor() const { return m_scaleFactor.value(); }

void OxSystemAseLoader::setScaleFactor(double factor) { m_scaleFactor = factor; }

bool OxSystemAseLoader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                             std::string const& fileName) const {
  // The extension may stand anywhere in the name, in these two spellings: "arm.ase.txt" passes,
  // "arm.Ase" is refused.
  if (fileName.find(".ASE") == std::string::npos && fileName.find(".ase") == std::string::npos) {
    Ox::Print::instance().write(
        4, "OxSystemAseLoader::loadVisualizableStatedSystemFromFile(): bad filename: %s.\n",
        fileName.c_str());
    return false;
  }
  // The reading fills this local system, so a failed read returns before the document is handed
  // on.
  OxStatedSystem stated;
  OxIndividualManipulator& manipulator = stated.clearAndInitializeForOneManipulator();
  if (!loadManipulatorFromAse(manipulator, fileName, {})) return false;
  stated.finalizeOneManipulator();
  return physicalSystemExpander().convertStatedSystemToVisualizableStatedSystem(stated, document);
}

bool OxSystemAseLoader::loadManipulatorFromAse(OxIndividualManipulator& manipulator,
                                               std::string const& fileName,
                                               std::vector<std::string> directories) const {
  // One empty prefix stands for no directories, so the loop tries the name as passed.
  if (directories.empty()) directories.emplace_back();
  for (std::string const& directory : directories) {
    // No separator is put in: "models/" finds "models/arm.ase", while "models" would look for
    // "modelsarm.ase". The first file that opens decides the result, even if reading it fails.
    std::ifstream stream(directory + fileName);
    if (stream.is_open()) return readManipulatorFromStream(manipulator, stream);
  }
  Ox::Print::instance().write(4, "Could not open file %s for reading.\n", fileName.c_str());
  return false;
}

bool OxSystemAseLoader::readManipulatorFromStream(OxIndividualManipulator& manipulator,
                                                  std::istream& stream) const {
  OxAseReader reader(m_scaleFactor.value(), m_loadAsCuttingPhyExt);
  return reader.read(stream, manipulator);
}
