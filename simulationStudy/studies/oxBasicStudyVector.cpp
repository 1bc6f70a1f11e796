/*
 * Lets one vector hold two kinds of study by registering a creator under each kind's token. The
 * test object holds one study of each kind, so the round trip covers both creators.
 */
#include "simulationStudy/studies/oxBasicStudyVector.h"

#include <typeinfo>

#include "simulationStudy/oxSimStudyTokens.h"
#include "simulationStudy/studies/oxReachabilityStudy.h"
#include "xml/oxSelfTestRoundTrip.h"

OxBasicStudyVector::~OxBasicStudyVector() = default;

OxToken const& OxBasicStudyVector::classToken() { return OxSimStudy::OxBasicStudyVectorToken; }

void OxBasicStudyVector::registerComponentCreators() {
  registerComponentCreator(OxBasicStudy::classToken(), &OxBasicStudy::creator);
  registerComponentCreator(OxReachabilityStudy::classToken(), &OxReachabilityStudy::creator);
}

// The typeid test must precede the static_cast, which is valid only once both objects are known to
// have the same dynamic type.
bool OxBasicStudyVector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxBasicStudyVector const*>(other);
}

OxBasicStudyVector OxBasicStudyVector::testObject() {
  OxBasicStudyVector studies;
  studies.pushBack(OxBasicStudy::testObject());
  studies.pushBack(OxReachabilityStudy::testObject());
  return studies;
}

bool OxBasicStudyVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxBasicStudyVector.xml", classToken());
}
