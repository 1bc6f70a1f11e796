/*
 * Registers the capture kinds and builds on that registry. A token is turned into a new capture
 * object through the creator map, and the kinds of one level are found by creating a sample of
 * each registered kind and asking for its type. Searching the list is separate: it reads the
 * elements held and never the registry. Whatever reads the creator map calls ensureXmlInit()
 * first.
 */
#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"

#include <memory>
#include <typeinfo>

#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxEndEffectorCaptureKinds.h"
#include "simulationAnalysis/capture/oxLinkCaptureKinds.h"
#include "simulationAnalysis/capture/oxManipulatorCaptureKinds.h"
#include "simulationAnalysis/capture/oxReachTargetDataCaptureType.h"
#include "xml/oxSelfTestRoundTrip.h"

OxDataCaptureTypeVector::~OxDataCaptureTypeVector() = default;

OxToken const& OxDataCaptureTypeVector::classToken() { return OxSim::OxDataCaptureTypeVectorToken; }

void OxDataCaptureTypeVector::registerComponentCreators() {
  registerKind<OxBaseAccelerationDataCaptureType>();
  registerKind<OxBasePositionDataCaptureType>();
  registerKind<OxBaseVelocityDataCaptureType>();
  registerKind<OxCenterOfMassDataCaptureType>();
  registerKind<OxControlInputDataCaptureType>();
  registerKind<OxControlTorqueDataCaptureType>();
  registerKind<OxEndEffectorAccelerationDataCaptureType>();
  registerKind<OxEndEffectorPlacementDataCaptureType>();
  registerKind<OxEndEffectorVelocityDataCaptureType>();
  registerKind<OxExternalForceDataCaptureType>();
  registerKind<OxJointAccelerationDataCaptureType>();
  registerKind<OxJointPositionDataCaptureType>();
  registerKind<OxJointVelocityDataCaptureType>();
  registerKind<OxJointTorqueDataCaptureType>();
  registerKind<OxMotorPowerDataCaptureType>();
  registerKind<OxReachTargetDataCaptureType>();
  registerKind<OxStructuralForceDataCaptureType>();
}

// Two vectors are used because one serves as the registry and the other takes the result. The
// level is known only from an object, so a sample of each kind is created, and freed at the end of
// its pass.
OxDataCaptureTypeVector OxDataCaptureTypeVector::kindsOfLevel(unsigned int level) {
  OxDataCaptureTypeVector kinds;
  OxDataCaptureTypeVector registry;
  registry.ensureXmlInit();
  for (auto const& entry : registry.creatorMap()) {
    std::unique_ptr<OxDataCaptureType> sample(registry.newDataCaptureByToken(entry.first));
    if (sample != nullptr && sample->type() == level) kinds.pushBack(*sample);
  }
  return kinds;
}

OxDataCaptureType const* OxDataCaptureTypeVector::findDataCaptureByToken(OxToken const& kind,
                                                                         unsigned int* index) const {
  Container const& elements = vectorContainer();
  // Null elements are skipped but still counted, so the index is the position in the container: in
  // {null, A}, A is reported at 1.
  for (unsigned int i = 0; i < elements.size(); ++i) {
    OxDataCaptureType const* element = elements[i];
    if (element == nullptr) continue;
    if (element->token() == kind) {
      if (index != nullptr) *index = i;
      return element;
    }
  }
  return nullptr;
}

OxDataCaptureType* OxDataCaptureTypeVector::newDataCaptureByToken(OxToken const& kind) const {
  ensureXmlInit();
  // Looked up first: the factory would print for an unknown kind, and
  // captures report by result only.
  if (creatorMap().find(kind) == creatorMap().end()) return nullptr;
  std::unique_ptr<OxXmlObject> made(newObjectFromToken(kind));
  auto* type = dynamic_cast<OxDataCaptureType*>(made.get());
  // Ownership passes to the caller only after the cast succeeds. An object of another type stays
  // with the smart pointer and is deleted on return.
  if (type != nullptr) made.release();
  return type;
}

bool OxDataCaptureTypeVector::equality(OxXmlObject const* other) const {
  // The exact type match makes the cast below valid and leaves an object of a derived class
  // unequal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDataCaptureTypeVector const*>(other);
}

bool OxDataCaptureTypeVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDataCaptureTypeVector.xml", classToken());
}
