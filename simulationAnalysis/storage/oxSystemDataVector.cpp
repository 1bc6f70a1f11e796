/*
 * Lets a stream of mixed components be rebuilt from a document by tying each component kind's
 * token to a function that creates an object of that kind.
 */
#include "simulationAnalysis/storage/oxSystemDataVector.h"

#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "simulationAnalysis/storage/oxSystemDataStorage.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSystemDataVector::~OxSystemDataVector() = default;

OxToken const& OxSystemDataVector::classToken() { return OxSim::OxSystemDataVectorToken; }

// A further component kind needs its own class token and creator registered here.
void OxSystemDataVector::registerComponentCreators() {
  registerComponentCreator(OxSystemDataCapture::classToken(), &OxSystemDataCapture::creator);
  registerComponentCreator(OxSystemDataStorage::classToken(), &OxSystemDataStorage::creator);
}

// The type check precedes the cast, and a null argument compares unequal.
bool OxSystemDataVector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemDataVector const*>(other);
}

// Puts the row before the capture, so the vector itself does not enforce the usual order.
OxSystemDataVector OxSystemDataVector::testObject() {
  OxSystemDataVector data;
  data.pushBack(OxSystemDataStorage::testObject());
  data.pushBack(OxSystemDataCapture::testObject());
  return data;
}

bool OxSystemDataVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemDataVector.xml", classToken());
}
