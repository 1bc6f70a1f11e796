// The path files of the simulation interface: a state path or a guide-frame
// path as an XML document, told apart by the root element's local name.

#include <fstream>
#include <memory>

#include "foundCore/oxPrint.h"
#include "stream/oxGzStream.h"
#include "stream/oxHttpStream.h"
#include "viewerCore/model/oxSimulationInterface.h"
#include "xml/oxXmlReader.h"

namespace {

bool startsWith(std::string const& text, char const* start) { return text.rfind(start, 0) == 0; }

bool endsWith(std::string const& text, std::string const& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::unique_ptr<std::istream> openPathStream(std::string const& name) {
  if (startsWith(name, "http://")) return std::unique_ptr<std::istream>(new OxIfHttpStream(name.c_str()));
  if (endsWith(name, ".xml.gz")) return std::unique_ptr<std::istream>(new OxIfGzStream(name.c_str()));
  return std::unique_ptr<std::istream>(new std::ifstream(name.c_str(), std::ios::in | std::ios::binary));
}

bool isStartEvent(int event) { return event == 1 || event == 3; }

/// Reads `path` at the reader's root element; a document that breaks off or
/// is not well formed fails even when the path took what came.
bool readRoot(OxXmlObject& path, OxXmlReader& reader) {
  int const EndOfDocument = 0, ErrorEvent = 5;
  bool const result = path.read(reader);
  return result && reader.mode() != EndOfDocument && reader.mode() != ErrorEvent;
}

}  // namespace

bool OxSimulationInterface::writeStatePathXML(std::string const& name) {
  return m_statePath.writeToFile(name, OxViewer::OxStatePathToken);
}

bool OxSimulationInterface::writeGuideFramePathXML(std::string const& name) {
  return m_guideFramePath.writeToFile(name, OxViewer::OxGuideFramePathToken);
}

bool OxSimulationInterface::writePathXML(std::string const& name) {
  if (m_animationTarget == ManipulatorStates) return writeStatePathXML(name);
  if (m_animationTarget == GuideFrames) return writeGuideFramePathXML(name);
  return false;
}

bool OxSimulationInterface::readStatePathXML(std::string const& name) {
  return m_statePath.readFromFile(name);
}

bool OxSimulationInterface::readGuideFramePathXML(std::string const& name) {
  bool const result = m_guideFramePath.readFromFile(name);
  initGuideFramePathManipulatorFlags();
  return result;
}

bool OxSimulationInterface::readPathXML(std::string const& name) {
  std::unique_ptr<std::istream> stream = openPathStream(name);
  if (!stream || stream->fail() || stream->bad()) return false;
  OxXmlReader reader(name, *stream);
  // An empty or non-XML input has no root element to tell the path by.
  if (!isStartEvent(reader.readXml()) || !reader.versionFlag()) return false;
  std::string const& root = reader.element().localName();
  if (root == "statePath") return readRoot(m_statePath, reader);
  if (root == "guideFramePath") {
    bool const result = readRoot(m_guideFramePath, reader);
    initGuideFramePathManipulatorFlags();
    return result;
  }
  Ox::Print::instance().write(4, "OxSimulationInterface::readPathXML() unknown top element type in %s.\n",
                              name.c_str());
  Ox::Print::instance().write(4, "Expected %s or %s.\n", "guideFramePath", "statePath");
  if (m_animationTarget == ManipulatorStates) return readRoot(m_statePath, reader);
  if (m_animationTarget == GuideFrames) {
    bool const result = readRoot(m_guideFramePath, reader);
    initGuideFramePathManipulatorFlags();
    return result;
  }
  return false;
}
