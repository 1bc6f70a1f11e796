/*
 * Computes a spring torque that depends on a weighted combination of joint positions. Three lists
 * run in parallel: entry i of the weights, offsets and joint labels together describes one term.
 * torque() resolves each label to a link of the given manipulator, reads that link's joint value
 * from the state and adds up the terms before scaling by the one spring constant. The rest makes
 * the settings copyable, comparable and readable as XML.
 */
#include "manipulator/actuators/oxSpringProperties.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxPositionState.h"
#include "xml/oxXmlRegistersAlike.h"

OxSpringProperties::OxSpringProperties(OxSpringProperties const& other)
    : OxXmlCompoundType(other),
      m_springConstant(other.m_springConstant),
      m_weightingFactors(other.m_weightingFactors),
      m_springOffsets(other.m_springOffsets),
      m_associatedJoints(other.m_associatedJoints) {}

// Assigning replaces the three lists together, which keeps their entries matched to each other.
OxSpringProperties& OxSpringProperties::operator=(OxSpringProperties const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_springConstant.value() = other.m_springConstant.value();
    m_weightingFactors = other.m_weightingFactors;
    m_springOffsets = other.m_springOffsets;
    m_associatedJoints = other.m_associatedJoints;
  }
  return *this;
}

OxSpringProperties::~OxSpringProperties() = default;

bool OxSpringProperties::operator==(OxSpringProperties const& other) const {
  return OxXmlCompoundType::operator==(other) && m_springConstant.value() == other.m_springConstant.value() &&
         m_weightingFactors == other.m_weightingFactors && m_springOffsets == other.m_springOffsets &&
         m_associatedJoints == other.m_associatedJoints;
}

// One entry goes into each list, because torque() accepts only lists of equal length.
OxSpringProperties OxSpringProperties::testObject() {
  OxSpringProperties result;
  result.setSpringConstant(10.0);
  result.m_weightingFactors.pushBack(OxXmlBasicType<double>(1.0));
  result.m_springOffsets.pushBack(OxXmlBasicType<double>(0.5));
  result.m_associatedJoints.pushBack(OxXmlBasicType<std::string>(std::string("testLabel1")));
  return result;
}

OxXmlObject* OxSpringProperties::clone() const { return new OxSpringProperties(*this); }

OxXmlObject* OxSpringProperties::newObject() const { return new OxSpringProperties(); }

bool OxSpringProperties::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSpringProperties const*>(other);
}

bool OxSpringProperties::selfTest() const {
  std::string buffer;
  OxSpringProperties const sample = testObject();
  OxSpringProperties copy;
  // The steps are chained with &&, so the copy is read only after a successful write and compared
  // only after a successful read.
  return sample.writeToBuffer(buffer, OxManip::OxSpringPropertiesToken) && copy.readFromBuffer(buffer) &&
         copy == sample;
}

bool OxSpringProperties::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxSpringProperties::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxSpringProperties::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxSpringProperties::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxSpringProperties));
  registerComponent(OxManip::OxSpringConstantToken, &m_springConstant);
  registerComponent(OxManip::OxWeightingFactorsToken, &m_weightingFactors);
  registerComponent(OxManip::OxSpringOffsetsToken, &m_springOffsets);
  registerComponent(OxManip::OxAssociatedJointsToken, &m_associatedJoints);
}

// Returns k * sum(w * (q - offset)). With k = 10, one weight of 1, an offset of 0.5 and a joint at
// 0.8, the result is 10 * 0.3 = 3, positive when the joint lies above its offset. Empty lists give
// a torque of 0.
double OxSpringProperties::torque(OxIndividualManipulator const& manipulator,
                                  OxPositionState const& state) const {
  unsigned int const n = m_associatedJoints.size();
  // The loop below indexes all three lists with the same i, so unequal lengths are refused before
  // it starts and no partial sum is returned.
  if (n != m_weightingFactors.size() || n != m_springOffsets.size()) {
    Ox::Print::instance().write(4, "OxManipulatorLink::springTorque:: spring data size mismatch.");
    return 0.0;
  }
  double sum = 0.0;
  auto const& q = state.jointPositions();
  for (unsigned int i = 0; i < n; ++i) {
    std::string const& label = m_associatedJoints[i].value();
    // Labels are looked up again on each call, so the same settings can serve different
    // manipulators. A label listed twice contributes two terms.
    OxManipulatorLink const* link = manipulator.linkByIdentifier(label);
    // The base has no joint value of its own: its label drops the term too.
    if (!link || link->linkIndex() >= q.size()) {
      Ox::Print::instance().write(4, "OxSpringProperties::torque()->bad label, %s\n", label.c_str());
      // Only this term is dropped; the remaining joints still count towards the torque.
      continue;
    }
    sum += m_weightingFactors[i].value() * (q[link->linkIndex()].value() - m_springOffsets[i].value());
  }
  return m_springConstant.value() * sum;
}
