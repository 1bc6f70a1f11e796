/*
 * Holds a damper constant with two parallel lists, weights and joint labels, as an XML value, and
 * turns them into a torque. For each label the torque calculation looks up the link in the
 * manipulator passed in, uses that link's index to pick a joint rate from the velocity state, and
 * adds the weighted rate to a sum that the constant then scales. No link is kept between calls, so
 * labels are resolved anew each time.
 */
#include "manipulator/actuators/oxDamperProperties.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxVelocityState.h"
#include "xml/oxXmlRegistersAlike.h"

OxDamperProperties::OxDamperProperties(OxDamperProperties const& other)
    : OxXmlCompoundType(other),
      m_damperConstant(other.m_damperConstant),
      m_weightingFactors(other.m_weightingFactors),
      m_associatedJoints(other.m_associatedJoints) {}

OxDamperProperties& OxDamperProperties::operator=(OxDamperProperties const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_damperConstant.value() = other.m_damperConstant.value();
    m_weightingFactors = other.m_weightingFactors;
    m_associatedJoints = other.m_associatedJoints;
  }
  return *this;
}

OxDamperProperties::~OxDamperProperties() = default;

bool OxDamperProperties::operator==(OxDamperProperties const& other) const {
  return OxXmlCompoundType::operator==(other) && m_damperConstant.value() == other.m_damperConstant.value() &&
         m_weightingFactors == other.m_weightingFactors && m_associatedJoints == other.m_associatedJoints;
}

OxDamperProperties OxDamperProperties::testObject() {
  OxDamperProperties result;
  result.setDamperConstant(2.0);
  // One entry goes into each list, which keeps them the same length as torque() requires.
  result.m_weightingFactors.pushBack(OxXmlBasicType<double>(1.0));
  result.m_associatedJoints.pushBack(OxXmlBasicType<std::string>(std::string("testLabel1")));
  return result;
}

OxXmlObject* OxDamperProperties::clone() const { return new OxDamperProperties(*this); }

OxXmlObject* OxDamperProperties::newObject() const { return new OxDamperProperties(); }

// An object of a derived class does not match, even with equal members, because the dynamic types
// must be the same. Null gives false.
bool OxDamperProperties::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDamperProperties const*>(other);
}

bool OxDamperProperties::selfTest() const {
  std::string buffer;
  OxDamperProperties const sample = testObject();
  OxDamperProperties copy;
  // The steps stop at the first failure. The default copy starts with constant 0 and empty lists,
  // so a read that filled in nothing could not pass as equal to the sample.
  return sample.writeToBuffer(buffer, OxManip::OxDamperPropertiesToken) && copy.readFromBuffer(buffer) &&
         copy == sample;
}

bool OxDamperProperties::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxDamperProperties::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxDamperProperties::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxDamperProperties::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxDamperProperties));
  registerComponent(OxManip::OxDamperConstantToken, &m_damperConstant);
  registerComponent(OxManip::OxWeightingFactorsToken, &m_weightingFactors);
  registerComponent(OxManip::OxAssociatedJointsToken, &m_associatedJoints);
}

double OxDamperProperties::torque(OxIndividualManipulator const& manipulator,
                                  OxVelocityState const& state) const {
  unsigned int const n = m_associatedJoints.size();
  // One index runs through both lists below, so unequal lengths are turned away before the loop.
  // Two empty lists pass and give a zero sum without a message.
  if (n != m_weightingFactors.size()) {
    Ox::Print::instance().write(4, "OxDamperProperties::torque:: damper data size mismatch.\n");
    return 0.0;
  }
  double sum = 0.0;
  auto const& qd = state.jointVelocities();
  for (unsigned int i = 0; i < n; ++i) {
    std::string const& label = m_associatedJoints[i].value();
    OxManipulatorLink const* link = manipulator.linkByIdentifier(label);
    // The base has no joint rate of its own: its label drops the term too.
    if (!link || link->linkIndex() >= qd.size()) {
      Ox::Print::instance().write(4, "OxDamperProperties::torque()->bad label, %s\n", label.c_str());
      // Only this term is lost; the remaining terms still count towards the torque.
      continue;
    }
    // A label listed twice contributes twice, each time with its own weight.
    sum += m_weightingFactors[i].value() * qd[link->linkIndex()].value();
  }
  // With constant 2, weights 1 and 0.5 and rates 3 and 4, the sum is 1 x 3 + 0.5 x 4 = 5 and the
  // result 10. No sign is turned here: for a positive constant the result has the sign of the
  // weighted sum.
  return m_damperConstant.value() * sum;
}
