#ifndef OX_TESTS_SIMULATIONANALYSIS_OXWRITERTESTRUN_H
#define OX_TESTS_SIMULATIONANALYSIS_OXWRITERTESTRUN_H

#include <fstream>
#include <iterator>
#include <string>

#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "simulationAnalysis/writers/oxMathematicaOutputWriter.h"
#include "simulationAnalysis/writers/oxMatlabOutputWriter.h"
#include "simulationAnalysis/writers/oxMrdOutputWriter.h"
#include "simulationAnalysis/writers/oxOutputWriterVector.h"
#include "simulationAnalysis/writers/oxTextOutputWriter.h"
#include "simulationAnalysis/writers/oxXmlOutputWriter.h"
#include "tests/simulationAnalysis/oxTestCaptureKind.h"
#include "xml/oxXmlBaseVariableCompoundType.h"
#include "xml/oxXmlReader.h"

namespace OxWriterTest {

/// A capture of one manipulator-level column labelled "Manip[0]:" +
/// `description`, whose latest captured value is `value`.
inline OxSystemDataCapture captureOf(std::string const& description, double value) {
  OxCaptureTest::TestKind kind("valueDataCaptureType", 0, description, {}, 1);
  kind.setValue(0, value);
  OxManipulatorDataCapture manipulator;
  manipulator.dataCaptureVector().pushBack(kind);
  OxSystemDataCapture capture;
  capture.addManipulatorDataCapture(manipulator);
  return capture;
}

/// Reads a written captured-data file into `object`; the test kind of
/// captureOf(), which no capture vector registers, comes from the reader's
/// factory.
inline bool readCapturedFile(OxXmlObject& object, std::string const& name) {
  OxXmlFactory factory;
  factory.registerComponentCreator(OxToken(OxSim::OxSimNamespace + "valueDataCaptureType"),
                                   &OxCaptureTest::TestKind::creator);
  std::ifstream in(name);
  OxXmlReader reader(name, in);
  reader.setFactoryPointer(&factory);
  int const event = reader.readXml();
  return (event == 1 || event == 3) && object.read(reader);
}

/// The whole file, bytes as they are.
inline std::string fileText(std::string const& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// One writer of each kind.
inline OxOutputWriterVector allWriters() { return OxOutputWriterVector::testObject(); }

template <class Writer>
OxOutputWriterVector only() {
  OxOutputWriterVector writers;
  writers.pushBack(Writer());
  return writers;
}

}  // namespace OxWriterTest

#endif
