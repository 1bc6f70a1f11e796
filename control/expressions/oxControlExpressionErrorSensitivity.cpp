/*
 * Evaluates how sensitive the end-effectors are to one joint, as a gradient taken by m_tool over
 * m_measure. value() first settles whether there is a context, an active state and an indexed
 * manipulator, then turns the link name into a joint number, loads the measure and runs the tool.
 * Failures after the context check are reported and still give a column of the expected length.
 * The measure, the tool and the plain weight list are rewritten by each full evaluation and carry
 * nothing a copy needs.
 */
#include "control/expressions/oxControlExpressionErrorSensitivity.h"

#include <typeinfo>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxMeasureGradientDetail.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

char const* const where = "OxControlExpressionErrorSensitivity::value()";

/// The manipulator at the context's index in its stated system; null, with
/// a warning, when there is none.
OxIndividualManipulator const* indexedManipulator(OxControlExpressionContainer const& context) {
  // Tested first because the manipulator list is reached through the system.
  if (context.system() == nullptr) {
    Ox::Print::instance().write(4, "%s: no stated system to find the focus link in.\n", where);
    return nullptr;
  }
  auto const& manipulators = context.system()->system().manipulators();
  // Also catches an empty list, where even index 0 is not below the size 0. The pointer returned
  // below is borrowed from the system and must not be deleted.
  if (context.index() >= manipulators.size()) {
    Ox::Print::instance().write(4, "%s: manipulator index %u is outside the %u manipulators.\n", where,
                                context.index(), static_cast<unsigned int>(manipulators.size()));
    return nullptr;
  }
  return &manipulators[context.index()];
}

}  // namespace

OxControlExpressionErrorSensitivity::OxControlExpressionErrorSensitivity(
    OxControlExpressionErrorSensitivity const& other)
    : OxExpressionElement(other),
      m_linkIdentifier(other.m_linkIdentifier),
      m_endEffectorWeights(other.m_endEffectorWeights) {}

OxControlExpressionErrorSensitivity& OxControlExpressionErrorSensitivity::operator=(
    OxControlExpressionErrorSensitivity const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_linkIdentifier = other.m_linkIdentifier;
    m_endEffectorWeights = other.m_endEffectorWeights;
  }
  return *this;
}

bool OxControlExpressionErrorSensitivity::operator==(OxControlExpressionErrorSensitivity const& other) const {
  // m_weightValues takes no part, since it is only a copy of the weights made during evaluation.
  return OxExpressionElement::operator==(other) && m_linkIdentifier == other.m_linkIdentifier &&
         m_endEffectorWeights == other.m_endEffectorWeights;
}

OxToken const& OxControlExpressionErrorSensitivity::classToken() {
  return OxControl::OxErrorSensitivityToken;
}

bool OxControlExpressionErrorSensitivity::equality(OxXmlObject const* other) const {
  // The exact type is checked before the cast, so an object of a derived class compares unequal
  // even if its shared members match.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionErrorSensitivity const*>(other);
}

bool OxControlExpressionErrorSensitivity::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionErrorSensitivity.xml", classToken());
}

void OxControlExpressionErrorSensitivity::registerComponents() {
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxLinkIdentifierToken, &m_linkIdentifier);
  registerComponent(OxControl::OxEndEffectorWeightsToken, &m_endEffectorWeights);
}

OxVelocityControlData const& OxControlExpressionErrorSensitivity::value() const {
  OxControlExpressionContainer const* context = OxMeasureGradient::contextOf(*this);
  if (context == nullptr) return result();
  OxManipulatorActiveState* state = OxMeasureGradient::activeStateOf(*context, where);
  // The lookup is skipped without a state, so that case does not add a second warning about the
  // index.
  OxIndividualManipulator const* indexed = state != nullptr ? indexedManipulator(*context) : nullptr;
  if (indexed == nullptr) {
    OxMeasureGradient::zeroColumn(result(), OxMeasureGradient::dofOf(*context, true));
    return result();
  }
  // A base link (index -2) goes to the measure as it is: the measure reports
  // that it has no joint column.
  unsigned int focus = 0;
  // The name is looked up in the indexed manipulator, while the measure and the tool work on
  // individualManipulator(); the number is meaningful only if both number their links alike. With
  // a 32-bit unsigned int, the base link's -2 becomes 4294967294, beyond any real joint. An
  // unknown name does not stop the evaluation.
  if (OxManipulatorLink const* link = indexed->linkByIdentifier(m_linkIdentifier.value()))
    focus = static_cast<unsigned int>(link->linkIndex());
  else
    Ox::Print::instance().write(4, "OxControlExpressionErrorSensitivity::value(): bad link identifier: %s.\n",
                                m_linkIdentifier.value().c_str());
  m_measure.setManipulator(context->individualManipulator());
  m_measure.setEndEffectorSet(context->endEffectorSet());
  // The weights are converted anew each time because neither the setter nor reading the document
  // refreshes this list. It is a member rather than a local because the measure is given its
  // address.
  OxMeasureGradient::copyValues(m_endEffectorWeights, m_weightValues);
  m_measure.setEndEffectorWeights(&m_weightValues);
  m_measure.setFocusJoint(focus);
  m_tool.setManipulator(context->individualManipulator());
  m_tool.setFunction(&m_measure);
  m_tool.calculateGradient(*state, result());
  return result();
}
