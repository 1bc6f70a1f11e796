#include "grasping/oxHandGraspingModule.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeFactory.h"
#include "grasping/oxGraspingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxHandGraspingModule::~OxHandGraspingModule() = default;

OxToken const& OxHandGraspingModule::classToken() { return OxGrasping::OxHandGraspingModuleToken; }

bool OxHandGraspingModule::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxHandGraspingModule const*>(other);
}

OxHandGraspingModule OxHandGraspingModule::testObject() {
  OxHandGraspingModule hand;
  hand.setHandDescriptor("left");
  hand.setDecisionTree(OxGraspingDecisionTreeFactory::halvikHandGraspingTree());
  LinkIdentifierVector links;
  for (char const* link : {"Arm_J6_R", "Thumb_J2_R", "Index_J3_R", "Middle_J3_R", "Ring_J3_R", "Pink_J3_R"})
    links.pushBack(OxXmlBasicType<std::string>(link));
  hand.setLinkIdentifiers(links);
  return hand;
}

bool OxHandGraspingModule::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxHandGraspingModule.xml", classToken());
}

bool OxHandGraspingModule::calculateGrasp(OxGraspDescriptor const& request,
                                          OxStatedSystem const& objectSystem, unsigned int objectIndex,
                                          OxStatedSystem const& handSystem, unsigned int handIndex) {
  bool result = false;
  if (decisionTree().search(request, objectSystem, objectIndex, handSystem, handIndex,
                            m_objectGraspingModule))
    result = m_objectGraspingModule.calculateGrasp(request, objectSystem, objectIndex, handSystem, handIndex);
  Ox::Print& print = Ox::Print::instance();
  if (m_objectGraspingModule.stageIGraspingContainer().element())
    print.write(4, "\t\tStage I grasping available\n");
  if (m_objectGraspingModule.stageIIGraspingContainer().element())
    print.write(4, "\t\tStage II grasping available\n");
  if (m_objectGraspingModule.stageIIIGraspingContainer().element())
    print.write(4, "\t\tStage III grasping available\n");
  return result;
}

OxEndEffectorSet& OxHandGraspingModule::endEffectorSet(double progress, bool& changed) {
  return m_objectGraspingModule.endEffectorSet(progress, changed);
}

OxEndEffectorSet& OxHandGraspingModule::endEffectorSetForForceControl() {
  return m_objectGraspingModule.endEffectorSetForForceControl();
}

OxManipulatorEndEffectorPlacement& OxHandGraspingModule::endEffectorPositions(double progress) {
  return m_objectGraspingModule.endEffectorPositions(progress);
}

OxManipulatorEndEffectorPlacement& OxHandGraspingModule::endEffectorPositionsForForceControl() {
  return m_objectGraspingModule.endEffectorPositionsForForceControl();
}

OxGraspForces& OxHandGraspingModule::graspForces() { return m_objectGraspingModule.graspForces(); }
