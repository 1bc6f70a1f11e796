/*
 * Describes where one manipulator is: the placement of its base and one value per joint. States
 * can be compared exactly or within a tolerance, stored as XML through the compound base class or
 * as a binary record through the shared record helpers, and blended between two others. Binary
 * reading fills local values first and touches the members after the whole record was accepted.
 */
#include "manipulator/state/oxPositionState.h"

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

OxPositionState& OxPositionState::operator=(OxPositionState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    OxStateDetail::copyJoints(m_jointPositions, other.m_jointPositions);
    m_coordSysXForm = other.m_coordSysXForm;
  }
  return *this;
}

OxXmlObject* OxPositionState::clone() const { return new OxPositionState(*this); }

OxXmlObject* OxPositionState::newObject() const { return new OxPositionState(); }

bool OxPositionState::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPositionState const*>(other);
}

bool OxPositionState::operator==(OxPositionState const& other) const {
  // The cheap tests that tell a moving manipulator's states apart come first:
  // the translations, as the placement compares them, then the joints, before
  // the call into the base's comparison. Every part is a plain test, so the
  // order leaves the answer as it was.
  return m_coordSysXForm.translation() == other.m_coordSysXForm.translation() &&
         OxStateDetail::sameJoints(m_jointPositions, other.m_jointPositions) &&
         OxXmlCompoundType::operator==(other) && m_coordSysXForm == other.m_coordSysXForm;
}

OxPositionState OxPositionState::testObject() {
  OxPositionState state;
  state.setCoordSysXForm(OxCoordinateSystemTransformation::testObject());
  for (double q : {1.0, 2.0, -3.0, 0.0}) state.m_jointPositions.pushBack(OxXmlBasicType<double>(q));
  return state;
}

bool OxPositionState::selfTest() const {
  OxPositionState const sample = testObject();
  bool ok = OxXml::roundTripSelfTest(sample, "OxPositionState.xml", OxManip::OxPositionStateToken);
  OxPositionState back;
  // The binary trip stands to the left of the && so that it runs even when the XML trip has
  // failed.
  return OxXml::binaryRoundTripSelfTest(sample, back) && ok;
}

bool OxPositionState::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxPositionState::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxPositionState));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxJointPositionsToken, &m_jointPositions);
  // Both members are handed over by address under their tokens; a member added to the class needs
  // its own entry here to take part in XML, and its own handling in the binary record.
  registerComponent(OxManip::OxCoordinateSystemTransformToken, &m_coordSysXForm);
}

bool OxPositionState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxPositionState::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

bool OxPositionState::approxEq(OxPositionState const& other, double tol) const {
  // One tolerance serves both the placement and the joint values, although their units may differ,
  // so it has to suit the stricter of the two.
  return m_coordSysXForm.approxEq(other.m_coordSysXForm, tol) &&
         OxStateDetail::jointsApproxEq(m_jointPositions, other.m_jointPositions, tol);
}

bool OxPositionState::writeBin(std::ostream& out) const {
  // A record takes 60 + 8k bytes for k joints, so the four-joint test object takes 92.
  OxStateDetail::putPositionRecord(out, m_coordSysXForm, m_jointPositions);
  // This also gives false when the stream had already failed before the call.
  return out.good();
}

bool OxPositionState::readBin(std::istream& in) {
  OxStateDetail::Input input(in);
  // Decoding goes into locals, so a record that breaks off halfway leaves the old placement and
  // joints untouched; the members are assigned below, once no error is left.
  OxCoordinateSystemTransformation x;
  std::vector<double> joints;
  OxStateDetail::RecordError const error = OxStateDetail::getPositionRecord(input, x, joints);
  if (error != OxStateDetail::NoError) {
    OxStateDetail::reportRecordError(error, "OxPositionState::readBin()", nullptr, 0);
    return false;
  }
  m_coordSysXForm = x;
  OxStateDetail::assignJoints(m_jointPositions, joints);
  return true;
}

bool OxPositionState::linearInterpolation(OxPositionState const& a, OxPositionState const& b,
                                          double const& s) {
  // Both sizes are taken before the resize below, which would change one of them when this object
  // is a or b.
  unsigned int const na = a.m_jointPositions.size();
  unsigned int const nb = b.m_jointPositions.size();
  bool result = true;
  unsigned int n = na;
  if (na != nb) {
    Ox::Print::instance().write(
        4, "OxPositionState::linearInterpolation(): the two joint-position sizes (%d and %d) do not match",
        static_cast<int>(na), static_cast<int>(nb));
    result = false;
    // The blend goes on over the joints both states have: sizes 4 and 3 give three blended joints,
    // a blended placement and a false result. A caller who ignores the result therefore loses the
    // surplus joints without further notice.
    n = na < nb ? na : nb;
  }
  // Joint i depends on a_i and b_i only, so the blend may run in place when
  // this object is a or b.
  if (m_jointPositions.size() != n) m_jointPositions.resize(n);
  for (unsigned int i = 0; i < n; ++i) {
    // With a_i = 2, b_i = 6 and s = 0.25 this gives 1.5 + 1.5 = 3. The factor is not clamped: s =
    // 1.5 gives -1 + 9 = 8, beyond b.
    double const fromA = (1.0 - s) * a.m_jointPositions[i].value();
    double const fromB = s * b.m_jointPositions[i].value();
    m_jointPositions[i].value() = fromA + fromB;
  }
  m_coordSysXForm.interpolation(a.m_coordSysXForm, b.m_coordSysXForm, s);
  // The result tells of the joint counts alone; the placement blend does not affect it.
  return result;
}
