/*
 * Loads a simulation from a file by first choosing a route from the located path. XML documents
 * are opened as a plain, gzip or HTTP stream and dispatched on their root element; other files go
 * through the held system loader and the inherited expander. A root that is only part of a system
 * is read into a temporary object and passed up a chain of wrapping steps until it forms a
 * simulation. After a root has read, the reader's final state is checked too, because an object
 * can report success on a document that was cut short.
 */
#include "convertSimulation/loaders/oxSimulationAllLoader.h"

#include <fstream>
#include <memory>
#include <typeinfo>

#include "convertSimulation/oxConvertSimTokens.h"
#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "stream/oxGzStream.h"
#include "stream/oxHttpStream.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlReader.h"

namespace {

/// Reader events: a root element (start tag or empty element), the end of
/// the input and a malformed document.
bool isRootEvent(int event) { return event == 1 || event == 3; }
int const theEndOfDocument = 0;
int const theErrorEvent = 5;

/// The eye of a wrapped system lies this many bounding-sphere radii from
/// its centre.
double const theViewingDistanceFactor = 2.0;

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(std::string const& text, char const* prefix) { return text.rfind(prefix, 0) == 0; }

bool endsWith(std::string const& text, std::string const& suffix) {
  // The length test must come first: the subtraction is unsigned and would wrap around for a text
  // shorter than the suffix. For "a.xml.gz" and ".xml.gz" it gives 8 - 7 = 1, the position where
  // the comparison starts.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// The steps from a read system part to the simulation; each fills a fresh
/// object from the one before.
void setFromStated(OxSystemSimulation& simulation, OxStatedSystem const& stated) {
  // The last link of the wrapping chain, which each longer route ends in. The viewing distance is
  // needed here because a stated system brings no view of its own to this step.
  OxVisualizableStatedSystem document;
  document.setFromStatedSystem(stated, theViewingDistanceFactor);
  simulation.setFromVisualizableStatedSystem(document);
}

void setFromSystem(OxSystemSimulation& simulation, OxManipulatorSystem const& system) {
  OxStatedSystem stated;
  stated.setFromSystem(system);
  setFromStated(simulation, stated);
}

void setFromManipulator(OxSystemSimulation& simulation, OxIndividualManipulator const& manipulator) {
  OxManipulatorSystem system;
  system.setFromIndividualManipulator(manipulator);
  setFromSystem(simulation, system);
}

// Each helper adds one level and calls the next, so a link passes through manipulator, system,
// stated system and visualizable stated system before it becomes a simulation. A new root type
// needs only a step to the nearest level already handled.
void setFromLink(OxSystemSimulation& simulation, OxManipulatorLink const& link) {
  OxIndividualManipulator manipulator;
  manipulator.setFromLink(link);
  setFromManipulator(simulation, manipulator);
}

void setFromShapeContainer(OxSystemSimulation& simulation, OxShapeContainer const& container) {
  OxManipulatorLink link;
  link.setFromShapeContainer(container);
  setFromLink(simulation, link);
}

/// False, with a message, when the document broke off or was malformed
/// before the root object's read ended, or when the reader read past markup
/// that was not well formed: whatever the object made of the part it saw, or
/// of the text the reader guessed at, is no document.
bool documentIntact(OxXmlReader& reader) {
  // The mode tells which event the reader stopped at, so this is meaningful only after the root
  // object's read has returned.
  int const last = reader.mode();
  if (last == theErrorEvent) {
    Ox::Print::instance().write(4,
                                "OxSimulationAllLoader::loadSimulationFromStream(): %s is not well formed.\n",
                                reader.filename().c_str());
    return false;
  }
  if (last == theEndOfDocument) {
    Ox::Print::instance().write(
        4, "OxSimulationAllLoader::loadSimulationFromStream(): %s ended before its root element closed.\n",
        reader.filename().c_str());
    return false;
  }
  // Tested last, since it covers documents that reached their end tag; the two cases above have
  // messages of their own.
  if (!reader.wellFormed()) {
    Ox::Print::instance().write(
        4, "OxSimulationAllLoader::loadSimulationFromStream(): %s is not well formed: the load fails.\n",
        reader.filename().c_str());
    return false;
  }
  return true;
}

/// Reads a default T from the reader and, when the whole root read, hands it
/// to `wrap`; the simulation is untouched otherwise.
template <class T, class Wrap>
bool readAndWrap(OxSystemSimulation& simulation, OxXmlReader& reader, Wrap wrap) {
  T object;
  // The result is kept rather than tested at once, so that documentIntact runs, and prints its
  // reason, even when the object's read failed.
  bool const read = object.read(reader);
  if (!documentIntact(reader) || !read) return false;
  // T is a local that ends with this call, so the wrapping must happen here, while the object
  // still exists.
  wrap(simulation, object);
  return true;
}

/// The stream for a document name: HTTP for "http://" names, gzip for names
/// ending ".xml.gz" or ".oxz", a plain file otherwise.
std::unique_ptr<std::istream> openDocument(std::string const& name) {
  if (startsWith(name, "http://")) return std::make_unique<OxIfHttpStream>(name.c_str(), std::ios_base::in);
  if (endsWith(name, ".xml.gz") || endsWith(name, ".oxz"))
    return std::make_unique<OxIfGzStream>(name.c_str(), std::ios_base::in, -1);
  // Binary mode hands the bytes to the reader without the line-end translation some platforms
  // apply.
  return std::make_unique<std::ifstream>(name, std::ios_base::in | std::ios_base::binary);
}

}  // namespace

OxSimulationAllLoader::OxSimulationAllLoader() = default;

OxSimulationAllLoader::OxSimulationAllLoader(OxSimulationAllLoader const& other) = default;

OxSimulationAllLoader::~OxSimulationAllLoader() = default;

OxSimulationAllLoader& OxSimulationAllLoader::operator=(OxSimulationAllLoader const& other) = default;

OxXmlObject* OxSimulationAllLoader::clone() const { return new OxSimulationAllLoader(*this); }

OxXmlObject* OxSimulationAllLoader::newObject() const { return new OxSimulationAllLoader(); }

// The null test guards the dereference, and equal dynamic types make the static_cast valid; a
// derived loader therefore never equals a plain one.
bool OxSimulationAllLoader::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSimulationAllLoader const*>(other);
}

bool OxSimulationAllLoader::selfTest() const {
  bool const result = OxXml::roundTripSelfTest(testObject(), "OxSimulationAllLoader.xml", classToken());
  OxSystemSimulation simulation;
  // The sphere part is optional: a missing or unreadable sample does not change the result, which
  // is that of the round trip alone.
  if (loadSimulationFromFile(simulation, "dllTest.sphere")) {
    simulation.writeToFile(OxXml::selfTestPath("sphere.xml"), OxSim::OxSimulationToken);
  }
  return result;
}

void OxSimulationAllLoader::registerComponents() {
  // The base call comes first so that the expander is registered ahead of the system loader.
  OxBaseSimulationLoader::registerComponents();
  registerComponent(OxConvertSim::OxSimulationAllLoaderToken, &m_systemAllLoader);
}

OxToken OxSimulationAllLoader::token() const { return classToken(); }

OxToken const& OxSimulationAllLoader::classToken() { return OxConvertSim::OxSimulationAllLoaderToken; }

bool OxSimulationAllLoader::operator==(OxSimulationAllLoader const& other) const {
  return OxBaseSimulationLoader::operator==(other) && m_systemAllLoader == other.m_systemAllLoader;
}

bool OxSimulationAllLoader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                                 std::string const& fileName) const {
  return m_systemAllLoader.loadVisualizableStatedSystemFromFile(document, fileName);
}

bool OxSimulationAllLoader::loadSimulationFromFile(OxSystemSimulation& simulation,
                                                   std::string const& fileName) const {
  // From here on the located path is used, not the caller's name, both for choosing the route and
  // for opening the file.
  std::string const path = OxFileUtil::findFile(fileName);
  if (path.empty()) return false;
  // Plain substring tests, so a folder named "*.xml*" sends every file below
  // it to the XML path.
  if (path.find(".xml") != std::string::npos || path.find(".oxx") != std::string::npos ||
      path.find(".oxz") != std::string::npos) {
    return loadSimulationFromXmlFile(simulation, path);
  }
  OxVisualizableStatedSystem document;
  // The document is a local, so a failed load leaves the caller's simulation as it was.
  if (!m_systemAllLoader.loadVisualizableStatedSystemFromFile(document, path)) return false;
  // Goes through the virtual accessor, so a derived class that overrides simulationExpander() also
  // decides the expander used here.
  simulationExpander().convertVisualizableStatedSystemToSimulation(document, simulation);
  return true;
}

bool OxSimulationAllLoader::loadSimulationFromXmlFile(OxSystemSimulation& simulation,
                                                      std::string const& fileName) const {
  // Declared before the reader that works on it, so it is destroyed after it.
  std::unique_ptr<std::istream> const stream = openDocument(fileName);
  if (stream->fail() || stream->bad()) return false;
  OxXmlReader reader(fileName, *stream);
  return loadSimulationFromStream(simulation, reader);
}

// The reader must stand before the root element: the first readXml() call below has to deliver it.
// After that the chosen object's read consumes the rest of the element.
bool OxSimulationAllLoader::loadSimulationFromStream(OxSystemSimulation& simulation,
                                                     OxXmlReader& reader) const {
  if (!isRootEvent(reader.readXml())) {
    Ox::Print::instance().write(
        4, "OxSimulationAllLoader::loadSimulationFromStream(): no root element found in %s\n",
        reader.filename().c_str());
    return false;
  }
  if (!reader.versionFlag()) return false;

  // Copied to a string before any object reads, as reading moves the reader on to other elements.
  std::string const root = reader.element().token();
  bool result = false;
  if (root == "simulation") {
    // The order matters: documentIntact judges the state that the read leaves behind.
    result = simulation.read(reader) && documentIntact(reader);
  } else if (root == "visualizableStatedSystem") {
    // Already the form a simulation is set from, so a single step is enough and no helper is
    // needed.
    result = readAndWrap<OxVisualizableStatedSystem>(
        simulation, reader, [](OxSystemSimulation& s, OxVisualizableStatedSystem const& d) {
          s.setFromVisualizableStatedSystem(d);
        });
  } else if (root == "statedSystem") {
    result = readAndWrap<OxStatedSystem>(simulation, reader, setFromStated);
  } else if (root == "manipulatorSystem") {
    result = readAndWrap<OxManipulatorSystem>(simulation, reader, setFromSystem);
  } else if (root == "individualManipulator") {
    result = readAndWrap<OxIndividualManipulator>(simulation, reader, setFromManipulator);
  } else if (root == "manipulatorLink") {
    result = readAndWrap<OxManipulatorLink>(simulation, reader, setFromLink);
  } else if (root == "shapeContainer") {
    result = readAndWrap<OxShapeContainer>(simulation, reader, setFromShapeContainer);
  } else {
    Ox::Print::instance().write(
        4, "OxSimulationAllLoader::loadSimulationFromXmlFile() unknown top element type.\n");
    // An unknown root gives a message but is still tried as a simulation, so the call can succeed
    // under another root name. As in the simulation case, it reads straight into the caller's
    // object.
    result = simulation.read(reader) && documentIntact(reader);
  }
  return result;
}
