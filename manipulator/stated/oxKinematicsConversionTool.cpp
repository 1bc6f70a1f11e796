/*
 * Rewrites the kinematics of one unbranched manipulator in a stated system into Craig's
 * Denavit-Hartenberg form while its bodies stay in place. The links are read into a Chain of plain
 * values, where each change of a frame is balanced in a primary frame, in a joint value with its
 * limits, or in the base placement. The chain is then written back by label and exchanged together
 * with the state. The longer conversion runs the plain one first and then picks signs, offsets and
 * limits. Two further methods shift joint ranges by whole turns and clear the links' primary
 * frames.
 */
#include "manipulator/stated/oxKinematicsConversionTool.h"

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundCore/oxMath.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLine.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

using Xform = OxCoordinateSystemTransformation;

char const* const theConvertName = "OxKinematicsConversionTool::convertManipulatorToCraigsDhForm()";
double const thePi = 3.14159265358979323846;

Xform rz(double angle) { return Xform(OxOrientation::zRotation(angle)); }
Xform rx(double angle) { return Xform(OxOrientation::xRotation(angle)); }
Xform tz(double length) { return Xform(OxVector(0.0, 0.0, length)); }
Xform tx(double length) { return Xform(OxVector(length, 0.0, 0.0)); }

/// The links of one chain, worked on as plain values and written back into
/// the manipulator copy at the end.
struct Chain {
  // The vectors run in parallel: entry i of each belongs to link i, so they have to grow together,
  // as appendLink does it.
  std::vector<std::string> labels;
  std::vector<OxDenavitHartenberg> elements;
  // Places a link's body frame in its DH frame. If the old DH frame is D as seen from the new one,
  // D * primary frame keeps the body where it was; the conversions use this rule throughout.
  std::vector<Xform> primaryFrames;
  std::vector<double> lower, upper;
  std::vector<bool> limitsChanged;

  unsigned int size() const { return static_cast<unsigned int>(labels.size()); }
  void shiftLimits(unsigned int i, double by) {
    lower[i] += by;
    upper[i] += by;
    limitsChanged[i] = true;
  }
};

void appendLink(OxManipulatorLink const& link, OxDenavitHartenberg const& dh, Chain& chain) {
  chain.labels.push_back(link.label());
  chain.elements.push_back(dh);
  chain.primaryFrames.push_back(link.primaryFrame());
  chain.lower.push_back(link.jointActuator().lowerLimit());
  chain.upper.push_back(link.jointActuator().upperLimit());
  chain.limitsChanged.push_back(false);
}

// Null when the top element is of another type or absent, so callers test the result before use.
OxDenavitHartenberg const* dhOf(OxManipulatorLink const& link) {
  return dynamic_cast<OxDenavitHartenberg const*>(link.linkKinematicsContainer().topElement());
}

enum class ChainCheck { Fine, NotAChain, NotRotationalDh, Unlabelled };

/// Reads links 0..n-1 of an unbranched chain of DH links with labels of their
/// own; also checks the kind of every element.
ChainCheck readChain(OxIndividualManipulator const& m, Chain& chain, bool rotationalOnly) {
  unsigned int const n = m.jointDof();
  if (m.childLinks().size() > 1) return ChainCheck::NotAChain;
  OxManipulatorLink const* parent = &m;
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = m.linkByIndex(i);
    // Link i must hang on link i - 1, and link 0 on the manipulator itself, which serves as the
    // base link. Index order then equals chain order, on which the conversions rely when they take
    // i - 1 for the parent.
    if (link == nullptr || link->childLinks().size() > 1 || link->parentLink() != parent) {
      return ChainCheck::NotAChain;
    }
    // The links are rewritten by label.
    if (m.linkIndexByIdentifier(link->label()) != i) return ChainCheck::Unlabelled;
    parent = link;
    OxDenavitHartenberg const* dh = dhOf(*link);
    if (dh == nullptr || (rotationalOnly && dh->jointType() != OxDenavitHartenberg::Rotational)) {
      return ChainCheck::NotRotationalDh;
    }
    appendLink(*link, *dh, chain);
  }
  return ChainCheck::Fine;
}

void writeChain(Chain const& chain, OxIndividualManipulator& m) {
  for (unsigned int i = 0; i < chain.size(); ++i) {
    std::string const& label = chain.labels[i];
    m.replaceLinkKinematics(label, chain.elements[i]);
    m.replaceLinkPrimaryFrame(label, chain.primaryFrames[i]);
    if (chain.limitsChanged[i]) {
      m.setJointLimit(label, true, chain.lower[i]);
      m.setJointLimit(label, false, chain.upper[i]);
    }
  }
}

/// Moves x from the first joint into the base: the placement becomes
/// placement * x, the base components follow so that the base body stays,
/// and the base primary frame becomes the identity.
void moveIntoBase(Xform const& x, OxIndividualManipulator& m, OxPositionState& base) {
  base.setCoordSysXForm(base.coordSysXForm() * x);
  // The product placement * x * inverse(x) * primary frame equals the old one: for x = Tz(0.5) the
  // placement moves 0.5 along its z axis and the components move back by 0.5. The old primary
  // frame is needed here, so it is reset only afterwards.
  m.transformComponentsBy(x.inverse() * m.primaryFrame());
  m.setPrimaryFrame(Xform());
}

/// An element of Craig's form with identity precursor, copied from e.
OxDenavitHartenberg craigCopy(OxDenavitHartenberg const& e) {
  OxDenavitHartenberg n(e);
  n.setPrecursor(Xform());
  n.setDhType(OxDenavitHartenberg::Craig);
  return n;
}

/// The most whole turns a recentring walks for one joint; far more than any
/// joint's range, and far inside the count's type.
int const theMostRecenteringTurns = 1000000;

/// The whole turns that bring the middle of [lower, upper] nearest to
/// `target`, walked a turn at a time, never reversing and not moving on a
/// tie; false when the walk would pass theMostRecenteringTurns.
bool recenteringTurns(double lower, double upper, double target, int& turns) {
  // Limits [5, 7] with target 0 have the middle 6; one turn down gives -0.283, another would lead
  // away again, so turns ends at -1. A middle of pi stays where it is, since -pi is no nearer.
  double mid = 0.5 * (lower + upper);
  turns = 0;
  for (;;) {
    double const off = std::fabs(mid - target);
    // The tests on the sign of turns hold the walk to one direction; without them rounding could
    // send it back and forth between two equally near middles.
    if (off > std::fabs(mid + 2.0 * thePi - target) && turns >= 0) {
      mid += 2.0 * thePi;
      ++turns;
    } else if (off > std::fabs(mid - 2.0 * thePi - target) && turns <= 0) {
      mid -= 2.0 * thePi;
      --turns;
    } else {
      return true;
    }
    if (turns > theMostRecenteringTurns || turns < -theMostRecenteringTurns) return false;
  }
}

// One turn is enough for its caller: after the plain conversion the alpha of a link beyond the
// first comes from atan2 and lies in [-pi, pi], and the twist added to it is 0 or pi. An angle of
// 4 becomes 4 - 2 pi = -2.283.
double wrapOnce(double angle) {
  if (angle > thePi) return angle - 2.0 * thePi;
  if (angle < -thePi) return angle + 2.0 * thePi;
  return angle;
}

}  // namespace

bool OxKinematicsConversionTool::selfTest() const {
  OxKinematicsConversionTool const a = testObject();
  bool ok =
      OxXml::roundTripSelfTest(a, "OxKinematicsConversionTool.xml", OxManip::OxKinematicsConversionToolToken);
  auto write = [](OxStatedSystem const& converted, std::string const& name) {
    converted.writeToFile(OxXml::selfTestPath("converted" + name + ".xml"), OxManip::OxStatedSystemToken);
  };

  // The first chain: the plain conversion, then four flag combinations, each
  // converting the output of the step before (already in Craig's form).
  OxTestManipulatorBuilder builder;
  OxStatedSystem source;
  source.setFromManipulator(builder.highDofSerialManipulator());
  OxStatedSystem converted;
  ok = a.convertManipulatorToCraigsDhForm(source, converted, 0) && ok;
  write(converted, "HIGHDOF");
  std::vector<double> const noReals;
  std::vector<double> const centers(7, 0.0);
  struct Variant {
    bool alphaSigns;
    bool dSigns;
    char const* suffix;
  };
  for (Variant const& variant : {Variant{true, true, "11"}, Variant{false, true, "01"},
                                 Variant{true, false, "10"}, Variant{false, false, "00"}}) {
    source = converted;
    std::vector<bool> const alphaSigns(7, variant.alphaSigns);
    std::vector<bool> const dSigns(7, variant.dSigns);
    ok = a.convertManipulatorToCraigsDhForm(source, converted, 0, alphaSigns, dSigns, noReals, noReals,
                                            nullptr, nullptr) &&
         ok;
    // Sign flips move joint ranges by half turns, so the ranges are brought back around zero
    // before the next variant starts from this output.
    ok = a.recenterJointLimits(converted, 0, centers) && ok;
    write(converted, std::string("HIGHDOF") + variant.suffix);
  }

  // The second chain, plainly converted.
  source = OxStatedSystem();
  source.setFromManipulator(builder.testManipulator2());
  ok = a.convertManipulatorToCraigsDhForm(source, converted, 0) && ok;
  write(converted, "ARTICULATED");
  return ok;
}

OxKinematicsConversionTool& OxKinematicsConversionTool::operator=(OxKinematicsConversionTool const& other) {
  OxXmlCompoundType::operator=(other);
  return *this;
}

bool OxKinematicsConversionTool::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxKinematicsConversionTool const*>(other);
}

void OxKinematicsConversionTool::registerComponents() { OxXmlCompoundType::registerComponents(); }

bool OxKinematicsConversionTool::convertManipulatorToCraigsDhForm(OxStatedSystem const& from,
                                                                  OxStatedSystem& to,
                                                                  unsigned int index) const {
  // Copied up front, so that after a refusal below, or for a manipulator without joints, the
  // output holds the unconverted system.
  to = from;
  OxManipulatorSystemState state = from.state();
  if (index >= from.system().numberOfManipulators() || index >= state.positionStates().size() ||
      index >= state.velocityStates().size()) {
    Ox::Print::instance().write(4, "%s: index (%d) out of range\n", theConvertName, static_cast<int>(index));
    return false;
  }
  OxIndividualManipulator m = from.system().manipulators()[index];
  if (m.jointDof() == 0) return true;
  Chain chain;
  switch (readChain(m, chain, true)) {
    case ChainCheck::NotAChain:
      Ox::Print::instance().write(4, "%s: bifurcating system cannot be converted.\n", theConvertName);
      return false;
    case ChainCheck::NotRotationalDh:
      Ox::Print::instance().write(4, "%s: system with non-rotational DH kinematics cannot be converted.\n",
                                  theConvertName);
      return false;
    case ChainCheck::Unlabelled:
      Ox::Print::instance().write(4, "%s: the links need labels of their own.\n", theConvertName);
      return false;
    case ChainCheck::Fine:
      break;
  }
  unsigned int const n = chain.size();
  OxPositionState& position = state.positionStates()[index];
  auto& q = position.jointPositions();
  bool result = true;

  // D: the old DH frame of the link last converted, in its new DH frame.
  Xform carry;
  OxDenavitHartenberg& first = chain.elements[0];
  switch (first.dhType()) {
    case OxDenavitHartenberg::Craig:
      break;
    case OxDenavitHartenberg::GeneralCraig:
      // The precursor lies ahead of the first joint and does not depend on its value, so the base
      // placement can take it over; craigCopy then drops it from the element.
      moveIntoBase(first.precursor(), m, position);
      first = craigCopy(first);
      break;
    case OxDenavitHartenberg::GeneralPaul:
    case OxDenavitHartenberg::Paul: {
      if (first.dhType() == OxDenavitHartenberg::GeneralPaul) moveIntoBase(first.precursor(), m, position);
      // Paul's transform is Rz(q) Tz(d) Tx(a) Rx(alpha). Its first two factors already form a
      // Craig element with a and alpha zero, and the constant rest becomes the carry. Translation
      // along x and rotation about x commute, so their order here does not matter.
      carry = rx(first.dhAlpha().value().value()) * tx(first.dhA());
      first = craigCopy(first);
      first.setDhA(0.0);
      first.setDhAlpha(OxAngle(0.0));
      chain.primaryFrames[0] = carry * chain.primaryFrames[0];
      break;
    }
    default:
      result = false;
      break;
  }

  for (unsigned int i = 1; i < n; ++i) {
    OxDenavitHartenberg const old = chain.elements[i];
    unsigned int const kind = old.dhType();
    // The old frame i seen from the new frame i - 1 at q = 0. The carry comes first because the
    // old element starts from the old frame i - 1.
    Xform const m0 = carry * old.calculateTransform(0.0);
    Xform o = m0;
    if (kind == OxDenavitHartenberg::Paul || kind == OxDenavitHartenberg::GeneralPaul) {
      // A Paul link turns about its parent's z axis.
      o = m0 * rx(old.dhAlpha().value().value()).inverse() * tx(old.dhA()).inverse();
    }
    // Craig kinds and the general kind (precursor * Rz(q)) turn about their
    // own z axis at q = 0, so m itself is the joint-axis frame.
    OxVector const zAxis(0.0, 0.0, 1.0);
    // The new element is found from two lines in the new frame i - 1: r, the axis of joint i - 1,
    // and u, the axis of joint i. Craig's a and alpha are the distance and the angle between them,
    // measured along and about their common normal.
    OxLine const r(OxVector(0.0, 0.0, 0.0), zAxis);
    OxLine u(r);
    u.transformBy(o);
    double sr = 0.0, su = 0.0;
    double const delta2 = r.distanceSquared(u, sr, su);
    OxVector const& rHat = r.unitVector();
    OxVector const& uHat = u.unitVector();
    OxVector const pr = r.point() + rHat * sr;
    OxVector const pu = u.point() + uHat * su;
    OxVector const c = pu - pr;
    OxVector const k = rHat.cross(uHat);
    // Direction of the common normal. c vanishes when the axes meet and k when they are parallel,
    // so k is added with the sign that agrees with c and either one can supply the direction
    // alone. Pointing from r to u, g fits the non-negative a set below.
    OxVector g = c.dot(k) > 0.0 ? (c + k).unitVector() : (c - k).unitVector();
    // Both parts vanish when the axes coincide, and then any perpendicular serves. For rHat = (0,
    // 0, 1) the helper h is (1, 0, 0) and g becomes (0, 1, 0), which makes phi pi/2.
    if (g.dot(g) == 0.0) {
      OxVector const h = rHat.x > rHat.y ? OxVector(0.0, 1.0, 0.0) : OxVector(1.0, 0.0, 0.0);
      g = rHat.cross(h).unitVector();
    }
    OxVector const xAxis(1.0, 0.0, 0.0);
    // Angle from the x axis of frame i - 1 to g, about z. Craig's form measures a and alpha along
    // the previous frame's x axis, so that frame has to turn by phi until its x axis lies on g.
    double const phi = std::atan2(-(g.cross(xAxis).dot(zAxis)), g.dot(xAxis));

    OxDenavitHartenberg next = craigCopy(old);
    next.setDhA(OxMath::sqrt(delta2));
    next.setDhAlpha(OxAngle(std::atan2(rHat.cross(uHat).dot(g), rHat.dot(uHat))));
    // The foot of the normal lies su along u from the origin of o, so d = -su leads back and puts
    // the new frame's origin on that of o. The next pass may still add its own sr to this d.
    next.setDhD(-su);

    OxDenavitHartenberg& previous = chain.elements[i - 1];
    // Frame i - 1 slides by sr along its own z axis to the foot of the normal. Its d takes up the
    // slide, and its primary frame is moved back by the same length.
    previous.setDhD(previous.dhD() + sr);
    chain.primaryFrames[i - 1] = tz(sr).inverse() * chain.primaryFrames[i - 1];

    // For the kinds that turn about their own z axis o equals m0 and the carry is the identity;
    // for the Paul kinds it is the constant part behind the joint.
    carry = o.inverse() * m0;
    OxVector const ox = o.orientation() * xAxis;
    // Angle about u from g to the x axis of o. With psi added to the joint value, the new frame i
    // coincides with o where the old joint value was zero, so both chains move alike.
    double const psi = std::atan2(g.cross(ox).dot(uHat), g.dot(ox));
    // The state may hold fewer joint values than the chain has links; the missing ones are
    // skipped, while the limits are shifted regardless.
    if (i < q.size()) q[i].setValue(q[i].value() + psi);
    if (i - 1 < q.size()) q[i - 1].setValue(q[i - 1].value() + phi);

    chain.shiftLimits(i - 1, phi);
    chain.primaryFrames[i - 1] = rz(phi).inverse() * chain.primaryFrames[i - 1];

    chain.elements[i] = next;
    // The carry reaches each link's primary frame here, the last link's too,
    // and only here.
    chain.primaryFrames[i] = carry * chain.primaryFrames[i];
    chain.shiftLimits(i, psi);
  }

  writeChain(chain, m);
  OxPositionState const positionCopy = state.positionStates()[index];
  // The joint values changed by constant offsets only, so the joint rates go along unaltered.
  to.exchangeManipulator(index, m, positionCopy, state.velocityStates()[index]);
  to.setState(state);
  return result;
}

bool OxKinematicsConversionTool::convertManipulatorToCraigsDhForm(
    OxStatedSystem const& from, OxStatedSystem& to, unsigned int index, std::vector<bool> const& alphaSigns,
    std::vector<bool> const& dSigns, std::vector<double> const& dValues,
    std::vector<double> const& lowerLimits, double const* firstA, double const* firstAlpha) const {
  if (!convertManipulatorToCraigsDhForm(from, to, index)) return false;
  OxIndividualManipulator m = to.system().manipulators()[index];
  OxManipulatorSystemState state = to.state();
  unsigned int const n = m.jointDof();
  if (n == 0) return true;
  Chain chain;
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = m.linkByIndex(i);
    if (link == nullptr) {
      Ox::Print::instance().write(4, "%s: bad link.\n", theConvertName);
      return false;
    }
    OxDenavitHartenberg const* dh = dhOf(*link);
    if (dh == nullptr) {
      Ox::Print::instance().write(4, "%s: non-DH.\n", theConvertName);
      return false;
    }
    appendLink(*link, *dh, chain);
  }
  OxPositionState& position = state.positionStates()[index];
  auto& q = position.jointPositions();
  auto shiftQ = [&q](unsigned int i, double by) {
    if (i < q.size()) q[i].setValue(q[i].value() + by);
  };

  // The half turn about x that a link needs when the z axis of the link before it was reversed.
  // previousFlipD remembers the same reversal for the sense of turns about that axis.
  double twist = 0.0;
  bool previousFlipD = false;
  for (unsigned int u = 0; u < n; ++u) {
    OxDenavitHartenberg const element = chain.elements[u];
    double const a = element.dhA();
    double const alpha = element.dhAlpha().value().value();
    double const d = element.dhD();
    double const f = alpha < 0.0 ? -1.0 : 1.0;
    double const g = wrapOnce(alpha + twist);
    // A flag of true asks for a positive value, false for a negative one. Zero has no sign to
    // flip, and a joint beyond the flag list keeps its sign. Alpha is judged with the twist
    // included, because that sum is what gets written.
    bool const flipAlpha =
        u < alphaSigns.size() && ((g < 0.0 && alphaSigns[u]) || (g > 0.0 && !alphaSigns[u]));
    bool const flipD = u < dSigns.size() && ((d < 0.0 && dSigns[u]) || (d > 0.0 && !dSigns[u]));
    double newA = a, newAlpha = alpha, newD = d, h = 0.0, shift = 0.0, nextTwist = 0.0;
    // Rests on Rx(alpha) Tx(a) = Rz(pi) Rx(-alpha) Tx(-a) Rz(-pi): the left half turn goes to the
    // parent, the right one to this joint. So a = 0.5, alpha = -pi/2 becomes a = -0.5, alpha =
    // pi/2.
    if (flipAlpha && !flipD) {
      newA = -a;
      newAlpha = -alpha;
      h = thePi;
      shift = thePi;
    } else if (!flipAlpha && flipD) {
      // A new sign of d means a reversed z axis, which the next link answers with its twist. The
      // factor f preserves the sign of alpha: pi/3 becomes 2 pi/3, and -pi/3 becomes -2 pi/3.
      newA = -a;
      newAlpha = f * thePi - alpha;
      newD = -d;
      h = thePi;
      shift = thePi;
      nextTwist = thePi;
    } else if (flipAlpha && flipD) {
      // With both flips the half turns about z cancel, so a, the parent and the joint's zero stay
      // as they are; alpha = pi/3 becomes -2 pi/3.
      newAlpha = alpha - f * thePi;
      newD = -d;
      nextTwist = thePi;
    }
    // A turn about the parent's old z axis counts backwards once that axis has been reversed.
    double const parentTurn = previousFlipD ? -h : h;

    OxDenavitHartenberg next(element);
    next.setDhA(newA);
    next.setDhAlpha(OxAngle(newAlpha + twist));
    next.setDhD(newD);
    Xform const oldTransform = element.calculateTransform(0.0);
    chain.elements[u] = next;
    // Builds the new frame from the old parent frame: the parent's half turn, its reversal undone,
    // then the new element at the old zero. For a flipped d that zero is -shift, the same angle as
    // shift, since shift is 0 or pi. The inverse times the old transform is the old frame seen
    // from the new one.
    chain.primaryFrames[u] = (rz(h) * rx(-twist) * next.calculateTransform(shift)).inverse() * oldTransform *
                             chain.primaryFrames[u];

    if (flipD) {
      // On a reversed axis q becomes -q - shift, which swaps the ends: [-1, 2] with shift 0
      // becomes [-2, 1]. The old lower limit is saved because the next line overwrites it.
      double const lower = chain.lower[u];
      chain.lower[u] = -chain.upper[u] - shift;
      chain.upper[u] = -lower - shift;
      chain.limitsChanged[u] = true;
      if (u < q.size()) q[u].setValue(-q[u].value() - shift);
    } else {
      chain.shiftLimits(u, shift);
      shiftQ(u, shift);
    }
    if (u > 0) {
      chain.shiftLimits(u - 1, parentTurn);
      shiftQ(u - 1, parentTurn);
      chain.primaryFrames[u - 1] = rz(-parentTurn) * chain.primaryFrames[u - 1];
    } else {
      // No joint lies ahead of the first one, so the base placement takes its half turn. With h =
      // 0 the call still folds the base primary frame into the base components.
      moveIntoBase(rz(h), m, position);
    }
    twist = nextTwist;
    previousFlipD = flipD;
  }

  if (!dValues.empty() || firstA != nullptr || firstAlpha != nullptr) {
    OxDenavitHartenberg next(chain.elements[0]);
    if (!dValues.empty()) next.setDhD(dValues[0]);
    if (firstA != nullptr) next.setDhA(*firstA);
    if (firstAlpha != nullptr) next.setDhAlpha(OxAngle(*firstAlpha));
    // The offset d lies along the axis of q, so the x found at q = 0 fits each joint value: x
    // times the new transform equals the old one.
    Xform const x = chain.elements[0].calculateTransform(0.0) * next.calculateTransform(0.0).inverse();
    moveIntoBase(x, m, position);
    chain.elements[0] = next;
  }
  if (dValues.size() >= 2) {
    OxDenavitHartenberg& last = chain.elements[n - 1];
    OxDenavitHartenberg next(last);
    next.setDhD(dValues[1]);
    // No joint follows the last link, so its primary frame can absorb the change: d going from 0.3
    // to 0 puts Tz(0.3) in front of it.
    Xform const before = last.calculateTransform(0.0);
    chain.primaryFrames[n - 1] = next.calculateTransform(0.0).inverse() * before * chain.primaryFrames[n - 1];
    last = next;
  }
  if (!lowerLimits.empty()) {
    // The width of the range is kept: [-1, 2] with a requested lower limit of 0 becomes [0, 3], a
    // position of 0.5 becomes 1.5, and the base takes the turn of -1 about the joint axis.
    double const range = chain.upper[0] - chain.lower[0];
    double const oldLower = chain.lower[0];
    chain.lower[0] = lowerLimits[0];
    chain.upper[0] = lowerLimits[0] + range;
    chain.limitsChanged[0] = true;
    Xform const atOld = chain.elements[0].calculateTransform(oldLower);
    Xform const atNew = chain.elements[0].calculateTransform(lowerLimits[0]);
    moveIntoBase(atOld * atNew.inverse(), m, position);
    // The new lower limit stands for the old one, so the position moves with
    // it and the bodies stay where the state put them.
    shiftQ(0, lowerLimits[0] - oldLower);
  }
  if (lowerLimits.size() >= 2) {
    unsigned int const l = n - 1;
    double const range = chain.upper[l] - chain.lower[l];
    double const oldLower = chain.lower[l];
    chain.lower[l] = lowerLimits[1];
    chain.upper[l] = lowerLimits[1] + range;
    chain.limitsChanged[l] = true;
    Xform const atNew = chain.elements[l].calculateTransform(lowerLimits[1]);
    Xform const atOld = chain.elements[l].calculateTransform(oldLower);
    // The opposite turn goes into the body side here, since the base side of the last joint
    // belongs to the other links.
    chain.primaryFrames[l] = atNew.inverse() * atOld * chain.primaryFrames[l];
    shiftQ(l, lowerLimits[1] - oldLower);
  }

  writeChain(chain, m);
  OxPositionState const positionCopy = state.positionStates()[index];
  to.exchangeManipulator(index, m, positionCopy, state.velocityStates()[index]);
  to.setState(state);
  return true;
}

bool OxKinematicsConversionTool::recenterJointLimits(OxStatedSystem& system, unsigned int index,
                                                     std::vector<double> const& centers) const {
  if (index >= system.system().numberOfManipulators()) {
    Ox::Print::instance().write(
        4, "OxKinematicsConversionTool::recenterJointLimits(): bad manipulator index, %d\n",
        static_cast<int>(index));
    return false;
  }
  OxManipulatorSystemState state = system.state();
  if (index >= state.positionStates().size()) {
    Ox::Print::instance().write(
        4, "OxKinematicsConversionTool::recenterJointLimits(): bad state for manipulator index %d\n",
        static_cast<int>(index));
    return false;
  }
  // A copy: setting limits through the stated system may replace its manipulators.
  OxIndividualManipulator const m = system.system().manipulators()[index];
  auto& q = state.positionStates()[index].jointPositions();
  unsigned int const n =
      centers.size() < m.jointDof() ? static_cast<unsigned int>(centers.size()) : m.jointDof();
  // Every joint's turns first: a refused centre leaves all joints as they were.
  std::vector<int> turnsOf(n, 0);
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = m.linkByIndex(i);
    if (link == nullptr) continue;
    OxDenavitHartenberg const* dh = dhOf(*link);
    if (dh == nullptr || dh->jointType() != OxDenavitHartenberg::Rotational) continue;
    if (!recenteringTurns(link->jointActuator().lowerLimit(), link->jointActuator().upperLimit(), centers[i],
                          turnsOf[i])) {
      Ox::Print::instance().write(
          4,
          "OxKinematicsConversionTool::recenterJointLimits(): the centre %g of joint %u "
          "lies too many turns from its limits\n",
          centers[i], i);
      return false;
    }
  }
  for (unsigned int i = 0; i < n; ++i) {
    int const turns = turnsOf[i];
    if (turns == 0) continue;
    // A count other than zero was set only for a link found in the first pass, so the pointer
    // needs no test here.
    OxManipulatorLink const* link = m.linkByIndex(i);
    double const lower = link->jointActuator().lowerLimit();
    double const upper = link->jointActuator().upperLimit();
    // Limits and joint value move by the same whole turns, so the pose does not change: [5, 7]
    // with -1 turn becomes [-1.283, 0.717].
    double const shift = turns * 2.0 * thePi;
    system.setJointLimit(index, link->label(), true, lower + shift);
    system.setJointLimit(index, link->label(), false, upper + shift);
    if (i < q.size()) q[i].setValue(q[i].value() + shift);
  }
  system.setState(state);
  return true;
}

bool OxKinematicsConversionTool::reconfigureForIdentityPrimaryFrames(OxStatedSystem& system,
                                                                     unsigned int index) const {
  if (index >= system.system().numberOfManipulators() || index >= system.state().positionStates().size() ||
      index >= system.state().velocityStates().size()) {
    Ox::Print::instance().write(
        4, "OxKinematicsConversionTool::reconfigureForIdentityPrimaryFrames(): bad manipulator index, %d\n",
        static_cast<int>(index));
    return false;
  }
  OxIndividualManipulator m = system.system().manipulators()[index];
  for (unsigned int i = 0; i < m.jointDof(); ++i) {
    OxManipulatorLink const* link = m.linkByIndex(i);
    if (link == nullptr) continue;
    // Frame and label are copied out before the link is altered. The components then take the old
    // frame in front, which keeps the bodies in place without touching joint values; the loop
    // covers the links only, not the base's own primary frame.
    Xform const frame = link->primaryFrame();
    std::string const label = link->label();
    m.replaceLinkPrimaryFrame(label, Xform());
    m.transformLinkComponentsBy(label, frame);
  }
  OxPositionState const position = system.state().positionStates()[index];
  OxVelocityState const velocity = system.state().velocityStates()[index];
  return system.exchangeManipulator(index, m, position, velocity);
}
