#include "grasping/oxObjectGraspingModule.h"

#include <typeinfo>

#include "grasping/oxGraspingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxObjectGraspingModule::OxObjectGraspingModule(OxObjectGraspingModule const& other)
    : OxXmlCompoundType(other),
      m_stageI(other.m_stageI),
      m_stageII(other.m_stageII),
      m_stageIII(other.m_stageIII) {}

OxObjectGraspingModule& OxObjectGraspingModule::operator=(OxObjectGraspingModule const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_stageI = other.m_stageI;
    m_stageII = other.m_stageII;
    m_stageIII = other.m_stageIII;
  }
  return *this;
}

OxObjectGraspingModule::~OxObjectGraspingModule() = default;

bool OxObjectGraspingModule::operator==(OxObjectGraspingModule const& other) const {
  return OxXmlCompoundType::operator==(other) && m_stageI == other.m_stageI && m_stageII == other.m_stageII &&
         m_stageIII == other.m_stageIII;
}

void OxObjectGraspingModule::registerComponents() {
  registerComponent(OxGrasping::OxStageIGraspingContainerToken, &m_stageI);
  registerComponent(OxGrasping::OxStageIIGraspingContainerToken, &m_stageII);
  registerComponent(OxGrasping::OxStageIIIGraspingContainerToken, &m_stageIII);
}

bool OxObjectGraspingModule::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  unlink();
  return result;
}

void OxObjectGraspingModule::setStageIGraspingContainer(OxStageIGraspingContainer const& container) {
  m_stageI = container;
  m_stageII.setPrecursorPointer(nullptr);
}

void OxObjectGraspingModule::setStageIIGraspingContainer(OxStageIIGraspingContainer const& container) {
  m_stageII = container;
  m_stageIII.setPrecursorPointer(nullptr);
}

void OxObjectGraspingModule::setStageIIIGraspingContainer(OxStageIIIGraspingContainer const& container) {
  m_stageIII = container;
}

void OxObjectGraspingModule::unlink() {
  m_stageII.setPrecursorPointer(nullptr);
  m_stageIII.setPrecursorPointer(nullptr);
}

bool OxObjectGraspingModule::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxObjectGraspingModule const*>(other);
}

OxToken const& OxObjectGraspingModule::classToken() { return OxGrasping::OxObjectGraspingModuleToken; }

OxObjectGraspingModule OxObjectGraspingModule::testObject() {
  OxObjectGraspingModule module;
  module.setStageIGraspingContainer(OxStageIGraspingContainer::testObject());
  module.setStageIIGraspingContainer(OxStageIIGraspingContainer::testObject());
  module.setStageIIIGraspingContainer(OxStageIIIGraspingContainer::testObject());
  return module;
}

bool OxObjectGraspingModule::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxObjectGraspingModule.xml", classToken());
}

bool OxObjectGraspingModule::calculateGrasp(OxGraspDescriptor const& request,
                                            OxStatedSystem const& objectSystem, unsigned int objectIndex,
                                            OxStatedSystem const& handSystem, unsigned int handIndex) {
  m_stageII.setPrecursorPointer(m_stageI.element());
  m_stageIII.setPrecursorPointer(m_stageII.element());
  return m_stageIII.calculateGrasp(request, objectSystem, objectIndex, handSystem, handIndex);
}

OxEndEffectorSet& OxObjectGraspingModule::endEffectorSet(double progress, bool& changed) {
  return m_stageIII.endEffectorSet(progress, changed);
}

OxEndEffectorSet& OxObjectGraspingModule::endEffectorSetForForceControl() {
  return m_stageIII.endEffectorSetForForceControl();
}

OxManipulatorEndEffectorPlacement& OxObjectGraspingModule::endEffectorPositions(double progress) {
  return m_stageIII.endEffectorPositions(progress);
}

OxManipulatorEndEffectorPlacement& OxObjectGraspingModule::endEffectorPositionsForForceControl() {
  return m_stageIII.endEffectorPositionsForForceControl();
}

OxGraspForces& OxObjectGraspingModule::graspForces() { return m_stageIII.graspForces(); }
