/*
 * Keeps a list of end-effectors together with three index lists (hard, soft, all) that pick out
 * which of them an operation covers. The hard, soft and all variants of a method pass their index
 * list to one general method, which walks it in order and stacks doc() rows per end-effector.
 * Error weights and velocity columns therefore share one row layout for the same index list.
 * Methods that change the list's membership end by rebuilding the index lists, because the general
 * methods use the indices without a range check. Jacobians and the sparsity analysis are delegated
 * to a Jacobian tool that is bound to the set by address.
 */
#include "control/endEffectors/oxEndEffectorSet.h"

#include <typeinfo>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxVelocityControlActiveStates.h"
#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

/// Makes `lists` one list of doc() zeros per listed end-effector where it
/// stands, keeping the storage of the lists it has.
void writeZeroLists(OxEndEffectorVector const& endEffectors, std::vector<unsigned int> const& indices,
                    OxEndEffectorValueLists::Lists& lists) {
  // The outer list is resized only when the count differs, so a velocity that already fits is
  // reused. With indices {0, 2} whose doc() are 3 and 6, the result is two lists, of 3 and 6
  // zeros.
  if (lists.size() != indices.size()) lists.resize(static_cast<unsigned int>(indices.size()));
  for (std::size_t k = 0; k < indices.size(); ++k) {
    OxEndEffectorValueLists::Values& entry = lists[static_cast<unsigned int>(k)];
    entry.resize(endEffectors[indices[k]].doc());
    // Entries that were there before the resize may hold old values, so the whole list is
    // overwritten.
    for (unsigned int j = 0; j < entry.size(); ++j) entry[j].value() = 0.0;
  }
}

/// Splits `rows` entries (entry(r) the r-th) into the listed end-effectors'
/// velocities; a velocity with another number of entries is first made the
/// compatible zero velocity; too few entries set nothing more.
template <class Entry>
void splitIntoVelocity(OxEndEffectorSet const& set, std::vector<unsigned int> const& indices,
                       OxManipulatorEndEffectorVelocity& velocity, unsigned int rows, Entry entry) {
  // Only the number of lists is compared here; the length of each list is put right by the resize
  // in the loop below. This runs before the length check, so a velocity of the wrong shape comes
  // out as zeros even when there are too few rows.
  if (velocity.generalEndEffectorVelocities().size() != indices.size()) set.writeZeroVelocity(indices, velocity);
  // With too few rows, a velocity that already had the right number of lists keeps its former
  // values. Surplus rows are ignored.
  if (rows < set.doc(indices)) {
    Ox::Print::instance().write(4, "OxEndEffectorSet::setVelocityFromColumn(): column size, %d, is too small.\n",
                                static_cast<int>(rows));
    return;
  }
  OxEndEffectorValueLists::Lists& lists = velocity.generalEndEffectorVelocities();
  // Running start of the current end-effector's rows. For doc() 3 and 6, the first list takes
  // entries 0 to 2, the second entries 3 to 8, and 9 rows are needed in total.
  unsigned int offset = 0;
  for (std::size_t k = 0; k < indices.size(); ++k) {
    unsigned int const n = set.endEffectors()[indices[k]].doc();
    OxEndEffectorValueLists::Values& values = lists[static_cast<unsigned int>(k)];
    values.resize(n);
    for (unsigned int j = 0; j < n; ++j) values[j].value() = entry(offset + j);
    offset += n;
  }
}

}  // namespace

// The tool refers to the set by address, so each constructor and the assignment must bind it to
// the object at hand.
OxEndEffectorSet::OxEndEffectorSet() { m_jacobianTool.setEndEffectorSet(this); }

OxEndEffectorSet::OxEndEffectorSet(OxEndEffectorSet const& other)
    : OxXmlCompoundType(other), m_endEffectors(other.m_endEffectors), m_jacobianTool(other.m_jacobianTool) {
  // The tool was copied from the other set, so it is bound again here; otherwise it could go on
  // working with the other set's end-effectors.
  m_jacobianTool.setEndEffectorSet(this);
  // The index lists are rebuilt, not copied. The method is virtual, but during construction the
  // call reaches this class's own version, not an override.
  trackHardAndSoftContstraints();
}

OxEndEffectorSet& OxEndEffectorSet::operator=(OxEndEffectorSet const& other) {
  // Self-assignment has nothing to change: the tool is already bound to this set and the index
  // lists already match.
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_endEffectors = other.m_endEffectors;
    m_jacobianTool = other.m_jacobianTool;
    m_jacobianTool.setEndEffectorSet(this);
    trackHardAndSoftContstraints();
  }
  return *this;
}

OxEndEffectorSet::~OxEndEffectorSet() = default;

bool OxEndEffectorSet::operator==(OxEndEffectorSet const& other) const {
  // The index lists are left out because they follow from the end-effectors, and the Jacobian tool
  // because it is working storage.
  return OxXmlCompoundType::operator==(other) && m_endEffectors == other.m_endEffectors;
}

OxXmlObject* OxEndEffectorSet::clone() const { return new OxEndEffectorSet(*this); }

OxXmlObject* OxEndEffectorSet::newObject() const { return new OxEndEffectorSet(); }

bool OxEndEffectorSet::equality(OxXmlObject const* other) const {
  // Reached only when the dynamic types match exactly, which makes the cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxEndEffectorSet const*>(other);
}

void OxEndEffectorSet::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxEndEffectorSet));
  OxXmlCompoundType::registerComponents();
  // The index lists are not registered, so they are not part of the XML and read() has to derive
  // them again.
  registerComponent(OxControl::OxEndEffectorsToken, &m_endEffectors);
}

bool OxEndEffectorSet::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  // Reading fills m_endEffectors without going through the setters. The rebuild also runs after a
  // failed read, since the list may have been partly changed by then.
  trackHardAndSoftContstraints();
  return result;
}

OxToken const& OxEndEffectorSet::classToken() { return OxControl::OxEndEffectorSetToken; }

bool OxEndEffectorSet::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxEndEffectorSet.xml", OxControl::OxEndEffectorSetToken);
}

OxEndEffectorSet OxEndEffectorSet::testObject() {
  OxEndEffectorVector endEffectors;
  endEffectors.pushBack(OxPointEndEffector::testObject());
  endEffectors.pushBack(OxPointEndEffector::testObject());
  endEffectors.pushBack(OxFrameEndEffector::testObject());
  endEffectors.pushBack(OxFrameEndEffector::testObject());
  OxEndEffectorSet set;
  // Going through the setter also builds the index lists, so the sample is ready for the hard,
  // soft and all methods.
  set.setEndEffectors(endEffectors);
  return set;
}

void OxEndEffectorSet::setEndEffectors(OxEndEffectorVector const& endEffectors) {
  m_endEffectors = endEffectors;
  trackHardAndSoftContstraints();
}

void OxEndEffectorSet::setEndEffectorsSizeToZero() {
  m_endEffectors.clear();
  trackHardAndSoftContstraints();
}

void OxEndEffectorSet::addEndEffector(OxEndEffector const& endEffector) {
  m_endEffectors.pushBack(endEffector);
  trackHardAndSoftContstraints();
}

void OxEndEffectorSet::removeEndEffector(unsigned int index) {
  m_endEffectors.erase(index);
  // Removal renumbers the elements behind the removed one, so the old indices cannot be kept.
  // After removing one of four, the list of all indices is 0, 1, 2.
  trackHardAndSoftContstraints();
}

bool OxEndEffectorSet::exchange(unsigned int index, OxEndEffector const& endEffector) {
  bool const result = m_endEffectors.exchange(index, endEffector);
  // The replacement may be hard where the old element was soft, which moves its index to the other
  // list. The size, and with it the list of all indices, stays the same.
  trackHardAndSoftContstraints();
  return result;
}

bool OxEndEffectorSet::setRelativeLinkData(unsigned int index, OxEndEffectorRelativeLinkData const& data) {
  // The index lists are not rebuilt here. They depend only on the number of elements and on
  // isHardConstraint(), so this holds as long as link data does not affect that answer.
  return m_endEffectors.setRelativeLinkData(index, data);
}

// For a good index the reference points into this set's own list, so do not hold it across a
// change to the end-effectors.
OxEndEffectorRelativeLinkData const& OxEndEffectorSet::relativeLinkData(unsigned int index) const {
  if (index < size()) return m_endEffectors[index].relativeLinkData();
  Ox::Print::instance().write(4, "OxEndEffectorSet::relativeLinkData(): bad end-effector index (%d).",
                              static_cast<int>(index));
  return OxEndEffectorRelativeLinkData::referenceObject();
}

void OxEndEffectorSet::getHardErrorWeights(OxReArray& W) const {
  getErrorWeights(m_hardConstraintIndices, W);
}
void OxEndEffectorSet::getSoftErrorWeights(OxReArray& W) const {
  getErrorWeights(m_softConstraintIndices, W);
}
void OxEndEffectorSet::getAllErrorWeights(OxReArray& W) const { getErrorWeights(m_allConstraintIndices, W); }

// W is neither sized nor cleared here. With doc() 3 and 6, the first end-effector writes at row 0
// and the second at row 3, the same layout that splitIntoVelocity() reads.
void OxEndEffectorSet::getErrorWeights(IndexList const& indices, OxReArray& W) const {
  unsigned int row = 0;
  for (unsigned int index : indices) {
    OxEndEffector const& endEffector = m_endEffectors[index];
    endEffector.insertErrorWeightComponent(row, W);
    row += endEffector.doc();
  }
}

unsigned int OxEndEffectorSet::hardDoc() const { return doc(m_hardConstraintIndices); }
unsigned int OxEndEffectorSet::softDoc() const { return doc(m_softConstraintIndices); }
unsigned int OxEndEffectorSet::allDoc() const { return doc(m_allConstraintIndices); }

// An empty list gives 0, and an index listed twice is counted twice, in step with the other
// methods that walk an index list.
unsigned int OxEndEffectorSet::doc(IndexList const& indices) const {
  unsigned int rows = 0;
  for (unsigned int index : indices) rows += m_endEffectors[index].doc();
  return rows;
}

OxManipulatorEndEffectorVelocity OxEndEffectorSet::hardCompatibleZeroVelocity() const {
  return compatibleZeroVelocity(m_hardConstraintIndices);
}
OxManipulatorEndEffectorVelocity OxEndEffectorSet::softCompatibleZeroVelocity() const {
  return compatibleZeroVelocity(m_softConstraintIndices);
}
OxManipulatorEndEffectorVelocity OxEndEffectorSet::allCompatibleZeroVelocity() const {
  return compatibleZeroVelocity(m_allConstraintIndices);
}

OxManipulatorEndEffectorVelocity OxEndEffectorSet::compatibleZeroVelocity(IndexList const& indices) const {
  OxManipulatorEndEffectorVelocity velocity;
  writeZeroVelocity(indices, velocity);
  return velocity;
}

void OxEndEffectorSet::writeZeroVelocity(IndexList const& indices,
                                         OxManipulatorEndEffectorVelocity& velocity) const {
  // Writes through the reference to the velocity's own lists, which is what lets existing storage
  // be reused.
  writeZeroLists(m_endEffectors, indices, velocity.generalEndEffectorVelocities());
}

OxManipulatorEndEffectorForce OxEndEffectorSet::hardCompatibleZeroForce() const {
  return compatibleZeroForce(m_hardConstraintIndices);
}
OxManipulatorEndEffectorForce OxEndEffectorSet::softCompatibleZeroForce() const {
  return compatibleZeroForce(m_softConstraintIndices);
}
OxManipulatorEndEffectorForce OxEndEffectorSet::allCompatibleZeroForce() const {
  return compatibleZeroForce(m_allConstraintIndices);
}

OxManipulatorEndEffectorForce OxEndEffectorSet::compatibleZeroForce(IndexList const& indices) const {
  OxEndEffectorValueLists::Lists lists;
  writeZeroLists(m_endEffectors, indices, lists);
  OxManipulatorEndEffectorForce force;
  // Forces are built in a local list and handed over through the setter, unlike velocities, which
  // are written in place.
  force.setGeneralEndEffectorForces(lists);
  return force;
}

void OxEndEffectorSet::setHardVelocityFromColumn(OxManipulatorEndEffectorVelocity& velocity,
                                                 OxReArray const& column) const {
  setVelocityFromColumn(m_hardConstraintIndices, velocity, column);
}
void OxEndEffectorSet::setSoftVelocityFromColumn(OxManipulatorEndEffectorVelocity& velocity,
                                                 OxReArray const& column) const {
  setVelocityFromColumn(m_softConstraintIndices, velocity, column);
}
void OxEndEffectorSet::setAllVelocityFromColumn(OxManipulatorEndEffectorVelocity& velocity,
                                                OxReArray const& column) const {
  setVelocityFromColumn(m_allConstraintIndices, velocity, column);
}

void OxEndEffectorSet::setVelocityFromColumn(IndexList const& indices,
                                             OxManipulatorEndEffectorVelocity& velocity,
                                             OxReArray const& column) const {
  // Takes column 0 of each row, so further columns are ignored. The lambda holds a reference to
  // the column, which is enough because it is used only during this call.
  splitIntoVelocity(*this, indices, velocity, column.rows(), [&column](unsigned int r) { return column[r][0]; });
}

void OxEndEffectorSet::setHardVelocityFromValues(OxManipulatorEndEffectorVelocity& velocity,
                                                 std::vector<double> const& values) const {
  // Shares the splitting code with the column version, so the shape and length rules are the same,
  // and so is the message, which names setVelocityFromColumn().
  splitIntoVelocity(*this, m_hardConstraintIndices, velocity, static_cast<unsigned int>(values.size()),
                    [&values](unsigned int r) { return values[r]; });
}

bool OxEndEffectorSet::getHardJacobian(OxControlExpressionContainer const* container, OxReArray& J) const {
  return getJacobian(m_hardConstraintIndices, container, J);
}
bool OxEndEffectorSet::getSoftJacobian(OxControlExpressionContainer const* container, OxReArray& J) const {
  return getJacobian(m_softConstraintIndices, container, J);
}
bool OxEndEffectorSet::getAllJacobian(OxControlExpressionContainer const* container, OxReArray& J) const {
  return getJacobian(m_allConstraintIndices, container, J);
}

bool OxEndEffectorSet::getJacobian(IndexList const& indices, OxControlExpressionContainer const* container,
                                   OxReArray& J) const {
  // Although this method is const, it works through the mutable tool, so calls on one set share
  // that tool's state and must not run at the same time.
  return m_jacobianTool.getJacobian(indices, container, J);
}

// No method that changes the end-effectors calls this, so the stored analysis describes the set as
// it was at the last call. Call it again after a change.
void OxEndEffectorSet::initializeSparsityMatrix(OxControlExpressionContainer const& container) {
  OxVelocityControlSystem const* system = container.velocityControlSystem();
  // A container without a velocity control system has no state to store into, and this is passed
  // over without a message.
  if (system == nullptr) return;
  OxManipulatorActiveState* state = OxVelocityControlActiveStates::activeState(system, container.index());
  if (state == nullptr) {
    Ox::Print::instance().write(4, "OxEndEffectorSet::initializeSparsityMatrix(): index %d out of range.\n",
                                static_cast<int>(container.index()));
    return;
  }
  OxManipulatorActivePositionState& position = state->activePositionState();
  bool isSparse = false;
  // The index and zero-start results go straight into the position state through references, while
  // the flag travels through a local because it is stored with a setter.
  m_jacobianTool.hardSparsityAnalysis(&container, position.sparsityIndices(), position.zeroStart(), isSparse);
  position.setIsSparse(isSparse);
}

void OxEndEffectorSet::trackHardAndSoftContstraints() {
  // Clearing first keeps repeated calls from adding duplicates. For end-effectors hard, soft, hard
  // the result is hard {0, 2}, soft {1}, all {0, 1, 2}.
  m_hardConstraintIndices.clear();
  m_softConstraintIndices.clear();
  m_allConstraintIndices.clear();
  for (unsigned int i = 0; i < size(); ++i) {
    if (m_endEffectors[i].isHardConstraint())
      m_hardConstraintIndices.push_back(i);
    else
      m_softConstraintIndices.push_back(i);
    // Indices are appended in ascending order, and this order sets the order of the stacked rows.
    m_allConstraintIndices.push_back(i);
  }
}
