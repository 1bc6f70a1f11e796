/*
 * Keeps one box per link in a sweep-and-prune engine and turns the engine's overlapping interval
 * ids back into pairs of links. A call to intersectionList builds the tables and the engine if
 * needed, refreshes the boxes if they are marked stale, and then reads the pairs through
 * m_intervalTable. The build, the two id conversions and both update methods rely on the same
 * numbering, links first and then the base, so a change to it has to be made in each. Nothing here
 * notices a moved manipulator by itself: invalidateAll has to be called before the next query.
 */
#include "manipulator/stated/oxSystemActiveBoundingBoxState.h"

#include <algorithm>
#include <typeinfo>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// The unsigned form of -2. It is larger than a real joint count, so a test such as index < dof
// turns it down and the base needs its own branch.
std::uint32_t const kBaseLink = 0xFFFFFFFEu;

typedef OxPositionState::JointVector JointVector;

/// Whether b holds a's joint values and base placement, by plain value
/// comparison (this runs for every manipulator at every state). Qualified
/// calls: no class derives from the position state or its vectors. The
/// placements' values go first, as they differ for every body that moved;
/// only equal values need the whole comparison of the placements.
bool samePosition(OxPositionState const& a, OxPositionState const& b) {
  OxCoordinateSystemTransformation const& xa = a.OxPositionState::coordSysXForm();
  OxCoordinateSystemTransformation const& xb = b.OxPositionState::coordSysXForm();
  if (!(xa.translation() == xb.translation()) || !(xa.orientation() == xb.orientation())) return false;
  JointVector const& qa = a.OxPositionState::jointPositions();
  JointVector const& qb = b.OxPositionState::jointPositions();
  unsigned int const n = qa.JointVector::size();
  if (n != qb.JointVector::size()) return false;
  // Compared without a tolerance, so the smallest change in a joint gives new boxes, and a NaN,
  // which equals nothing, makes the manipulator count as moved each time.
  for (unsigned int k = 0; k < n; ++k)
    if (qa[k].value() != qb[k].value()) return false;
  return xa == xb;
}

/// b takes a's joint values and base placement, in place.
void copyPosition(OxPositionState const& a, OxPositionState& b) {
  JointVector const& qa = a.OxPositionState::jointPositions();
  JointVector& qb = b.OxPositionState::jointPositions();
  unsigned int const n = qa.JointVector::size();
  if (qb.JointVector::size() != n) qb.resize(n);
  for (unsigned int k = 0; k < n; ++k) qb[k].value() = qa[k].value();
  // The whole placement is copied, not just translation and orientation, because samePosition ends
  // by comparing whole placements and could otherwise fail to find a match.
  b.OxPositionState::coordSysXForm() = a.OxPositionState::coordSysXForm();
}

}  // namespace

OxSystemActiveBoundingBoxState::OxSystemActiveBoundingBoxState() = default;

// m_box and m_buildBoxes are left out because each use fills them afresh. The stored positions and
// their flags go along with the engine, as they describe the boxes inside it; copying one without
// the other could make a refresh skip boxes that are out of date.
OxSystemActiveBoundingBoxState::OxSystemActiveBoundingBoxState(OxSystemActiveBoundingBoxState const& other)
    : OxXmlCompoundType(other),
      m_engine(other.m_engine),
      m_manipulatorTable(other.m_manipulatorTable),
      m_intervalTable(other.m_intervalTable),
      m_initialized(other.m_initialized),
      m_positionsValid(other.m_positionsValid),
      m_tolerance(other.m_tolerance),
      m_baseFrames(other.m_baseFrames),
      m_boxedPositions(other.m_boxedPositions),
      m_boxedValid(other.m_boxedValid) {}

OxSystemActiveBoundingBoxState& OxSystemActiveBoundingBoxState::operator=(
    OxSystemActiveBoundingBoxState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_engine = other.m_engine;
    m_manipulatorTable = other.m_manipulatorTable;
    m_intervalTable = other.m_intervalTable;
    m_initialized = other.m_initialized;
    m_positionsValid = other.m_positionsValid;
    m_tolerance = other.m_tolerance;
    m_baseFrames = other.m_baseFrames;
    m_boxedPositions = other.m_boxedPositions;
    m_boxedValid = other.m_boxedValid;
  }
  return *this;
}

OxSystemActiveBoundingBoxState::~OxSystemActiveBoundingBoxState() = default;

// The stored positions and base frames are not compared, so two equal objects may still refresh
// different boxes on their next update.
bool OxSystemActiveBoundingBoxState::operator==(OxSystemActiveBoundingBoxState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_initialized == other.m_initialized &&
         m_manipulatorTable == other.m_manipulatorTable && m_intervalTable == other.m_intervalTable &&
         m_positionsValid == other.m_positionsValid && m_tolerance == other.m_tolerance;
}

void OxSystemActiveBoundingBoxState::intervalIDtoShapeKeyID(unsigned int const& id,
                                                            OxManipulatorSystem const& system,
                                                            OxShapeStateCacheKey& key) const {
  auto const& manipulators = system.manipulators();
  unsigned int sum = 0;
  for (unsigned int i = 0; i < manipulators.size(); ++i) {
    unsigned int const dof = manipulators[i].jointDof();
    // A manipulator with dof joints owns dof + 1 ids from sum on. With joint counts 2 and 3, id 2
    // is the first base, as 2 - 0 == 2, while id 5 fails 5 <= 2, moves sum to 3 and becomes link 2
    // of manipulator 1. The key's shape index is not touched.
    if (id <= sum + dof) {
      key.setManipID(i);
      key.setLinkID(id - sum == dof ? kBaseLink : id - sum);
      return;
    }
    sum += dof + 1;
  }
}

void OxSystemActiveBoundingBoxState::shapeKeyIDToIntervalID(OxShapeStateCacheKey const& key,
                                                            OxManipulatorSystem const& system,
                                                            unsigned int& id) const {
  auto const& manipulators = system.manipulators();
  unsigned int sum = 0;
  unsigned int const m = key.manipID();
  for (unsigned int i = 0; i < m && i < manipulators.size(); ++i) sum += manipulators[i].jointDof() + 1;
  // The base needs its own case, as adding 0xFFFFFFFE would wrap round. With joint counts 2 and 3,
  // manipulator 1 starts at sum 3, so its link 2 gets 3 + 2 = 5 and its base 3 + 3 = 6.
  if (key.linkID() == kBaseLink)
    id = sum + (m < manipulators.size() ? manipulators[m].jointDof() : 0);
  else
    id = sum + key.linkID();
}

void OxSystemActiveBoundingBoxState::buildAABBDatabase(OxManipulatorSystem const& system,
                                                       ActiveStateVector& states) {
  m_manipulatorTable.clear();
  m_intervalTable.clear();
  m_buildBoxes.resize(0);
  if (states.size() == 0) return;
  auto const& manipulators = system.manipulators();
  unsigned int const n = manipulators.size();
  m_baseFrames.assign(n, OxCoordinateSystemTransformation());
  m_boxedPositions.assign(n, OxPositionState());
  m_boxedValid.assign(n, false);
  unsigned int count = 0;
  for (unsigned int i = 0; i < n && i < states.size(); ++i) {
    OxIndividualManipulator const& manipulator = manipulators[i];
    OxManipulatorActivePositionState& position = states[i].activePositionState();
    unsigned int const dof = manipulator.jointDof();
    // Here count is still the id of this manipulator's first link, so the entry has to be made
    // before the loop advances it: joint counts 2 and 3 give (0, 2) and (3, 3).
    m_manipulatorTable.emplace_back(count, dof);
    for (unsigned int j = 0; j < dof; ++j) {
      OxManipulatorLink const* link = manipulator.linkByIndex(j);
      if (!link) continue;
      link->axisAlignedBoundingBoxInSystem(position, m_box);
      // With a tolerance of 0.01, two links' boxes overlap once the gap between the plain boxes
      // falls below 0.02, but a link and a base only below 0.01, as the base box is not grown.
      m_box.enlarge(2.0 * m_tolerance);
      // A box's place in m_buildBoxes becomes its interval id, so each push goes with one entry in
      // m_intervalTable and one step of count.
      m_buildBoxes.pushBack(m_box);
      m_intervalTable.emplace_back(i, j);
      ++count;
    }
    manipulator.axisAlignedBoundingBoxInSystem(position, m_box);
    m_baseFrames[i] = manipulator.primaryFrameInSystem(position);
    m_boxedPositions[i] = position.positionState();
    m_boxedValid[i] = true;
    m_buildBoxes.pushBack(m_box);
    m_intervalTable.emplace_back(i, kBaseLink);
    ++count;
  }
  m_engine.initialize(m_buildBoxes);
  // m_positionsValid is not set here. On a fresh object intersectionList therefore still runs
  // updateBoxPositions, which finds the stored positions equal, skips the boxes and goes on to
  // sort.
  m_initialized = true;
}

bool OxSystemActiveBoundingBoxState::computeBox(OxManipulatorLink const& link,
                                                OxManipulatorActivePositionState& state, unsigned int& id) {
  OxIndividualManipulator const* manipulator = link.manipulator();
  if (!manipulator) return false;
  unsigned int const m = manipulator->manipulatorIndex();
  // Before a build the table is empty, so this also turns down every link then.
  if (m >= m_manipulatorTable.size()) return false;
  unsigned int const first = m_manipulatorTable[m].first;
  unsigned int const dof = m_manipulatorTable[m].second;
  std::uint32_t const index = link.linkIndex();
  if (index < dof) {
    id = first + index;
    link.axisAlignedBoundingBoxInSystem(state, m_box);
    m_box.enlarge(2.0 * m_tolerance);
    return true;
  }
  if (index == kBaseLink) {
    id = first + dof;
    link.axisAlignedBoundingBoxInSystem(state, m_box);
    return true;
  }
  return false;
}

void OxSystemActiveBoundingBoxState::updateLinkPosition(OxManipulatorLink const& link,
                                                        OxManipulatorActivePositionState& state) {
  unsigned int id = 0;
  if (!computeBox(link, state, id)) return;
  m_engine.updateAABB(m_box, id);
  // The manipulator's boxes no longer all belong to one known position.
  unsigned int const m = link.manipulator()->manipulatorIndex();
  if (m < m_boxedValid.size()) m_boxedValid[m] = false;
}

void OxSystemActiveBoundingBoxState::updateBoxPositions(OxManipulatorSystem const& system,
                                                        ActiveStateVector& states) {
  auto const& manipulators = system.manipulators();
  unsigned int const n = manipulators.size();
  if (m_baseFrames.size() < n) m_baseFrames.resize(n);
  if (m_boxedPositions.size() < n) {
    m_boxedPositions.resize(n);
    m_boxedValid.resize(n, false);
  }
  // Qualified calls: this runs for every link at every state, no class
  // derives from the manipulator, the states or the box, and no link class
  // overrides the box or frame reads.
  unsigned int const count =
      std::min({n, states.ActiveStateVector::size(), static_cast<unsigned int>(m_manipulatorTable.size())});
  // The smallest of the three sizes bounds the loop, so a manipulator without an active state or a
  // table entry is passed over; before a build that is all of them.
  for (unsigned int i = 0; i < count; ++i) {
    OxIndividualManipulator const& manipulator = manipulators[i];
    OxManipulatorActivePositionState& position = states[i].OxManipulatorActiveState::activePositionState();
    OxPositionState const& current = position.OxManipulatorActivePositionState::positionState();
    if (m_boxedValid[i] && samePosition(current, m_boxedPositions[i])) continue;
    copyPosition(current, m_boxedPositions[i]);
    m_boxedValid[i] = true;
    unsigned int const first = m_manipulatorTable[i].first;
    unsigned int const dof = m_manipulatorTable[i].second;
    // By this manipulator's own block: the links of a manipulator that
    // reuses another's tree point back to that other manipulator.
    for (unsigned int j = 0; j < dof; ++j) {
      OxManipulatorLink const* link = manipulator.OxIndividualManipulator::linkByIndex(j);
      if (!link) continue;
      link->OxManipulatorLink::axisAlignedBoundingBoxInSystem(position, m_box);
      m_box.OxAxisAlignedBoundingBox::enlarge(2.0 * m_tolerance);
      m_engine.updateAABB(m_box, first + j);
    }
    OxCoordinateSystemTransformation const& baseFrame =
        manipulator.OxManipulatorLink::primaryFrameInSystem(position);
    // An arm moving on a fixed base gets new link boxes but leaves here with its base box kept. A
    // free base goes on even when only its joints changed.
    if (manipulator.OxIndividualManipulator::isFixedBase() && baseFrame == m_baseFrames[i]) continue;
    m_baseFrames[i] = baseFrame;
    manipulator.OxManipulatorLink::axisAlignedBoundingBoxInSystem(position, m_box);
    m_engine.updateAABB(m_box, first + dof);
  }
  // One sort after all boxes are in. It runs even when nothing was boxed again, so changes left
  // unsorted by updateLinkPosition are taken in too.
  sortDatabase();
}

OxSystemActiveBoundingBoxState::IntersectionList const& OxSystemActiveBoundingBoxState::intersectionList(
    OxManipulatorSystem const& system, ActiveStateVector& states) {
  // The build comes first because updateBoxPositions takes its loop bound and its ids from the
  // tables.
  if (!m_initialized) buildAABBDatabase(system, states);
  if (!m_positionsValid) {
    updateBoxPositions(system, states);
    m_positionsValid = true;
  }
  m_intersectionList.clear();
  unsigned int const ids = m_intervalTable.size();
  for (auto const& pair : m_engine.intersections()) {
    if (pair.first >= ids || pair.second >= ids) continue;
    m_intersectionList.emplace_back(m_intervalTable[pair.first], m_intervalTable[pair.second]);
  }
  return m_intersectionList;
}

OxToken const& OxSystemActiveBoundingBoxState::classToken() {
  return OxManip::OxSystemActiveBoundingBoxStateToken;
}

OxXmlObject* OxSystemActiveBoundingBoxState::clone() const {
  return new OxSystemActiveBoundingBoxState(*this);
}

OxXmlObject* OxSystemActiveBoundingBoxState::newObject() const {
  return new OxSystemActiveBoundingBoxState();
}

// The exact type is checked before the cast, so null or an object of another class, even a derived
// one, compares unequal.
bool OxSystemActiveBoundingBoxState::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemActiveBoundingBoxState const*>(other);
}

bool OxSystemActiveBoundingBoxState::selfTest() const {
  // This empty sample is enough for both conversions below, as they read joint counts from the
  // system and not from the tables.
  OxSystemActiveBoundingBoxState const sample = testObject();
  bool ok = OxXml::roundTripSelfTest(sample, "OxSystemActiveBoundingBoxState.xml",
                                     OxManip::OxSystemActiveBoundingBoxStateToken);
  // Visiting each manipulator's links in index order and then its base must
  // number the intervals 0, 1, 2, ..., and the ids must map back to the keys.
  OxManipulatorSystem const system = OxManipulatorSystem::testObject();
  OxShapeStateCacheKey key;
  std::vector<unsigned int> ids;
  std::vector<OxShapeStateCacheKey> keys;
  OxManipulatorSystem::ManipulatorVector const& manipulators = system.manipulators();
  for (unsigned int i = 0; i < manipulators.size(); ++i) {
    OxIndividualManipulator const& manipulator = manipulators[i];
    key.setManipID(i);
    unsigned int const n = manipulator.jointDof();
    for (unsigned int j = 0; j <= n; ++j) {
      OxManipulatorLink const* link = j < n ? manipulator.linkByIndex(j) : &manipulator;
      ok = link != nullptr && ok;
      if (link == nullptr) continue;
      key.setLinkID(static_cast<unsigned int>(link->linkIndex()));
      unsigned int id = 0;
      sample.shapeKeyIDToIntervalID(key, system, id);
      ids.push_back(id);
      keys.push_back(key);
    }
  }
  for (unsigned int k = 0; k < ids.size(); ++k) {
    ok = ids[k] == k && ok;
    sample.intervalIDtoShapeKeyID(ids[k], system, key);
    ok = key == keys[k] && ok;
  }
  return ok;
}

// No member is registered, as the boxes can be built again from the system and its states on the
// first query.
void OxSystemActiveBoundingBoxState::registerComponents() {}
