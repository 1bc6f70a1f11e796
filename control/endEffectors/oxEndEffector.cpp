/*
 * Holds what the kinds of end-effector share: link lookup, copying and registration of the common
 * settings, the motion of points and joints, and the rows of Jacobians, sparsity patterns and
 * weights. To fill a Jacobian, a kind clears its rows, then writes joint columns by walking from a
 * link up to the base, then either takes off the relative link's motion or adds the six base
 * columns. The sparsity functions walk the same chains and must mark what the Jacobian functions
 * write. Editing goes through a text buffer, filled from the settings, changed entry by entry and
 * read back whole.
 */
#include "control/endEffectors/oxEndEffector.h"

#include <algorithm>

#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxMath.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "matrixUtilities/oxReArray.h"

// The value is given at the declaration in the class. This definition provides the storage needed,
// before C++17, when the constant is bound to a reference.
unsigned int const OxEndEffector::m_theBaseDof;

// The buffer of editable texts is not copied. The new object starts with its own and fills it when
// editableValues is called.
OxEndEffector::OxEndEffector(OxEndEffector const& other)
    : OxXmlCompoundType(other),
      m_linkIdentifier(other.m_linkIdentifier),
      m_relativeLinkData(other.m_relativeLinkData),
      m_isHardConstraint(other.m_isHardConstraint),
      m_editingLabels(other.m_editingLabels),
      m_editableValueCount(other.m_editableValueCount) {}

OxEndEffector& OxEndEffector::operator=(OxEndEffector const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_linkIdentifier.value() = other.m_linkIdentifier.value();
    m_relativeLinkData = other.m_relativeLinkData;
    m_isHardConstraint.value() = other.m_isHardConstraint.value();
    m_editingLabels = other.m_editingLabels;
    m_editableValueCount = other.m_editableValueCount;
  }
  return *this;
}

// The text buffer is left out of the comparison, so looking at or editing the texts does not make
// two otherwise equal end-effectors differ.
bool OxEndEffector::operator==(OxEndEffector const& other) const {
  return OxXmlCompoundType::operator==(other) && m_linkIdentifier.value() == other.m_linkIdentifier.value() &&
         m_relativeLinkData == other.m_relativeLinkData &&
         m_isHardConstraint.value() == other.m_isHardConstraint.value() &&
         m_editingLabels == other.m_editingLabels && m_editableValueCount == other.m_editableValueCount;
}

bool OxEndEffector::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxEndEffector::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxEndEffector::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// The editable value count is not registered: it belongs to the kind, which sets it in code, and
// is not read from a document.
void OxEndEffector::registerComponents() {
  registerComponent(OxControl::OxLinkIdentifierToken, &m_linkIdentifier);
  registerComponent(OxControl::OxRelativeLinkDataToken, &m_relativeLinkData);
  registerComponent(OxControl::OxIsHardConstraintToken, &m_isHardConstraint);
  registerComponent(OxControl::OxEditingLabelsToken, &m_editingLabels);
}

// Makes rows first to first + doc() exist with the given number of columns and zero entries; rows
// before first that exist already are not touched. With first = 3, doc() = 3 and four rows in J,
// rows 4 and 5 are added and rows 3 to 5 end up cleared. Kinds rely on the zeros, since they write
// just the columns that a joint or the base affects.
void OxEndEffector::rightSizeJacobian(unsigned int first, unsigned int columns, OxReArray& J) const {
  unsigned int const n = first + doc();
  unsigned int const old = J.rows();
  // Rows are added but not removed, so end-effectors further down keep theirs. A gap between the
  // old end and first is filled with zero rows as well.
  if (old < n) {
    J.resize(n);
    for (unsigned int i = old; i < n; ++i) J[i].assign(columns, 0.0);
  }
  // Also when growing: an old row inside this end-effector's rows would
  // otherwise keep stale entries beside the ones the kind writes. A row of
  // the right length, the case of every step, is cleared in place.
  for (unsigned int i = first; i < n; ++i) {
    std::vector<double>& row = J[i];
    if (row.size() == columns)
      std::fill(row.begin(), row.end(), 0.0);
    else
      row.assign(columns, 0.0);
  }
}

// The counterpart of rightSizeJacobian for the pattern. Called with the same first and columns, it
// gives S the same layout as J, with nothing marked in this end-effector's rows.
void OxEndEffector::rightSizeSparsityDescriptionMatrix(unsigned int first, unsigned int columns,
                                                       SparsityMatrix& S) const {
  unsigned int const n = first + doc();
  std::size_t const old = S.size();
  if (old < n) {
    S.resize(n);
    for (std::size_t i = old; i < n; ++i) S[i].assign(columns, false);
  }
  for (unsigned int i = first; i < n; ++i) S[i].assign(columns, false);
}

void OxEndEffector::setEditableValues() {
  // The argument must not alias the buffer that the kind may rebuild.
  StringVector const values = m_editableValueBuffer;
  // Dispatches to the kind's own overload, which parses the texts and may refuse a list of the
  // wrong length.
  setEditableValues(values);
}

// Changes a text in the buffer and not the setting behind it; the setting follows when
// setEditableValues() is called without arguments. An index past the end is ignored.
void OxEndEffector::setEditableValue(unsigned int const& index, std::string const& text) {
  // An empty buffer is filled first, so that the entries not being edited hold the current
  // settings when the whole list is read back.
  if (m_editableValueBuffer.size() == 0) editableValues();
  if (index < m_editableValueBuffer.size()) m_editableValueBuffer[index].value() = text;
}

// True means that the placement was converted. Without a relative link it is passed through
// unchanged and the result is false.
bool OxEndEffector::convertPlacementFromSystemToRelative(OxIndividualManipulator const& manipulator,
                                                         OxCoordinateSystemTransformation const& placement,
                                                         OxManipulatorActiveState& state,
                                                         OxCoordinateSystemTransformation& relative) const {
  if (!m_relativeLinkData.isRelativeLink()) {
    relative = placement;
    return false;
  }
  OxManipulatorLink const* link = manipulator.linkByIdentifier(m_relativeLinkData.relativeLinkID());
  // An unknown identifier also gives false, but leaves relative as the caller had it.
  if (link == nullptr) return false;
  // Expresses the placement in the relative link's primary frame. With that frame at (1, 0, 0),
  // not rotated, a placement at (3, 0, 0) becomes (2, 0, 0).
  relative = link->primaryFrameInSystem(state.activePositionState()).inverse() * placement;
  return true;
}

namespace {

/// The unit joint motions of the joints of one chain: unitJointMotion's
/// arithmetic, with the joint vector and the link entries found once for the
/// chain rather than through the state's virtual accessors at every joint.
class ChainMotions {
public:
  // Qualified calls: no class derives from the state's parts.
  explicit ChainMotions(OxManipulatorActivePositionState& state)
      : m_state(state),
        m_q(state.OxManipulatorActivePositionState::positionState().OxPositionState::jointPositions()),
        m_entries(state.OxManipulatorActivePositionState::linkPositionStates()) {}

  /// The motion of joint link k (index j) for the system point p.
  void motion(OxManipulatorLink const& k, std::uint32_t j, OxVector const& p, OxVector& linear,
              OxVector& angular) const {
    // A frame already stored is read in place, as dhFrameInSystem would
    // return it; any other is left to that call.
    bool const stored = j < m_entries.OxXmlVectorType<OxLinkPositionState>::size() &&
                        m_entries[j].OxLinkPositionState::locationInSystemValid();
    OxCoordinateSystemTransformation const& D =
        stored ? m_entries[j].OxLinkPositionState::dhFrame() : k.dhFrameInSystem(m_state);
    // A joint beyond the end of the position vector is taken at position 0.
    double const position =
        j < m_q.OxXmlVectorType<OxXmlBasicType<double> >::size() ? m_q[j].value() : 0.0;
    OxLinkKinematicsContainer const& kinematics = k.linkKinematicsContainer();
    OxLinkKinematics const* element = kinematics.OxLinkKinematicsContainer::topElement();
    // topElement may be null, and then the container does the calculation. The rate is 1, so the
    // result is directly a Jacobian column and scales with the joint rate.
    OxGeneralMotion const& unit =
        element ? element->calculateVelocity(position, 1.0) : kinematics.calculateVelocity(position, 1.0);
    OxOrientation const& R = D.orientation();
    // Has to be set before the linear part, which uses it. For a joint turning about z at the
    // system origin and p = (2, 0, 0), angular is (0, 0, 1) and linear is (0, 2, 0).
    angular = R * unit.angular();
    linear = R * unit.linear() + angular.cross(p - D.translation());
  }

private:
  // These are references into the state, so an object of this class must not outlive the state it
  // was made from.
  OxManipulatorActivePositionState& m_state;
  OxPositionState::JointVector const& m_q;
  OxManipulatorActivePositionState::LinkStateVector const& m_entries;
};

}  // namespace

// The form for a single joint. Code that walks a whole chain keeps one ChainMotions instead, as
// insertFrameMotionRows does.
void OxEndEffector::unitJointMotion(OxManipulatorLink const& jointLink, OxVector const& p,
                                    OxManipulatorActivePositionState& state, OxGeneralMotion& motion) {
  ChainMotions(state).motion(jointLink, jointLink.linkIndex(), p, motion.linear(), motion.angular());
}

void OxEndEffector::getFrameMotion(OxManipulatorLink const& jointLink,
                                   OxManipulatorLink const& endEffectorLink,
                                   OxCoordinateSystemTransformation const& frame,
                                   OxManipulatorActivePositionState& state, OxGeneralMotion& motion) const {
  // Just the translation of the frame matters: the motion is that of a point, in system axes, and
  // turning the frame about its origin does not change it.
  OxVector const p = endEffectorLink.primaryFrameInSystem(state) * frame.translation();
  unitJointMotion(jointLink, p, state, motion);
}

// The point is given in the link's primary frame. With no linear velocity, an angular velocity of
// (0, 0, 2) and a rotated offset of (0.5, 0, 0), the result is (0, 1, 0).
OxVector OxEndEffector::pointVelocity(OxManipulatorLink const& link, OxVector const& point,
                                      OxManipulatorActiveState& state) {
  OxGeneralMotion const& V = link.primaryFrameVelocityInSystem(state);
  OxVector const r = link.primaryFrameInSystem(state.activePositionState()).orientation() * point;
  return V.linear() + V.angular().cross(r);
}

OxVector OxEndEffector::pointAcceleration(OxManipulatorLink const& link, OxVector const& point,
                                          OxManipulatorActiveState& state) {
  // The point in DH coordinates; a fixed point's acceleration in DH axes, then
  // turned into system axes.
  OxVector const t = link.primaryFrame() * point;
  OxGeneralMotion const& A = link.dhFrameAccelerationInLocal(state);
  OxVector const w = link.dhFrameVelocityInLocal(state).angular();
  // The acceleration of the DH origin, the tangential part and the centripetal part, all in DH
  // axes. With A zero, w = (0, 0, 2) and t = (1, 0, 0), w x t is (0, 2, 0) and the result (-4, 0,
  // 0), which points towards the axis.
  OxVector const local = A.linear() + A.angular().cross(t) + w.cross(w.cross(t));
  return link.dhFrameInSystem(state.activePositionState()).orientation() * local;
}

OxVector OxEndEffector::pointPosition(OxManipulatorLink const& link, OxVector const& point,
                                      OxManipulatorActivePositionState& state) const {
  return link.primaryFrameInSystem(state) * point;
}

OxManipulatorLink const* OxEndEffector::endEffectorLink(OxIndividualManipulator const& manipulator) const {
  return manipulator.linkByIdentifier(m_linkIdentifier.value());
}

// The format must take exactly one string, the link identifier. The caller still has to handle the
// null that comes back after the message.
OxManipulatorLink const* OxEndEffector::endEffectorLinkOrWarn(OxIndividualManipulator const& manipulator,
                                                              char const* format) const {
  OxManipulatorLink const* link = endEffectorLink(manipulator);
  if (link == nullptr) Ox::Print::instance().write(4, format, linkIdentifier().c_str());
  return link;
}

// When the link is unknown the placement is left untouched, so the caller must have given it a
// usable value.
void OxEndEffector::offsetPlacement(OxIndividualManipulator const& manipulator,
                                    OxManipulatorActiveState& state,
                                    OxCoordinateSystemTransformation const& offset, char const* format,
                                    OxCoordinateSystemTransformation& placement) const {
  if (OxManipulatorLink const* link = endEffectorLinkOrWarn(manipulator, format))
    placement = link->primaryFrameInSystem(state.activePositionState()) * offset;
}

void OxEndEffector::filterFromPlacement(OxIndividualManipulator const& manipulator,
                                        OxGeneralMotionFilter const& filter,
                                        OxCoordinateSystemTransformation const& desired,
                                        OxGeneralMotion const& feedForward, double timeStep,
                                        OxManipulatorActiveState& state, OxGeneralMotion& filtered) const {
  OxCoordinateSystemTransformation current;
  calculatePlacement(manipulator, state, current);
  // Without its link an end-effector has no meaningful current placement, so the filter is not run
  // and the command is a default motion.
  if (endEffectorLink(manipulator) == nullptr) {
    filtered = OxGeneralMotion();
    return;
  }
  filter.calculateGeneralMotion(current, desired, feedForward, timeStep, filtered);
}

double OxEndEffector::originDistance(OxCoordinateSystemTransformation const& a,
                                     OxCoordinateSystemTransformation const& b) {
  // The rotation in the inverse does not change the length, so this is the plain distance between
  // the origins: 5 for (0, 0, 0) and (3, 4, 0).
  return (a.inverse() * b).translation().mag();
}

double OxEndEffector::timeAtMotionThreshold(OxCoordinateSystemTransformation const& a,
                                            OxCoordinateSystemTransformation const& b) const {
  // Uses the kind's own difference and threshold: a difference of 0.5 at a threshold of 0.1 gives
  // 5. nonZeroPos stands between a zero threshold and the division.
  return difference(a, b) / OxMath::nonZeroPos(motionThreshold());
}

// Null has two meanings: no relative link is set, which is silent, or its identifier is unknown,
// which is reported. Callers that must tell them apart test isRelativeLink first.
OxManipulatorLink const* OxEndEffector::relativeLink(OxIndividualManipulator const& manipulator,
                                                     OxEndEffectorRelativeLinkData const& relative,
                                                     char const* context) {
  if (!relative.isRelativeLink()) return nullptr;
  OxManipulatorLink const* link = manipulator.linkByIdentifier(relative.relativeLinkID());
  if (link == nullptr)
    Ox::Print::instance().write(4, "%s: bad relative link identifier: %s.\n", context,
                                relative.relativeLinkID().c_str());
  return link;
}

namespace {

/// Components 0 to 2 linear, 3 to 5 angular, and beyond 5 the angular ones
/// again, as the 6-vector is read component by component.
unsigned int componentSlot(unsigned int c) { return c < 3 ? c : 3 + c % 3; }

/// The rows of J that components first .. first + count - 1 of the chain
/// columns go to: the storage and component slot of the first six found once
/// for all the joints of a chain.
class TargetRows {
public:
  // Row addresses are taken here, so the rows must exist already and J must not be resized while
  // the object is in use. With firstComponent 3 and count 3 the slots are 3, 4 and 5, and write
  // stores the angular part alone.
  TargetRows(OxReArray& J, unsigned int row, unsigned int firstComponent, unsigned int count)
      : m_J(J),
        m_row(row),
        m_first(firstComponent),
        m_count(count),
        m_held(count < theMost ? count : theMost),
        m_allSix(firstComponent == 0 && count == 6) {
    for (unsigned int c = 0; c < m_held; ++c) {
      m_rows[c] = J[row + c].data();
      m_slots[c] = componentSlot(firstComponent + c);
    }
  }

  /// Column j of the rows = (linear, angular), or less it when subtract.
  void write(std::uint32_t j, OxVector const& linear, OxVector const& angular, bool subtract) const {
    double const values[6] = {linear.x, linear.y, linear.z, angular.x, angular.y, angular.z};
    if (m_allSix && !subtract) {
      // A frame's six rows, the common kind and case, in straight stores.
      m_rows[0][j] = values[0];
      m_rows[1][j] = values[1];
      m_rows[2][j] = values[2];
      m_rows[3][j] = values[3];
      m_rows[4][j] = values[4];
      m_rows[5][j] = values[5];
      return;
    }
    // Handles partial row sets and subtraction, by way of the slots found in the constructor.
    for (unsigned int c = 0; c < m_held; ++c) store(m_rows[c][j], values[m_slots[c]], subtract);
    // Components past the sixth have no stored address, so their row is looked up in J for each
    // write.
    for (unsigned int c = m_held; c < m_count; ++c)
      store(m_J[m_row + c][j], values[componentSlot(m_first + c)], subtract);
  }

private:
  static constexpr unsigned int theMost = 6;
  // Subtraction works on the entry already there, so the end-effector's own chain has to be
  // written before the relative link's.
  static void store(double& entry, double value, bool subtract) { entry = subtract ? entry - value : value; }
  OxReArray& m_J;
  unsigned int m_row, m_first, m_count, m_held;
  bool m_allSix;
  double* m_rows[theMost];
  unsigned int m_slots[theMost];
};

/// Row `row` (component c of the 6-vector), the base columns from b: the block
/// [I | -[r]x] for a linear component, the unit angular entry otherwise.
void writeBaseRow(unsigned int c, OxVector const& r, unsigned int b, std::vector<double>& row) {
  // Entries that are zero are not written, so the row must have been cleared. The linear rows
  // express v + w x r for a base with velocity v and angular velocity w: with r = (1, 2, 3) and b
  // = 7, component 0 sets column 7 to 1, column 11 to 3 and column 12 to -2.
  switch (c) {
    case 0:
      row[b] = 1.0;
      row[b + 4] = r.z;
      row[b + 5] = -r.y;
      break;
    case 1:
      row[b + 1] = 1.0;
      row[b + 3] = -r.z;
      row[b + 5] = r.x;
      break;
    case 2:
      row[b + 2] = 1.0;
      row[b + 3] = r.y;
      row[b + 4] = -r.x;
      break;
    default:
      row[b + c] = 1.0;
      break;
  }
}

void markBaseRow(unsigned int c, unsigned int b, std::vector<bool>& row) {
  // Marks the columns writeBaseRow sets for the same component, whatever the value of r, so the
  // pattern holds for every posture. A change in one function needs the same change in the other.
  switch (c) {
    case 0:
      row[b] = row[b + 4] = row[b + 5] = true;
      break;
    case 1:
      row[b + 1] = row[b + 3] = row[b + 5] = true;
      break;
    case 2:
      row[b + 2] = row[b + 3] = row[b + 4] = true;
      break;
    default:
      row[b + c] = true;
      break;
  }
}

}  // namespace

// Writes the columns of components firstComponent onwards for a point at offset in the link's
// primary frame. The rows must have been sized and cleared beforehand, with six columns after the
// joints when the base is free and no relative link is used.
void OxEndEffector::insertFrameMotionRows(OxIndividualManipulator const& manipulator,
                                          OxManipulatorLink const& link, OxVector const& offset,
                                          OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                                          OxManipulatorActivePositionState& state,
                                          unsigned int firstComponent, unsigned int count, unsigned int row,
                                          OxReArray& J, char const* context) {
  unsigned int const n = manipulator.jointDof();
  OxVector const p = link.primaryFrameInSystem(state) * offset;
  TargetRows const target(J, row, firstComponent, count);
  ChainMotions const chain(state);
  OxVector v;
  OxVector w;
  OxManipulatorLink const* parent;
  // Only joints between the link and the base move the point; other columns keep the zeros from
  // the sizing. The walk ends at the base, which has no parent and no joint column.
  for (OxManipulatorLink const* k = &link; (parent = k->parentLink()) != nullptr; k = parent) {
    std::uint32_t const j = k->linkIndex();
    // A link whose index is not that of a joint has no column here. Writing it would hit the base
    // columns or run past the row.
    if (j >= n) continue;
    chain.motion(*k, j, p, v, w);
    target.write(j, v, w, false);
  }
  if (relative.isRelativeLink()) {
    OxManipulatorLink const* reference = relativeLink(manipulator, relative, context);
    // The rows then stay as the absolute joint motion, and the base columns remain zero.
    if (reference == nullptr) return;
    // The motion of the point fixed to the relative link that coincides with
    // the end-effector point: the relative link's origin motion shifted by d.
    OxVector const a = reference->primaryFrameInSystem(state).translation();
    OxVector const d = p - a;
    for (OxManipulatorLink const* k = reference; (parent = k->parentLink()) != nullptr; k = parent) {
      std::uint32_t const j = k->linkIndex();
      if (j >= n) continue;
      chain.motion(*k, j, a, v, w);
      // Moves the velocity from the relative link's origin a to the end-effector point p. For a
      // joint that carries both links this equals the value written above, so the difference
      // cancels to zero up to rounding.
      v += w.cross(d);
      target.write(j, v, w, true);
    }
    // Motion of the base does not alter a placement relative to one of its own links, so no base
    // column is written.
    return;
  }
  if (isFixedBase) return;
  // The lever arm starts at the base's DH origin, so the base columns refer to a base velocity
  // given at that point.
  OxVector const r = p - manipulator.dhFrameInSystem(state).translation();
  for (unsigned int c = 0; c < count; ++c) writeBaseRow(firstComponent + c, r, n, J[row + c]);
}

// For kinds that control a point: linear components alone, with n as the first base column. The
// three rows must be cleared already.
void OxEndEffector::insertPointBaseRows(unsigned int row, OxVector const& r, unsigned int n, OxReArray& J) {
  for (unsigned int c = 0; c < 3; ++c) writeBaseRow(c, r, n, J[row + c]);
}

void OxEndEffector::markPointBaseRows(unsigned int row, unsigned int n, SparsityMatrix& S) {
  for (unsigned int c = 0; c < 3; ++c) markBaseRow(c, n, S[row + c]);
}

// Marks joint columns from the link up to the base. Marks are only added, so calls for two chains
// on the same rows give their union.
void OxEndEffector::markChain(OxManipulatorLink const& link, unsigned int row, unsigned int count,
                              SparsityMatrix& S) {
  for (OxManipulatorLink const* k = &link; k->parentLink() != nullptr; k = k->parentLink()) {
    std::uint32_t const j = k->linkIndex();
    // The size test skips an index that lies beyond the row.
    for (unsigned int c = 0; c < count; ++c)
      if (j < S[row + c].size()) S[row + c][j] = true;
  }
}

// The pattern for insertFrameMotionRows, with the same arguments for components and rows. A null
// link is allowed and just leaves its chain unmarked.
void OxEndEffector::markFrameMotionRows(OxIndividualManipulator const& manipulator,
                                        OxManipulatorLink const* link,
                                        OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                                        unsigned int firstComponent, unsigned int count, unsigned int row,
                                        SparsityMatrix& S, char const* context) {
  if (link != nullptr) markChain(*link, row, count, S);
  if (relative.isRelativeLink()) {
    OxManipulatorLink const* reference = relativeLink(manipulator, relative, context);
    // The relative chain is marked as well, because subtraction gives non-zero entries for joints
    // that move the relative link alone.
    if (reference != nullptr) markChain(*reference, row, count, S);
    return;
  }
  if (isFixedBase) return;
  for (unsigned int c = 0; c < count; ++c)
    markBaseRow(firstComponent + c, manipulator.jointDof(), S[row + c]);
}

// W has one of two layouts, told apart by its first row: more than one column means a square
// matrix with weights on the diagonal, otherwise a single column. For first = 3 and count = 3, an
// empty W becomes 6 by 1, and a 3 by 3 one becomes 6 by 6 with the weights at (3,3), (4,4) and
// (5,5).
void OxEndEffector::insertWeights(unsigned int first, unsigned int count, double const* weights,
                                  OxReArray& W) {
  unsigned int const total = first + count;
  unsigned int const rows = W.rows();
  // The row count has to be tested first, since an empty W has no row 0 to look at.
  if (rows > 0 && W[0].size() > 1) {
    // Square form; a short row would be written past, so the columns grow too.
    if (rows < total || W.columns() < total)
      W.resizeArray(std::max(rows, total), std::max(W.columns(), total));
    // Off-diagonal entries are not touched here.
    for (unsigned int i = 0; i < count; ++i) W[first + i][first + i] = weights[i];
    return;
  }
  if (rows < total || W.columns() < 1) W.resizeArray(std::max(rows, total), 1);
  for (unsigned int i = 0; i < count; ++i) W[first + i][0] = weights[i];
}

// Gives "1" or "0", the text readFrameEditableValues later hands to hardConstraintFromText.
std::string OxEndEffector::hardConstraintText(bool hard) { return OxINT2STRING(hard ? 1u : 0u, 10); }

// Fills four entries from index on, the angle and then the axis. The buffer must already be that
// long, because nothing is resized here.
void OxEndEffector::writeAngleAxis(OxOrientation const& q, unsigned int index) const {
  double angle = 0.0;
  OxVector axis;
  q.getAngleAxis(angle, axis);
  m_editableValueBuffer[index].value() = OxDOUBLE2STRING(angle);
  m_editableValueBuffer[index + 1].value() = OxDOUBLE2STRING(axis.x);
  m_editableValueBuffer[index + 2].value() = OxDOUBLE2STRING(axis.y);
  m_editableValueBuffer[index + 3].value() = OxDOUBLE2STRING(axis.z);
}

// Reads the order writeAngleAxis writes. The list must hold at least index + 4 entries; the length
// is not checked here.
OxOrientation OxEndEffector::readAngleAxis(StringVector const& values, unsigned int index) {
  OxOrientation q;
  q.setFromAngleAxis(
      OxSTRING2DOUBLE(values[index].value()),
      OxVector(OxSTRING2DOUBLE(values[index + 1].value()), OxSTRING2DOUBLE(values[index + 2].value()),
               OxSTRING2DOUBLE(values[index + 3].value())));
  return q;
}

void OxEndEffector::writeFrameEditableValues(OxCoordinateSystemTransformation const& frame,
                                             double threshold) const {
  // The entries up to 8 are written below, so the count must be at least 9, as setFrameEditing
  // sets it. The order is translation 0 to 2, angle and axis 3 to 6, threshold 7, hard constraint
  // flag 8.
  m_editableValueBuffer.resize(m_editableValueCount);
  OxVector const& t = frame.translation();
  m_editableValueBuffer[0].value() = OxDOUBLE2STRING(t.x);
  m_editableValueBuffer[1].value() = OxDOUBLE2STRING(t.y);
  m_editableValueBuffer[2].value() = OxDOUBLE2STRING(t.z);
  writeAngleAxis(frame.orientation(), 3);
  m_editableValueBuffer[7].value() = OxDOUBLE2STRING(threshold);
  m_editableValueBuffer[8].value() = hardConstraintText(isHardConstraint());
}

// The caller must have checked that there are nine values. Frame and threshold are handed back
// through the arguments for the kind to store, while the hard constraint flag is set on this
// object directly.
void OxEndEffector::readFrameEditableValues(StringVector const& values,
                                            OxCoordinateSystemTransformation& frame, double& threshold) {
  frame.setTranslation(OxVector(OxSTRING2DOUBLE(values[0].value()), OxSTRING2DOUBLE(values[1].value()),
                                OxSTRING2DOUBLE(values[2].value())));
  frame.setOrientation(readAngleAxis(values, 3));
  threshold = OxSTRING2DOUBLE(values[7].value());
  setIsHardConstraint(hardConstraintFromText(values[8].value()));
}

// Count, labels and the order used by writeFrameEditableValues and readFrameEditableValues belong
// together; a new value has to be added to all of them.
void OxEndEffector::setFrameEditing() {
  setEditableValueCount(9);
  setEditingLabels({"trans_x", "trans_y", "trans_z", "angle", "axis_x", "axis_y", "axis_z",
                    "filter_threshold", "is_hard_constraint"});
}

void OxEndEffector::addEditingLabel(char const* label) {
  m_editingLabels.pushBack(OxXmlBasicType<std::string>(std::string(label)));
}

void OxEndEffector::setEditingLabels(std::vector<char const*> const& labels) {
  // Replaces the former labels, so a derived kind can call this after its base class has set
  // others. The editable value count is separate and must be set to match.
  m_editingLabels.clear();
  for (char const* label : labels) addEditingLabel(label);
}
