#include "simulationAnalysis/writers/oxOutputWriterVector.h"

#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxOutputWriterVector::~OxOutputWriterVector() = default;

OxToken const& OxOutputWriterVector::classToken() { return OxSim::OxOutputWriterVectorToken; }

void OxOutputWriterVector::registerComponentCreators() {}

bool OxOutputWriterVector::isWriterIncluded(OxToken const& kind) const {
  for (OxBaseOutputWriter const* writer : vectorContainer())
    if (writer != nullptr && writer->token().localName() == kind.localName()) return true;
  return false;
}

bool OxOutputWriterVector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxOutputWriterVector const*>(other);
}

bool OxOutputWriterVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxOutputWriterVector.xml", classToken());
}
