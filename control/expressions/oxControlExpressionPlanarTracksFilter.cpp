/*
 * Takes the sideways motion of a tracked base out of commanded rates. value() evaluates the
 * operand tree, copies its column into the result and, inside a control expression container, lets
 * filterBaseRates() correct the last six rows there. The correction moves the base velocity to the
 * filter frame, clears one component and moves it back. The operand tree must refer to the same
 * container as this element, so construction, assignment, a new owner and the setters of the tree
 * all point it again.
 */
#include "control/expressions/oxControlExpressionPlanarTracksFilter.h"

#include <typeinfo>

#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxVelocityControlActiveStates.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

// Even without an owner the call is needed: it makes the operand tree its own top container
// through pointTree().
OxControlExpressionPlanarTracksFilter::OxControlExpressionPlanarTracksFilter() { setContainer(nullptr); }

OxControlExpressionPlanarTracksFilter::OxControlExpressionPlanarTracksFilter(
    OxControlExpressionContainer const* container)
    : OxExpressionElement(container) {
  setContainer(container);
}

OxControlExpressionPlanarTracksFilter::OxControlExpressionPlanarTracksFilter(
    OxControlExpressionPlanarTracksFilter const& other)
    : OxExpressionElement(other),
      m_angularRateFactor(other.m_angularRateFactor),
      m_unfilteredRates(other.m_unfilteredRates),
      m_baseFilterFrameInPrimary(other.m_baseFilterFrameInPrimary) {
  // The tree was copied from the other element, so it has to be pointed at the container this
  // element has.
  setContainer(container());
}

OxControlExpressionPlanarTracksFilter& OxControlExpressionPlanarTracksFilter::operator=(
    OxControlExpressionPlanarTracksFilter const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_angularRateFactor = other.m_angularRateFactor;
    m_unfilteredRates = other.m_unfilteredRates;
    m_baseFilterFrameInPrimary = other.m_baseFilterFrameInPrimary;
    // This comes after the base assignment and the tree copy, because container() must be settled
    // and the copied tree must be the one that is pointed.
    setContainer(container());
  }
  return *this;
}

OxControlExpressionPlanarTracksFilter::~OxControlExpressionPlanarTracksFilter() = default;

bool OxControlExpressionPlanarTracksFilter::operator==(OxControlExpressionPlanarTracksFilter const& other) const {
  return OxExpressionElement::operator==(other) && m_angularRateFactor == other.m_angularRateFactor &&
         m_unfilteredRates == other.m_unfilteredRates &&
         m_baseFilterFrameInPrimary == other.m_baseFilterFrameInPrimary;
}

OxToken const& OxControlExpressionPlanarTracksFilter::classToken() { return OxControl::OxPlanarTracksFilterToken; }

bool OxControlExpressionPlanarTracksFilter::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionPlanarTracksFilter const*>(other);
}

bool OxControlExpressionPlanarTracksFilter::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxControlExpressionPlanarTracksFilter.xml", classToken());
}

OxControlExpressionPlanarTracksFilter OxControlExpressionPlanarTracksFilter::testObject() {
  OxControlExpressionPlanarTracksFilter filter;
  filter.setUnfilteredRatesElement(OxExpressionGeneralColumn::testObject());
  return filter;
}

void OxControlExpressionPlanarTracksFilter::registerComponents() {
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxAngularRateFactorToken, &m_angularRateFactor);
  registerComponent(OxControl::OxUnfilteredRatesToken, &m_unfilteredRates);
  registerComponent(OxControl::OxBaseFilterFrameInPrimaryToken, &m_baseFilterFrameInPrimary);
}

void OxControlExpressionPlanarTracksFilter::setContainer(OxXmlBaseVariableCompoundType const* owner) {
  OxExpressionElement::setContainer(owner);
  pointTree(m_unfilteredRates);
}

// A tree with an owner resolves its context, such as the system and the manipulator index, through
// that owner. Without one the tree becomes the top container for its own elements, so they do not
// keep a container from an earlier place.
void OxControlExpressionPlanarTracksFilter::pointTree(OxControlExpressionContainer& tree) const {
  if (container() != nullptr)
    tree.setContainer(container());
  else
    tree.setTopElementContainerToThis();
}

void OxControlExpressionPlanarTracksFilter::setUnfilteredRatesContainer(
    OxControlExpressionContainer const& container) {
  // The assignment replaces the whole tree, so it is pointed again afterwards.
  m_unfilteredRates = container;
  pointTree(m_unfilteredRates);
}

void OxControlExpressionPlanarTracksFilter::setUnfilteredRatesElement(OxExpressionElement const& element) {
  m_unfilteredRates.setTopElement(element);
  pointTree(m_unfilteredRates);
}

void OxControlExpressionPlanarTracksFilter::assignParametersFromManip(OxIndividualManipulator const&) {
  setAngularRateFactor(1.0);
  setBaseFilterFrameInPrimary(OxCoordinateSystemTransformation::identity());
}

OxVelocityControlData const& OxControlExpressionPlanarTracksFilter::value() const {
  OxVelocityControlData const& rates = m_unfilteredRates.value();
  OxVelocityControlData& out = result();
  // The filter works on a copy, so the operand tree's own result keeps the unfiltered rates.
  out = rates;
  if (auto const* context = dynamic_cast<OxControlExpressionContainer const*>(container()))
    filterBaseRates(*context, out);
  return out;
}

void OxControlExpressionPlanarTracksFilter::filterBaseRates(OxControlExpressionContainer const& context,
                                                            OxReArray& rates) const {
  OxVelocityControlSystem const* system = context.velocityControlSystem();
  if (system == nullptr || system->statedSystem() == nullptr) return;
  OxManipulatorActiveState* state = OxVelocityControlActiveStates::activeState(system, context.index());
  auto const& manipulators = system->statedSystem()->system().manipulators();
  // The index is checked against the manipulators before it is used below.
  if (state == nullptr || context.index() >= manipulators.size()) return;
  OxIndividualManipulator const& manipulator = manipulators[context.index()];
  // The base rates are addressed from the end of the column, so at least six rows must exist for r
  // - 6 not to wrap around in unsigned arithmetic.
  if (manipulator.isFixedBase() || rates.rows() < 6) return;
  OxManipulatorActivePositionState& position = state->activePositionState();
  OxCoordinateSystemTransformation const T =
      manipulator.primaryFrameInSystem(position) * m_baseFilterFrameInPrimary;
  OxVector const base = manipulator.dhFrameInSystem(position).translation();
  unsigned int const r = rates.rows();
  // A row without an entry counts as zero velocity.
  auto rate = [&rates](unsigned int i) { return rates[i].empty() ? 0.0 : rates[i][0]; };
  OxGeneralMotion motion(OxVector(rate(r - 6), rate(r - 5), rate(r - 4)),
                         OxVector(rate(r - 3), rate(r - 2), rate(r - 1)));
  // The base rates refer to the base frame's origin; the blocked direction
  // belongs to the filter frame's origin, at p from it.
  OxVector const p = T.translation() - base;
  // Worked case with the filter axes along the system axes: linear (2, 0.5, 0), angular (0, 0, 1)
  // and p = (1, 0, 0). At the filter origin the linear part is (2, 0.5, 0) + angular x p = (2,
  // 1.5, 0); clearing y gives (2, 0, 0), and back at the base origin it is (2, -1, 0). The turn
  // rate is kept, and the base origin swings around the filter origin.
  motion.transformBy(-p);
  motion.transformBy(T.orientation().inverse());
  // This is the sideways component only because the motion is now expressed in the filter frame's
  // axes at its origin.
  motion.linear().y = 0.0;
  // The two changes of frame are undone in reverse order, rotation first, because p is given in
  // system axes.
  motion.transformBy(T.orientation());
  motion.transformBy(p);
  double const values[6] = {motion.linear().x,  motion.linear().y,  motion.linear().z,
                            motion.angular().x, motion.angular().y, motion.angular().z};
  // Rows that came without an entry stay without one; the joint rows before r - 6 are not touched.
  for (unsigned int i = 0; i < 6; ++i)
    if (!rates[r - 6 + i].empty()) rates[r - 6 + i][0] = values[i];
}
