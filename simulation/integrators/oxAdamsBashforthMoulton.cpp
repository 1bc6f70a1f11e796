/*
 * Integrates with the Adams-Bashforth and Adams-Moulton multi-step formulas, for value vectors,
 * for position and velocity vectors, and for a placement with its motion. A step checks type and
 * sizes in beginStep(), turns the ring of history slots, stores the new derivative and writes the
 * result into slot m_ring[0]. Rates are advanced first by Bashforth, then positions by Moulton
 * from the new rates. Once started, a step continues from the stored history and not from the
 * caller's state, so a state changed from outside must come in through the setCurrent functions or
 * follow a reset().
 */
#include "simulation/integrators/oxAdamsBashforthMoulton.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "simulation/oxSimTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// Sets the order only. The history slots and the ring get their sizes in reset(), which
// beginStep() calls when they do not fit the order.
OxAdamsBashforthMoulton::OxAdamsBashforthMoulton() { m_integrationOrder.setValue(m_theMaxIntegrationOrder); }

OxAdamsBashforthMoulton& OxAdamsBashforthMoulton::operator=(OxAdamsBashforthMoulton const& other) {
  if (this != &other) {
    OxBaseIntegrator::operator=(other);
    m_positions = other.m_positions;
    m_velocities = other.m_velocities;
    m_accelerations = other.m_accelerations;
    m_transformations = other.m_transformations;
    m_velocityMotions = other.m_velocityMotions;
    m_accelerationMotions = other.m_accelerationMotions;
    // The ring gives the slots their age, so it and m_activeOrder must be copied together with the
    // histories for the copy to continue the run.
    m_ring = other.m_ring;
    m_activeOrder = other.m_activeOrder;
  }
  return *this;
}

OxToken const& OxAdamsBashforthMoulton::classToken() { return OxSim::OxAdamsBashforthMoultonToken; }

void OxAdamsBashforthMoulton::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxAdamsBashforthMoulton));
  OxBaseIntegrator::registerComponents();
}

void OxAdamsBashforthMoulton::reset() {
  unsigned int order = m_integrationOrder.value();
  // Orders 2 and 3 stay as they are; 4 and above become the maximum, 0 and 1 the minimum. The
  // limited value is stored back, so later steps see it.
  if (order > 3) order = m_theMaxIntegrationOrder;
  if (order < 2) order = m_theMinIntegrationOrder;
  m_integrationOrder.setValue(order);
  // Resizing keeps old slot contents. The zero here keeps them out of the sums, because a step
  // reads only as many past slots as have been written since the reset.
  m_activeOrder = 0;
  // One slot per past derivative the formula reads, plus one for the result: order 4 needs five.
  std::size_t const slots = order + 1;
  unsigned int const type = m_integrationType.value();
  // Both vector types size the same three histories, though the first-derivative step uses
  // m_positions only for its size check. The histories of the other kind are emptied, so that
  // after a switch of kind beginStep() finds them too short and resets.
  if (type == FIRST_DERIVATIVES_ONLY || type == FIRST_AND_SECOND_DERIVATIVES) {
    m_positions.resize(slots);
    m_velocities.resize(slots);
    m_accelerations.resize(slots);
    m_transformations.resize(0);
    m_velocityMotions.resize(0);
    m_accelerationMotions.resize(0);
  } else if (type == GENERAL_MOTION) {
    m_transformations.resize(slots);
    m_velocityMotions.resize(slots);
    m_accelerationMotions.resize(slots);
    m_positions.resize(0);
    m_velocities.resize(0);
    m_accelerations.resize(0);
  }
  m_ring.resize(slots);
  for (unsigned int i = 0; i < slots; ++i) m_ring[i] = i;
}

void OxAdamsBashforthMoulton::setIntegrationOrder(unsigned int order) {
  // Changing the order restarts the integration: the ring length depends on it, and the next steps
  // build up from order 1 again.
  m_integrationOrder.setValue(order);
  reset();
}

// The steps read the settings from the members, not through the virtual
// getters: no class derives from this integrator to answer them otherwise,
// and every step asks for them several times.
// Inline: every step starts here, and a step without entries does little
// else.
inline bool OxAdamsBashforthMoulton::beginStep(unsigned int type, std::size_t historySize) {
  if (m_integrationType.value() != type) return refuseType(type);
  // Counted in size_t: a document's order reaches here unclamped, and the
  // largest one plus one would wrap to an empty history that passes.
  std::size_t const slots = std::size_t(m_integrationOrder.value()) + 1;
  // Catches a ring or history that does not fit the order or the type. The reset also limits an
  // order that is out of range.
  if (historySize < slots || m_ring.size() != slots) reset();
  return true;
}

bool OxAdamsBashforthMoulton::refuseType(unsigned int type) {
  Ox::Print::instance().write(4, "OxAdamsBashforthMoulton::integrateOneStep - the integration type must be %s\n",
                              typeName(type));
  return false;
}

void OxAdamsBashforthMoulton::rotateRing() {
  unsigned int const order = m_integrationOrder.value();
  // Every entry moves down by one and 0 wraps to order. With order 4, 0 1 2 3 4 becomes 4 0 1 2 3:
  // the slot that was current is now m_ring[1], and the oldest slot becomes m_ring[0], free for
  // the new result.
  for (unsigned int& e : m_ring) e = e == 0 ? order : e - 1;
}

void OxAdamsBashforthMoulton::copyInto(Values& slot, RealVector const& v) {
  slot.resize(v.size());
  for (unsigned int j = 0; j < v.size(); ++j) slot[j] = v[j].value();
}

void OxAdamsBashforthMoulton::fill(std::vector<Values>& history, RealVector const& v) {
  // Fills each slot whatever its age, so the ring need not be consulted.
  for (Values& slot : history) copyInto(slot, v);
}

// The smallest size among the k newest past slots, which bounds the index j in the sums. Needs k
// of at least 1 and a ring longer than k.
std::size_t OxAdamsBashforthMoulton::newestSize(std::vector<Values> const& history, unsigned int k) const {
  std::size_t size = history[m_ring[1]].size();
  for (unsigned int i = 2; i <= k; ++i) size = std::min(size, history[m_ring[i]].size());
  return size;
}

// The explicit increment over one step: it reads only past slots, from m_ring[1] on. The weights
// of each case add up to 1, so a constant derivative f gives h * f at every k. Example for k = 2:
// h = 0.1 with 3 newest and 1 before it gives 0.1 * (4.5 - 0.5) = 0.4.
double OxAdamsBashforthMoulton::bashforth(std::vector<Values> const& f, unsigned int k, std::size_t j,
                                          double h) const {
  std::vector<unsigned int> const& r = m_ring;
  switch (k) {
    case 1:
      return h * f[r[1]][j];
    case 2:
      return h * (1.5 * f[r[1]][j] - 0.5 * f[r[2]][j]);
    case 3:
      return (h / 12.0) * (23.0 * f[r[1]][j] - 16.0 * f[r[2]][j] + 5.0 * f[r[3]][j]);
    // Reads m_ring[4], so k = 4 needs a ring of five slots.
    default:
      return (h / 24.0) * (55.0 * f[r[1]][j] - 59.0 * f[r[2]][j] + 37.0 * f[r[3]][j] - 9.0 * f[r[4]][j]);
  }
}

// The implicit counterpart: it also reads m_ring[0], so the new rate must be in that slot before
// the call. Example for k = 3: h = 0.12 and rates 3 (new), 2 and 1 give 0.01 * (15 + 16 - 1) =
// 0.3.
double OxAdamsBashforthMoulton::moulton(std::vector<Values> const& g, unsigned int k, std::size_t j,
                                        double h) const {
  std::vector<unsigned int> const& r = m_ring;
  switch (k) {
    case 1:
      return h * g[r[0]][j];
    case 2:
      return h * (0.5 * g[r[1]][j] + 0.5 * g[r[0]][j]);
    case 3:
      return (h / 12.0) * (5.0 * g[r[0]][j] + 8.0 * g[r[1]][j] - g[r[2]][j]);
    default:
      return (h / 24.0) * (9.0 * g[r[0]][j] + 19.0 * g[r[1]][j] - 5.0 * g[r[2]][j] + g[r[3]][j]);
  }
}

bool OxAdamsBashforthMoulton::integrateOneStep(RealVector& position, RealVector& velocity,
                                               RealVector const& acceleration, MaskVector const* mask) {
  if (!beginStep(FIRST_AND_SECOND_DERIVATIVES, m_positions.size())) return false;
  // Qualified sizes: no class derives from the vector type, and a body
  // without joints asks here at every step.
  if (position.RealVector::size() == 0 && velocity.RealVector::size() == 0 &&
      acceleration.RealVector::size() == 0 && m_positions[0].empty() && m_velocities[0].empty()) {
    // Nothing to integrate (a manipulator without joints): the history
    // advances all the same, as the general step would leave it.
    if (m_activeOrder == 0) {
      m_positions[m_ring[0]].clear();
      m_velocities[m_ring[0]].clear();
      m_activeOrder = 1;
    }
    rotateRing();
    m_accelerations[m_ring[1]].clear();
    if (m_activeOrder < m_integrationOrder.value()) ++m_activeOrder;
    return true;
  }
  integrateEntries(position, velocity, acceleration, mask);
  return true;
}

void OxAdamsBashforthMoulton::integrateEntries(RealVector& position, RealVector& velocity,
                                               RealVector const& acceleration, MaskVector const* mask) {
  if (m_positions[0].size() != position.size() || m_velocities[0].size() != velocity.size()) {
    // A new dimension: the history looks as if the state had been constant.
    fill(m_positions, position);
    fill(m_velocities, velocity);
    fill(m_accelerations, acceleration);
  }
  // The first step after a reset takes the caller's state as its start. It goes into m_ring[0]
  // because the rotation below turns that slot into m_ring[1].
  if (m_activeOrder == 0) {
    copyInto(m_positions[m_ring[0]], position);
    copyInto(m_velocities[m_ring[0]], velocity);
    m_activeOrder = 1;
  }
  rotateRing();
  // The acceleration belongs to the start of the step, so it is stored next to the start state,
  // after the rotation.
  copyInto(m_accelerations[m_ring[1]], acceleration);
  // k is taken before the increase further down. With order 4 the steps after a reset use k = 1,
  // 2, 3, 4 and then stay at 4, so no slot is read before it has been written.
  unsigned int const k = m_activeOrder;
  double const h = m_timeStep.value();
  Values& x = m_positions[m_ring[0]];
  Values& v = m_velocities[m_ring[0]];
  Values const& xn = m_positions[m_ring[1]];
  Values const& vn = m_velocities[m_ring[1]];
  // The shortest vector involved limits the step. Entries beyond m, including those past the end
  // of a short mask, keep the caller's values.
  std::size_t m = std::min({std::size_t(position.size()), std::size_t(velocity.size()),
                            std::size_t(acceleration.size()), x.size(), v.size(),
                            newestSize(m_accelerations, k), newestSize(m_velocities, k),
                            newestSize(m_positions, 1)});
  if (mask) m = std::min(m, std::size_t(mask->size()));
  for (std::size_t j = 0; j < m; ++j) {
    // A masked-out entry is not integrated, but the caller's value still goes into the history, so
    // that later sums find current values if the entry is released.
    if (mask && !(*mask)[j].value()) {
      x[j] = position[j].value();
      v[j] = velocity[j].value();
      continue;
    }
    v[j] = vn[j] + bashforth(m_accelerations, k, j, h);
  }
  for (std::size_t j = 0; j < m; ++j) {
    if (mask && !(*mask)[j].value()) continue;
    // The Moulton sum includes the new velocity from the loop above. At k = 1 this is x = xn + h *
    // v with v already advanced.
    x[j] = xn[j] + moulton(m_velocities, k, j, h);
  }
  if (m_activeOrder < m_integrationOrder.value()) ++m_activeOrder;
  for (std::size_t j = 0; j < m; ++j) {
    position[j].value() = x[j];
    velocity[j].value() = v[j];
  }
}

// Here m_velocities holds the integrated values and m_accelerations their derivatives. Only the
// Bashforth formula is used, because the derivative at the end of the step is not known.
bool OxAdamsBashforthMoulton::integrateOneStep(RealVector& values, RealVector const& derivatives,
                                               MaskVector const* mask) {
  if (!beginStep(FIRST_DERIVATIVES_ONLY, m_positions.size())) return false;
  if (m_velocities[0].size() != values.size()) {
    fill(m_velocities, values);
    fill(m_accelerations, derivatives);
  }
  if (m_activeOrder == 0) {
    copyInto(m_velocities[m_ring[0]], values);
    m_activeOrder = 1;
  }
  rotateRing();
  copyInto(m_accelerations[m_ring[1]], derivatives);
  unsigned int const k = m_activeOrder;
  double const h = m_timeStep.value();
  Values& y = m_velocities[m_ring[0]];
  Values const& yn = m_velocities[m_ring[1]];
  std::size_t m = std::min({std::size_t(values.size()), std::size_t(derivatives.size()), y.size(), yn.size(),
                            newestSize(m_accelerations, k)});
  if (mask) m = std::min(m, std::size_t(mask->size()));
  for (std::size_t j = 0; j < m; ++j)
    y[j] = mask && !(*mask)[j].value() ? values[j].value() : yn[j] + bashforth(m_accelerations, k, j, h);
  if (m_activeOrder < m_integrationOrder.value()) ++m_activeOrder;
  for (std::size_t j = 0; j < m; ++j) values[j].value() = y[j];
  return true;
}

namespace {

using Motions = std::vector<OxGeneralMotion>;
using Ring = std::vector<unsigned int>;

// The two parts of a motion, as inline calls the sums below take in place.
struct LinearPart {
  OxVector const& operator()(OxGeneralMotion const& m) const { return m.linear(); }
};
struct AngularPart {
  OxVector const& operator()(OxGeneralMotion const& m) const { return m.angular(); }
};

// The motion sums part by part: the same operations on each component as
// on the whole motion, without a motion temporary for every term.
template <class Part>
OxVector bashforthPart(Motions const& f, Ring const& r, unsigned int k, double h, Part part) {
  // The weights repeat those of bashforth(); a change to one must be made in the other.
  switch (k) {
    case 1:
      return h * part(f[r[1]]);
    case 2:
      return h * (1.5 * part(f[r[1]]) - 0.5 * part(f[r[2]]));
    case 3:
      return (h / 12.0) * (23.0 * part(f[r[1]]) - 16.0 * part(f[r[2]]) + 5.0 * part(f[r[3]]));
    default:
      return (h / 24.0) *
             (55.0 * part(f[r[1]]) - 59.0 * part(f[r[2]]) + 37.0 * part(f[r[3]]) - 9.0 * part(f[r[4]]));
  }
}

// Unlike moulton(), this leaves out the factor h and returns a mean rate, since the orientation
// update takes the rate and the time step separately.
template <class Part>
OxVector moultonPart(Motions const& g, Ring const& r, unsigned int k, Part part) {
  switch (k) {
    case 1:
      return part(g[r[0]]);
    case 2:
      return 0.5 * part(g[r[1]]) + 0.5 * part(g[r[0]]);
    case 3:
      return (1.0 / 12.0) * (5.0 * part(g[r[0]]) + 8.0 * part(g[r[1]]) - part(g[r[2]]));
    default:
      return (1.0 / 24.0) *
             (9.0 * part(g[r[0]]) + 19.0 * part(g[r[1]]) - 5.0 * part(g[r[2]]) + part(g[r[3]]));
  }
}

}  // namespace

bool OxAdamsBashforthMoulton::integrateOneStep(OxOrientation const& rotation,
                                               OxCoordinateSystemTransformation& placement,
                                               OxGeneralMotion& velocity, OxGeneralMotion const& acceleration) {
  if (!beginStep(GENERAL_MOTION, m_transformations.size())) return false;
  // Placement and velocity are read only here, in the first step after a reset; later they are
  // pure outputs.
  if (m_activeOrder == 0) {
    m_transformations[m_ring[0]] = placement;
    m_velocityMotions[m_ring[0]] = velocity;
    m_activeOrder = 1;
  }
  rotateRing();
  m_accelerationMotions[m_ring[1]] = acceleration;
  unsigned int const k = m_activeOrder;
  double const h = m_timeStep.value();
  LinearPart const lin;
  AngularPart const ang;
  OxGeneralMotion& v = m_velocityMotions[m_ring[0]];
  OxGeneralMotion const& vn = m_velocityMotions[m_ring[1]];
  // v refers to the m_ring[0] slot, so both parts must be written before the Moulton sums below
  // read that slot.
  v.linear() = vn.linear() + bashforthPart(m_accelerationMotions, m_ring, k, h, lin);
  v.angular() = vn.angular() + bashforthPart(m_accelerationMotions, m_ring, k, h, ang);
  OxCoordinateSystemTransformation const& newest = m_transformations[m_ring[1]];
  // Worked on as copies, so the start placement in m_ring[1] stays in the history unchanged.
  OxVector translation = newest.translation();
  OxOrientation orientation = newest.orientation();
  OxVector const wLinear = moultonPart(m_velocityMotions, m_ring, k, lin);
  OxVector const wAngular = moultonPart(m_velocityMotions, m_ring, k, ang);
  OxVector linear;
  OxVector angular;
  // Turns both mean rates by rotation before they act on the placement. The stored velocities stay
  // unturned, and one rotation serves the whole step.
  rotation.transform(wLinear, linear, wAngular, angular);
  translation += linear * h;
  orientation.integrateReferenceFrameAngularVelocity(angular, h);
  OxCoordinateSystemTransformation& x = m_transformations[m_ring[0]];
  x.setTranslation(translation);
  x.setOrientation(orientation);
  if (m_activeOrder < m_integrationOrder.value()) ++m_activeOrder;
  placement = x;
  velocity = v;
  return true;
}

void OxAdamsBashforthMoulton::setCurrentPosition(RealVector const& p) {
  // m_ring[0] holds the result of the last step and becomes the start of the next one. Without a
  // ring or with a different size the call does nothing, and no message is given. Before the first
  // step after a reset it has no lasting effect, because that step stores its own arguments.
  if (m_ring.empty() || m_ring[0] >= m_positions.size()) return;
  Values& slot = m_positions[m_ring[0]];
  if (slot.size() == p.size()) copyInto(slot, p);
}

// Also the way to correct the values of a first-derivative integration, which are kept in
// m_velocities. Older velocities stay and still enter the next Moulton sums.
void OxAdamsBashforthMoulton::setCurrentVelocity(RealVector const& v) {
  if (m_ring.empty() || m_ring[0] >= m_velocities.size()) return;
  Values& slot = m_velocities[m_ring[0]];
  if (slot.size() == v.size()) copyInto(slot, v);
}

void OxAdamsBashforthMoulton::setCurrentTransformation(OxCoordinateSystemTransformation const& placement) {
  if (!m_ring.empty() && m_ring[0] < m_transformations.size()) m_transformations[m_ring[0]] = placement;
}

void OxAdamsBashforthMoulton::setCurrentVelocityMotion(OxGeneralMotion const& velocity) {
  if (!m_ring.empty() && m_ring[0] < m_velocityMotions.size()) m_velocityMotions[m_ring[0]] = velocity;
}

// Compares the stored slots and the ring as they lie, so two integrators with the same settings
// but a different number of steps behind them are normally unequal.
bool OxAdamsBashforthMoulton::operator==(OxAdamsBashforthMoulton const& other) const {
  return OxBaseIntegrator::operator==(other) && m_positions == other.m_positions &&
         m_velocities == other.m_velocities && m_accelerations == other.m_accelerations &&
         m_transformations == other.m_transformations && m_velocityMotions == other.m_velocityMotions &&
         m_accelerationMotions == other.m_accelerationMotions && m_ring == other.m_ring &&
         m_activeOrder == other.m_activeOrder;
}

bool OxAdamsBashforthMoulton::equality(OxXmlObject const* other) const {
  // The exact type is tested before the cast; null or another class gives false.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxAdamsBashforthMoulton const*>(other);
}

bool OxAdamsBashforthMoulton::selfTest() const {
  bool result = OxXml::roundTripSelfTest(OxAdamsBashforthMoulton(), "OxAdamsBashforthMoulton.xml", classToken());

  double const h = 0.0001;
  OxAdamsBashforthMoulton integrator;
  integrator.setIntegrationOrder(4);
  integrator.setTimeStep(h);
  // No type is set for this run, so it relies on the default being FIRST_AND_SECOND_DERIVATIVES;
  // with another type each step would be refused and the test fail.
  RealVector position(1, OxXmlBasicType<double>(0.0));
  RealVector velocity(position);
  RealVector derivative(position);
  // x'' = t from rest: x(2) = 8 / 6.
  for (int i = 1;; ++i) {
    // Time is multiplied out from the step number, so rounding errors do not add up over some
    // 20000 steps.
    double const t = (i - 1) * h;
    if (!(t < 2.0)) break;
    derivative[0].setValue(t);
    result = integrator.integrateOneStep(position, velocity, derivative, nullptr) && result;
  }
  result = result && std::fabs(position[0].value() - 1.33333333333) <= 1e-6;

  // y' = t from 0: y(2.5) = 3.125.
  position[0].setValue(0.0);
  velocity[0].setValue(0.0);
  integrator.setIntegrationType(FIRST_DERIVATIVES_ONLY);
  // Both vector types keep m_positions at the same size, so beginStep() cannot notice this switch.
  // The reset makes the next step start from the zeroed velocity and not from the history of the
  // first run.
  integrator.reset();
  integrator.setIntegrationOrder(4);
  integrator.setTimeStep(h);
  for (int i = 1;; ++i) {
    double const t = (i - 1) * h;
    if (!(t < 2.5)) break;
    derivative[0].setValue(t);
    result = integrator.integrateOneStep(velocity, derivative, nullptr) && result;
  }
  return result && std::fabs(velocity[0].value() - 3.125) <= 1e-6;
}
