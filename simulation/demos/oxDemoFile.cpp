/*
 * Turns a demo's file name into its path and moves a simulation to and from that file. Writing and
 * reading both build the path with path() and pick the compressed or plain form by the same test,
 * so a name written by one is opened in the same form by the other. The read-back check chains the
 * two and compares the results.
 */
#include "simulation/demos/oxDemoFile.h"

#include "foundCore/oxPrint.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "xml/oxSelfTestRoundTrip.h"

std::string OxDemoFile::path(std::string const& name) {
  return std::string("./") + OxXml::OxSelfTestDirectory + "/" + name;
}

bool OxDemoFile::write(OxSystemSimulation const& simulation, std::string const& name) {
  std::string const file = path(name);
  bool const written = OxXmlObject::isCompressedName(file)
                           ? simulation.writeToFileWithCompression(file, OxSim::OxSimulationToken)
                           : simulation.writeToFilePlain(file, OxSim::OxSimulationToken);
  if (!written) Ox::Print::instance().write(4, "\t\tFile write failed: %s\n", file.c_str());
  return written;
}

bool OxDemoFile::read(OxSystemSimulation& simulation, std::string const& name) {
  std::string const file = path(name);
  bool const read = OxXmlObject::isCompressedName(file) ? simulation.readFromFileWithCompression(file)
                                                        : simulation.readFromFilePlain(file);
  if (!read) Ox::Print::instance().write(4, "\t\tFile read failed: %s\n", file.c_str());
  return read;
}

bool OxDemoFile::writeAndReadBack(OxSystemSimulation const& written, std::string const& name,
                                  char const* readLine, char const* failureLine,
                                  OxSystemSimulation& readBack) {
  bool result = write(written, name);
  if (readLine) Ox::Print::instance().write(4, "%s", readLine);
  // The read stands to the left of && so that it runs after a failed write too.
  result = read(readBack, name) && result;
  // A failed read still reaches this comparison, so both messages can be printed.
  if (!(written == readBack)) {
    Ox::Print::instance().write(4, "%s", failureLine);
    result = false;
  }
  return result;
}
