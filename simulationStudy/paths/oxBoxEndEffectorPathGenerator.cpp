/*
 * Turns a box, an angular range and step sizes into a timed list of end-effector placements. A
 * generation first validates the members and counts the samples, then sizes both outputs to the
 * total, and only then walks the grid: planes along z, serpentine rows in a plane, and single-axis
 * turns at a position. The running time and the write counter go by reference down these three
 * levels, so each call continues where the last one stopped. The sample counts live in two member
 * lists, which computeCounts must have filled before the plane and angle methods produce anything.
 */
#include "simulationStudy/paths/oxBoxEndEffectorPathGenerator.h"

#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "simulationStudy/oxSimStudyTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

char const* const AxisNames[3] = {"x", "y", "z"};

// Any k above 1 gives z, so callers keep k within 0 to 2.
double component(OxVector const& v, unsigned int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }

// A k above 2 would give the zero vector, which is no rotation axis.
OxVector unitAxis(unsigned int k) {
  return OxVector(k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0);
}

/// round(quotient) + 1 as the sweep counts it (add 0.5, truncate, low 32
/// bits); false, with a message, when the count does not fit 32 bits.
bool sampleCount(double quotient, char const* what, unsigned int k, unsigned int& count) {
  // Rounding absorbs the error of the division: 0.3 / 0.1 is 2.9999999999999996 in doubles, which
  // truncation alone would turn into 2 steps instead of 3. A quotient of 2.4 gives 3 samples, 2.6
  // gives 4, and 0 gives 1.
  double const rounded = quotient + 0.5;
  // Negated so that NaN is refused too, as is the infinity left by an overflowing range.
  if (!(rounded < 4294967295.0)) {
    Ox::Print::instance().write(4, "OxBoxEndEffectorPathGenerator: too many %s along %s.\n", what,
                                AxisNames[k]);
    return false;
  }
  // The bound above keeps the truncated value at 4294967294 or less, so the narrowing drops no
  // bits and adding 1 cannot wrap to 0.
  count = static_cast<unsigned int>(static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded))) + 1u;
  return true;
}

}  // namespace

// A new configuration member has to be added here, in operator=, in operator== and in
// registerComponents, or copies, comparisons and the XML form will disagree.
OxBoxEndEffectorPathGenerator::OxBoxEndEffectorPathGenerator(OxBoxEndEffectorPathGenerator const& other)
    : OxBaseEndEffectorPathGenerator(other),
      m_workEnvelope(other.m_workEnvelope),
      m_linearResolutions(other.m_linearResolutions),
      m_angularWorkEnvelope(other.m_angularWorkEnvelope),
      m_angularResolutions(other.m_angularResolutions),
      m_manipulatorIndex(other.m_manipulatorIndex),
      m_endEffectorIndex(other.m_endEffectorIndex),
      m_startTime(other.m_startTime),
      m_timeBetweenFarPoints(other.m_timeBetweenFarPoints),
      m_timeBetweenNearPoints(other.m_timeBetweenNearPoints) {}

OxBoxEndEffectorPathGenerator::~OxBoxEndEffectorPathGenerator() = default;

// The target keeps the sample counts of its own last generation; they no longer match the assigned
// members until computeCounts runs again.
OxBoxEndEffectorPathGenerator& OxBoxEndEffectorPathGenerator::operator=(
    OxBoxEndEffectorPathGenerator const& other) {
  if (this != &other) {
    OxBaseEndEffectorPathGenerator::operator=(other);
    m_workEnvelope = other.m_workEnvelope;
    m_linearResolutions = other.m_linearResolutions;
    m_angularWorkEnvelope = other.m_angularWorkEnvelope;
    m_angularResolutions = other.m_angularResolutions;
    m_manipulatorIndex = other.m_manipulatorIndex;
    m_endEffectorIndex = other.m_endEffectorIndex;
    m_startTime = other.m_startTime;
    m_timeBetweenFarPoints = other.m_timeBetweenFarPoints;
    m_timeBetweenNearPoints = other.m_timeBetweenNearPoints;
  }
  return *this;
}

// The sample counts are left out, so running a generation does not make an object differ from its
// copy.
bool OxBoxEndEffectorPathGenerator::operator==(OxBoxEndEffectorPathGenerator const& other) const {
  return OxBaseEndEffectorPathGenerator::operator==(other) && m_workEnvelope == other.m_workEnvelope &&
         m_linearResolutions == other.m_linearResolutions &&
         m_angularWorkEnvelope == other.m_angularWorkEnvelope &&
         m_angularResolutions == other.m_angularResolutions &&
         m_manipulatorIndex == other.m_manipulatorIndex && m_endEffectorIndex == other.m_endEffectorIndex &&
         m_startTime == other.m_startTime && m_timeBetweenFarPoints == other.m_timeBetweenFarPoints &&
         m_timeBetweenNearPoints == other.m_timeBetweenNearPoints;
}

OxToken const& OxBoxEndEffectorPathGenerator::classToken() {
  return OxSimStudy::OxBoxEndEffectorPathGeneratorToken;
}

// The sample counts are not registered, because computeCounts derives them afresh from these nine
// members.
void OxBoxEndEffectorPathGenerator::registerComponents() {
  OxBaseEndEffectorPathGenerator::registerComponents();
  registerComponent(OxSimStudy::OxWorkEnvelopeToken, &m_workEnvelope);
  registerComponent(OxSimStudy::OxLinearResolutionsToken, &m_linearResolutions);
  registerComponent(OxSimStudy::OxAngularWorkEnvelopeToken, &m_angularWorkEnvelope);
  registerComponent(OxSimStudy::OxAngularResolutionsToken, &m_angularResolutions);
  registerComponent(OxSimStudy::OxManipulatorIndexToken, &m_manipulatorIndex);
  registerComponent(OxSimStudy::OxEndEffectorIndexToken, &m_endEffectorIndex);
  registerComponent(OxSimStudy::OxStartTimeToken, &m_startTime);
  registerComponent(OxSimStudy::OxTimeBetweenFarPointsToken, &m_timeBetweenFarPoints);
  registerComponent(OxSimStudy::OxTimeBetweenNearPointsToken, &m_timeBetweenNearPoints);
}

void OxBoxEndEffectorPathGenerator::setWorkEnvelope(OxVector const& center, OxXmlVectorVector const& axes,
                                                    OxVector const& halfExtents) {
  m_workEnvelope = OxBox(center, axes, halfExtents);
}

// The call is virtual, so a subclass can replace the sweep without overriding this entry point.
bool OxBoxEndEffectorPathGenerator::generateSimulationTimesAndEndEffectorPath(Times& times, Path& path) {
  return generateDenseLinearSparseAngularPath(times, path);
}

// Runs before the outputs are resized, so a refusal leaves them as they were. The total is
// meaningful only when this returns true.
bool OxBoxEndEffectorPathGenerator::computeCounts(unsigned long long& total) {
  // Cleared first so that after a refusal countAt gives 0, rather than counts that belong to
  // earlier settings.
  m_pointCounts.clear();
  m_angleCounts.clear();
  // Every time and placement is made of these: one that is not finite would
  // give a path of NaN or infinite entries.
  if (!std::isfinite(startTime()) || !std::isfinite(timeBetweenFarPoints()) ||
      !std::isfinite(timeBetweenNearPoints())) {
    Ox::Print::instance().write(4,
                                "OxBoxEndEffectorPathGenerator: the start time %g and the times between far "
                                "points %g and near points %g must be finite.\n",
                                startTime(), timeBetweenFarPoints(), timeBetweenNearPoints());
    return false;
  }
  // This frame is multiplied into each placement at the end of the sweep, so one bad component
  // would spread through the whole path.
  OxCoordinateSystemTransformation const& frame = m_workEnvelope.primaryFrame();
  OxVector const& centre = frame.translation();
  OxOrientation const& turn = frame.orientation();
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z) ||
      !std::isfinite(turn[0]) || !std::isfinite(turn[1]) || !std::isfinite(turn[2]) ||
      !std::isfinite(turn[3])) {
    Ox::Print::instance().write(4,
                                "OxBoxEndEffectorPathGenerator: the work envelope's frame must be finite.\n");
    return false;
  }
  OxVector const& r = linearResolutions();
  OxVector const& s = angularResolutions();
  // The first vector of the pair holds the lower angles about x, y and z, the second the upper
  // ones.
  OxVector const& lower = m_angularWorkEnvelope.first().value();
  OxVector const& upper = m_angularWorkEnvelope.second().value();
  unsigned int points[3] = {0u, 0u, 0u};
  unsigned int angles[3] = {0u, 0u, 0u};
  for (unsigned int k = 0; k < 3u; ++k) {
    double const h = m_workEnvelope.extent(k);
    double const rk = component(r, k);
    double const sk = component(s, k);
    double const lo = component(lower, k);
    double const hi = component(upper, k);
    // Written so that NaN fails every test.
    if (!(h >= 0.0 && std::isfinite(h))) {
      Ox::Print::instance().write(
          4,
          "OxBoxEndEffectorPathGenerator: half-extent along %s must be a non-negative "
          "number, got %g.\n",
          AxisNames[k], h);
      return false;
    }
    // Both resolutions are divisors below, so 0 must be stopped here.
    if (!(rk > 0.0 && std::isfinite(rk)) || !(sk > 0.0 && std::isfinite(sk))) {
      Ox::Print::instance().write(4,
                                  "OxBoxEndEffectorPathGenerator: resolutions along %s must be positive, got "
                                  "%g (linear) and %g (angular).\n",
                                  AxisNames[k], rk, sk);
      return false;
    }
    // Equal limits are accepted: the axis then contributes one sample at that angle.
    if (!(std::isfinite(lo) && std::isfinite(hi) && hi >= lo)) {
      Ox::Print::instance().write(4,
                                  "OxBoxEndEffectorPathGenerator: angular range about %s must not be "
                                  "inverted, got %g to %g.\n",
                                  AxisNames[k], lo, hi);
      return false;
    }
    // The box spans 2h from face to face. With h = 0.25 and a resolution of 0.1 the quotient is 5,
    // giving 6 positions; a range of -pi to pi in steps of pi/2 gives 4, hence 5 angles.
    if (!sampleCount(2.0 * h / rk, "positions", k, points[k]) ||
        !sampleCount((hi - lo) / sk, "angles", k, angles[k]))
      return false;
  }
  // The angle counts are added, not multiplied, because a position turns about one axis at a time:
  // 3, 3 and 5 samples make 11 placements, not 45.
  total = static_cast<unsigned long long>(angles[0]) + angles[1] + angles[2];
  for (unsigned int k = 0; k < 3u; ++k) {
    total *= points[k];
    if (total > MaxPlacements) {
      Ox::Print::instance().write(4, "OxBoxEndEffectorPathGenerator: the sweep exceeds %u placements.\n",
                                  MaxPlacements);
      return false;
    }
  }
  // Stored only once all checks have passed, so the two lists are either both empty or both hold
  // three entries.
  m_pointCounts.assign(points, points + 3);
  m_angleCounts.assign(angles, angles + 3);
  return true;
}

// Counts, sizes, then fills. The two resizing steps must come before the sweep, because
// generateSparseAngularPath writes only into entries that exist and does not grow them.
bool OxBoxEndEffectorPathGenerator::generateDenseLinearSparseAngularPath(Times& times, Path& path) {
  unsigned long long total = 0u;
  if (!computeCounts(total)) return false;
  // Every entry grows to hold the addressed manipulator and end-effector,
  // which counts against the cap as well: a huge index would exhaust the
  // memory, and the largest one cannot even be counted up to.
  unsigned long long const manipulators = manipulatorIndex() + 1ull;
  // The 1ull makes the sum 64 bits wide, so an index of 4294967295 becomes 4294967296 instead of
  // wrapping to 0.
  unsigned long long const endEffectors = endEffectorIndex() + 1ull;
  if (total * manipulators > MaxPlacements || total * endEffectors > MaxPlacements) {
    Ox::Print::instance().write(4,
                                "OxBoxEndEffectorPathGenerator: %llu entries grown to manipulator %u and "
                                "end-effector %u exceed %u placements.\n",
                                total, manipulatorIndex(), endEffectorIndex(), MaxPlacements);
    return false;
  }
  // The total is at most MaxPlacements here, so the narrowing loses nothing.
  unsigned int const S = static_cast<unsigned int>(total);
  times.resize(S);
  path.resize(S);
  unsigned int const manipulator = manipulatorIndex();
  for (unsigned int k = 0; k < S; ++k) {
    SystemPlacement& entry = path[k];
    // Grown only when too short, so entries that already hold more manipulators are not cut.
    if (entry.size() <= manipulator) entry.resize(manipulator + 1u);
    OxManipulatorEndEffectorPlacement& placement = entry[manipulator];
    if (placement.size() <= endEffectorIndex())
      placement.setOffsetTransformationSize(endEffectorIndex() + 1u);
  }
  // Both variables are advanced by the nested calls; they must not be reset between planes.
  double t = startTime();
  unsigned int counter = 0u;
  unsigned int const nz = countAt(m_pointCounts, 2);
  double const hz = m_workEnvelope.extent(2);
  double z = -hz;
  for (unsigned int plane = 0; plane < nz; ++plane) {
    generatePathOnXyPlane(t, times, z, counter, path);
    // This comes on top of the near-point time already added after the plane's last placement:
    // with 2 s near and 5 s far, the next plane starts 7 s after that placement.
    t += timeBetweenFarPoints();
    z += linearResolutions().z;
    // Holds a last step that overshoots, whether by rounding or by an uneven division, at the top
    // face.
    if (z > hz) z = hz;
  }
  // A shortfall arises when a nested call stops early; the outputs are then cut so that they hold
  // no unwritten tail.
  if (counter == S) return true;
  times.resize(counter);
  path.resize(counter);
  return false;
}

void OxBoxEndEffectorPathGenerator::generatePathOnXyPlane(double& t, Times& times, double z,
                                                          unsigned int& counter, Path& path) {
  unsigned int const nx = countAt(m_pointCounts, 0);
  unsigned int const ny = countAt(m_pointCounts, 1);
  // Before a successful count countAt gives 0, so a direct call then leaves t, the counter and the
  // outputs unchanged.
  if (ny == 0u) return;
  double const hx = m_workEnvelope.extent(0);
  double const hy = m_workEnvelope.extent(1);
  double const rx = linearResolutions().x;
  double const ry = linearResolutions().y;
  // Set once and not per row: x carries over from one row to the next, which is what makes the
  // rows serpentine.
  double x = -hx;
  double y = -hy;
  bool forward = true;
  for (unsigned int row = 0; row < ny; ++row) {
    for (unsigned int i = 0; i < nx; ++i) {
      generateSparseAngularPath(t, times, OxVector(x, y, z), counter, path);
      if (forward) {
        x += rx;
        // After the last sample of a row x moves once more and is held here, so the next row
        // starts on this face. With h = 0.15 and a step of 0.1 a forward row visits -0.15, -0.05,
        // 0.05 and 0.15, and the row after it runs back from 0.15.
        if (x > hx) x = hx;
      } else {
        x -= rx;
        if (x < -hx) x = -hx;
      }
    }
    forward = !forward;
    y += ry;
    if (y > hy) y = hy;
  }
}

void OxBoxEndEffectorPathGenerator::generateSparseAngularPath(double& t, Times& times,
                                                              OxVector const& position, unsigned int& counter,
                                                              Path& path) {
  OxVector const& lower = m_angularWorkEnvelope.first().value();
  OxVector const& upper = m_angularWorkEnvelope.second().value();
  OxCoordinateSystemTransformation const& frame = m_workEnvelope.primaryFrame();
  unsigned int const manipulator = manipulatorIndex();
  for (unsigned int k = 0; k < 3u; ++k) {
    // Starts again at the lower limit for each axis; the angle reached on the previous axis is not
    // carried over, so each rotation is about one box axis only.
    double angle = component(lower, k);
    double const hi = component(upper, k);
    double const step = component(angularResolutions(), k);
    unsigned int const samples = countAt(m_angleCounts, k);
    for (unsigned int i = 0; i < samples; ++i) {
      // Only the entries the outputs hold are written; the caller sees the
      // shortfall in the counter.
      if (counter >= times.size() || counter >= path.size() || path[counter].size() <= manipulator) return;
      OxOrientation rotation;
      rotation.setFromAngleAxis(angle, unitAxis(k));
      // Stored before t advances, so the first placement of a generation falls exactly on the
      // start time.
      times[counter].setValue(t);
      t += timeBetweenNearPoints();
      // Position and rotation are in box coordinates; multiplying by the box frame on the left
      // carries both into the coordinates the frame is given in. The end-effector index must
      // already fit the placement, which the sizing loop of generateDenseLinearSparseAngularPath
      // sees to.
      path[counter][manipulator].setOffsetInSystem(
          endEffectorIndex(), frame * OxCoordinateSystemTransformation(position, rotation));
      ++counter;
      angle += step;
      if (angle > hi) angle = hi;
    }
  }
}

// The exact type is compared before the cast, so an object of a derived class does not equal one
// of this class.
bool OxBoxEndEffectorPathGenerator::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxBoxEndEffectorPathGenerator const*>(other);
}

// The sample gives 4 x 4 x 6 = 96 positions with 3 + 3 + 5 = 11 angles each, so 1056 placements. A
// plane takes 176 x 2 + 5 = 357 s, which puts the last placement at 5 x 357 + 175 x 2 = 2135 s.
OxBoxEndEffectorPathGenerator OxBoxEndEffectorPathGenerator::testObject() {
  double const pi = 3.14159265358979323846;
  OxBoxEndEffectorPathGenerator generator;
  generator.setWorkEnvelope(OxVector(), OxBox::unitAxes(), OxVector(0.15, 0.15, 0.25));
  generator.setLinearResolutions(OxVector(0.1, 0.1, 0.1));
  generator.setAngularWorkEnvelope(
      AngleRange(OxXmlVector(OxVector(-pi / 2, -pi / 2, -pi)), OxXmlVector(OxVector(pi / 2, pi / 2, pi))));
  generator.setAngularResolutions(OxVector(pi / 2, pi / 2, pi / 2));
  generator.setEndEffectorIndex(0u);
  generator.setStartTime(0.0);
  generator.setTimeBetweenFarPoints(5.0);
  generator.setTimeBetweenNearPoints(2.0);
  return generator;
}

// Works on testObject(), not on the members of this object.
bool OxBoxEndEffectorPathGenerator::selfTest() const {
  OxBoxEndEffectorPathGenerator sample = testObject();
  bool const result = OxXml::roundTripSelfTest(sample, "OxBoxEndEffectorPathGenerator.xml", classToken());
  Times times;
  Path path;
  // The generation is the left operand, so it runs even when the round trip has failed.
  return sample.generateSimulationTimesAndEndEffectorPath(times, path) && result;
}
