/*
 * Keeps a mixed list of writers and ties each supported kind's token to the function that makes an
 * empty writer of that kind. The list can then be rebuilt from a document in which each child
 * element is named by its kind. `testObject` holds one writer of each registered kind, so the
 * round trip in `selfTest` takes in every registration.
 */
#include "simulationAnalysis/writers/oxOutputWriterVector.h"

#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/writers/oxMathematicaOutputWriter.h"
#include "simulationAnalysis/writers/oxMatlabOutputWriter.h"
#include "simulationAnalysis/writers/oxMrdOutputWriter.h"
#include "simulationAnalysis/writers/oxTextOutputWriter.h"
#include "simulationAnalysis/writers/oxXmlOutputWriter.h"
#include "xml/oxSelfTestRoundTrip.h"

OxOutputWriterVector::~OxOutputWriterVector() = default;

OxToken const& OxOutputWriterVector::classToken() { return OxSim::OxOutputWriterVectorToken; }

// A new writer kind needs an entry here to be created from its element name, and one in
// `testObject` to be part of the self test.
void OxOutputWriterVector::registerComponentCreators() {
  registerComponentCreator(OxMathematicaOutputWriter::classToken(), &OxMathematicaOutputWriter::creator);
  registerComponentCreator(OxMatlabOutputWriter::classToken(), &OxMatlabOutputWriter::creator);
  registerComponentCreator(OxMrdOutputWriter::classToken(), &OxMrdOutputWriter::creator);
  registerComponentCreator(OxTextOutputWriter::classToken(), &OxTextOutputWriter::creator);
  registerComponentCreator(OxXmlOutputWriter::classToken(), &OxXmlOutputWriter::creator);
}

OxOutputWriterVector OxOutputWriterVector::testObject() {
  OxOutputWriterVector writers;
  writers.pushBack(OxMathematicaOutputWriter());
  writers.pushBack(OxMatlabOutputWriter());
  writers.pushBack(OxMrdOutputWriter());
  writers.pushBack(OxTextOutputWriter());
  writers.pushBack(OxXmlOutputWriter());
  return writers;
}

bool OxOutputWriterVector::isWriterIncluded(OxToken const& kind) const {
  // Missing entries are passed over, so an empty list or one of null entries gives false.
  for (OxBaseOutputWriter const* writer : vectorContainer())
    if (writer != nullptr && writer->token().localName() == kind.localName()) return true;
  return false;
}

bool OxOutputWriterVector::equality(OxXmlObject const* other) const {
  // The type test has to come before the cast: it makes the `static_cast` valid, and it makes an
  // object of a derived class unequal even when the elements agree.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxOutputWriterVector const*>(other);
}

bool OxOutputWriterVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxOutputWriterVector.xml", classToken());
}
