/*
 * Copies, compares, stores and blends the joint rates and the base velocity of one manipulator.
 * XML goes through the registered components, while the binary form bypasses them and moves a
 * plain record through the OxStateDetail helpers; the self test runs both. Reading a record and
 * blending two states check their input first and touch the members only after that, so a refusal
 * leaves the state as it was.
 */
#include "manipulator/state/oxVelocityState.h"

#include <istream>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxStateDetail.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxVelocityState& OxVelocityState::operator=(OxVelocityState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    OxStateDetail::copyJoints(m_jointVelocities, other.m_jointVelocities);
    m_generalVelocity = other.m_generalVelocity;
  }
  return *this;
}

OxXmlObject* OxVelocityState::clone() const { return new OxVelocityState(*this); }

OxXmlObject* OxVelocityState::newObject() const { return new OxVelocityState(); }

bool OxVelocityState::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxVelocityState const*>(other);
}

bool OxVelocityState::operator==(OxVelocityState const& other) const {
  // The cheap tests that tell a moving manipulator's states apart come first:
  // the linear parts, as the motion compares them, then the joints, before
  // the call into the base's comparison. Every part is a plain test, so the
  // order leaves the answer as it was.
  return m_generalVelocity.linear() == other.m_generalVelocity.linear() &&
         OxStateDetail::sameJoints(m_jointVelocities, other.m_jointVelocities) &&
         OxXmlCompoundType::operator==(other) && m_generalVelocity == other.m_generalVelocity;
}

OxVelocityState OxVelocityState::testObject() {
  OxVelocityState state;
  // The six base components are all different, so a round trip that mixed up axes or swapped the
  // linear and angular parts would change the object.
  state.setGeneralVelocity(OxGeneralMotion(OxVector(1, 2, 3), OxVector(-3, -2, -1)));
  for (double qd : {1.0, 2.0, -3.0, 0.0}) state.m_jointVelocities.pushBack(OxXmlBasicType<double>(qd));
  return state;
}

bool OxVelocityState::selfTest() const {
  OxVelocityState const sample = testObject();
  bool ok = OxXml::roundTripSelfTest(sample, "OxVelocityState.xml", OxManip::OxVelocityStateToken);
  OxVelocityState back;
  // The binary trip stands left of && and so runs even when the XML trip has failed.
  return OxXml::binaryRoundTripSelfTest(sample, back) && ok;
}

bool OxVelocityState::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxVelocityState::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxVelocityState));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxJointVelocitiesToken, &m_jointVelocities);
  registerComponent(OxManip::OxGeneralVelocityToken, &m_generalVelocity);
}

bool OxVelocityState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxVelocityState::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

bool OxVelocityState::setJointVelocities(OxReArray const& array) {
  return OxStateDetail::setFromFirstColumn(m_jointVelocities, array, "OxVelocityState::setJointVelocities()");
}

bool OxVelocityState::approxEq(OxVelocityState const& other, double tol) const {
  // Unlike operator==, this leaves the base class part out of the comparison.
  return m_generalVelocity.approxEq(other.m_generalVelocity, tol) &&
         OxStateDetail::jointsApproxEq(m_jointVelocities, other.m_jointVelocities, tol);
}

bool OxVelocityState::writeBin(std::ostream& out) const {
  OxStateDetail::putVelocityRecord(out, m_generalVelocity, m_jointVelocities);
  // A stream's error state sticks, so one look after the whole record catches a failure in any of
  // its parts.
  return out.good();
}

bool OxVelocityState::readBin(std::istream& in) {
  OxStateDetail::Input input(in);
  // The record is decoded into locals: one that breaks off after the base velocity must not leave
  // a new velocity beside old joint rates.
  OxGeneralMotion v;
  std::vector<double> joints;
  OxStateDetail::RecordError const error = OxStateDetail::getVelocityRecord(input, v, joints);
  if (error != OxStateDetail::NoError) {
    OxStateDetail::reportRecordError(error, "OxVelocityState::readBin()", nullptr, 0);
    return false;
  }
  m_generalVelocity = v;
  OxStateDetail::assignJoints(m_jointVelocities, joints);
  return true;
}

bool OxVelocityState::linearInterpolation(OxVelocityState const& a, OxVelocityState const& b,
                                          double const& s) {
  unsigned int const n = a.m_jointVelocities.size();
  // Tested before the resize and the first write, so a mismatch changes nothing even when this
  // object is a or b.
  if (n != b.m_jointVelocities.size()) {
    Ox::Print::instance().write(
        4, "OxVelocityState::linearInterpolation velocityState1.jointVelocities() size mismatch.");
    return false;
  }
  // Rate i depends on a_i and b_i only, so the blend may run in place.
  if (m_jointVelocities.size() != n) m_jointVelocities.resize(n);
  // Rates 1 and 3 with s = 0.25 give 0.75 + 0.75 = 1.5; s = 1.5 extrapolates to -0.5 + 4.5 = 4.
  for (unsigned int i = 0; i < n; ++i)
    m_jointVelocities[i].value() =
        (1.0 - s) * a.m_jointVelocities[i].value() + s * b.m_jointVelocities[i].value();
  // The whole sum is formed before the assignment, so it also holds when this object is a or b.
  m_generalVelocity = a.m_generalVelocity * (1.0 - s) + b.m_generalVelocity * s;
  return true;
}
