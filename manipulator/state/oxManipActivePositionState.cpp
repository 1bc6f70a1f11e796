/*
 * Keeps the position side of a manipulator's state: the joint position state, the frames of its
 * links and base, and matrices derived from the Jacobian. Nothing is recomputed when the position
 * state changes. Setting it only clears validity flags, and whoever supplies frames or a Jacobian
 * afterwards sets them again. The null space and LU factors are computed here on first request,
 * from the Jacobian stored at that moment, so a Jacobian has to be set before they are asked for.
 * Documents carry the position state and the link and base entries, while the matrices, their
 * flags and the sparsity data exist only at run time.
 */
#include "manipulator/state/oxManipActivePositionState.h"

#include "foundCore/oxPrint.h"
#include "manipulator/state/oxActiveStateDetail.h"
#include "matrixUtilities/oxReArrayCopy.h"

// ---------------------------------------------------------------------------
// OxLinkPositionState

OxLinkPositionState::OxLinkPositionState() = default;

// The joint transform is copied together with its flag, so an entry that was valid stays usable in
// the copy, unlike one read from a document.
OxLinkPositionState::OxLinkPositionState(OxLinkPositionState const& other)
    : OxXmlCompoundType(other),
      m_dhFrame(other.m_dhFrame),
      m_primaryFrame(other.m_primaryFrame),
      m_locationInSystemValid(other.m_locationInSystemValid),
      m_dhTransformValid(other.m_dhTransformValid),
      m_dhTransform(other.m_dhTransform) {}

OxLinkPositionState& OxLinkPositionState::operator=(OxLinkPositionState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_dhFrame = other.m_dhFrame;
    m_primaryFrame = other.m_primaryFrame;
    m_locationInSystemValid.value() = other.m_locationInSystemValid.value();
    m_dhTransformValid.value() = other.m_dhTransformValid.value();
    m_dhTransform = other.m_dhTransform;
  }
  return *this;
}

OX_ACTIVE_STATE_XML_COMMON(OxLinkPositionState, OxManip::OxLinkPositionStateToken)

bool OxLinkPositionState::operator==(OxLinkPositionState const& other) const {
  // The joint transform itself is not compared, only its flag.
  return OxXmlCompoundType::operator==(other) && m_dhFrame == other.m_dhFrame &&
         m_primaryFrame == other.m_primaryFrame &&
         m_locationInSystemValid.value() == other.m_locationInSystemValid.value() &&
         m_dhTransformValid.value() == other.m_dhTransformValid.value();
}

// The transform flag is left false because no transform is set here and read() clears it anyway; a
// true flag would not survive being written and read back.
OxLinkPositionState OxLinkPositionState::testObject() {
  OxLinkPositionState state;
  state.setDhFrame(OxCoordinateSystemTransformation::testObject());
  state.setPrimaryFrame(OxCoordinateSystemTransformation::testObject());
  state.setLocationInSystemValid(true);
  state.setDhTransformValid(false);
  return state;
}

// m_dhTransform is deliberately absent from the registered components, which is why read() has to
// reset it.
void OxLinkPositionState::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxDhFrameToken, &m_dhFrame);
  registerComponent(OxManip::OxPrimaryFrameToken, &m_primaryFrame);
  registerComponent(OxManip::OxLocationInSystemValidToken, &m_locationInSystemValid);
  registerComponent(OxManip::OxDhTransformValidToken, &m_dhTransformValid);
}

bool OxLinkPositionState::read(OxXmlReader& reader) {
  bool const ok = OxXmlCompoundType::read(reader);
  // The document carries the flag but not the transform; claiming it valid
  // would hand the identity to the next consumer instead of T(q).
  m_dhTransformValid.value() = false;
  // Clears what an earlier use of this object may have left, even when the read failed.
  m_dhTransform = OxCoordinateSystemTransformation();
  return ok;
}

// ---------------------------------------------------------------------------
// OxManipulatorActivePositionState

OxManipulatorActivePositionState::OxManipulatorActivePositionState(
    OxManipulatorActivePositionState const& other)
    : OxXmlCompoundType(other),
      m_positionState(other.m_positionState),
      m_linkPositionStates(other.m_linkPositionStates),
      m_basePositionState(other.m_basePositionState) {
  // The initialiser list covers only the registered members; the matrices, flags and index vectors
  // start from their defaults and are filled here.
  copyRunTimeFrom(other);
}

OxManipulatorActivePositionState& OxManipulatorActivePositionState::operator=(
    OxManipulatorActivePositionState const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_positionState = other.m_positionState;
    m_linkPositionStates = other.m_linkPositionStates;
    m_basePositionState = other.m_basePositionState;
    copyRunTimeFrom(other);
  }
  return *this;
}

// Shared by the copy constructor and the assignment. A new run-time member must be added here, or
// copies would silently lose it. Matrices and flags travel together, so a cache that is valid in
// the source is valid in the copy without a new factorisation.
void OxManipulatorActivePositionState::copyRunTimeFrom(OxManipulatorActivePositionState const& other) {
  // Most copies are of a fresh state over one of the same shape (empty over
  // empty, as a system change resets its caches): no library call for those.
  copyKeepingStorage(other.m_jacobian, m_jacobian);
  copyKeepingStorage(other.m_softJacobian, m_softJacobian);
  copyKeepingStorage(other.m_nullSpace, m_nullSpace);
  copyKeepingStorage(other.m_jacobianLU, m_jacobianLU);
  m_indices = other.m_indices;
  m_jacobianValid = other.m_jacobianValid;
  m_softJacobianValid = other.m_softJacobianValid;
  m_nullSpaceValid = other.m_nullSpaceValid;
  m_jacobianLUValid = other.m_jacobianLUValid;
  m_sparsityIndices = other.m_sparsityIndices;
  m_zeroStart = other.m_zeroStart;
  m_sparsityValid = other.m_sparsityValid;
  m_isSparse = other.m_isSparse;
}

OX_ACTIVE_STATE_XML_COMMON(OxManipulatorActivePositionState, OxManip::OxManipulatorActivePositionStateToken)

bool OxManipulatorActivePositionState::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

// The LU matrix is left out, but its flag and the indices from the factorisation are compared.
bool OxManipulatorActivePositionState::operator==(OxManipulatorActivePositionState const& other) const {
  return OxXmlCompoundType::operator==(other) && m_positionState == other.m_positionState &&
         m_linkPositionStates == other.m_linkPositionStates &&
         m_basePositionState == other.m_basePositionState && m_jacobian == other.m_jacobian &&
         m_softJacobian == other.m_softJacobian && m_jacobianValid == other.m_jacobianValid &&
         m_softJacobianValid == other.m_softJacobianValid && m_nullSpace == other.m_nullSpace &&
         m_nullSpaceValid == other.m_nullSpaceValid && m_jacobianLUValid == other.m_jacobianLUValid &&
         m_indices == other.m_indices && m_sparsityIndices == other.m_sparsityIndices &&
         m_sparsityValid == other.m_sparsityValid && m_isSparse == other.m_isSparse &&
         m_zeroStart == other.m_zeroStart;
}

// The order matters: setPositionState() sizes and invalidates the link entries, then the two test
// entries replace them and keep their own flags.
OxManipulatorActivePositionState OxManipulatorActivePositionState::testObject() {
  OxManipulatorActivePositionState state;
  state.setPositionState(OxPositionState::testObject());
  LinkStateVector links;
  links.pushBack(OxLinkPositionState::testObject());
  links.pushBack(OxLinkPositionState::testObject());
  state.setLinkPositionStates(links);
  return state;
}

void OxManipulatorActivePositionState::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxPositionStateToken, &m_positionState);
  registerComponent(OxManip::OxLinkPositionStatesToken, &m_linkPositionStates);
  registerComponent(OxManip::OxBasePositionStateToken, &m_basePositionState);
}

// Shrinking comes before the invalidation and growing after it, so no entry is cleared needlessly.
// Going from 7 joints to 6 drops one entry and clears 6; going from 6 to 7 clears 6 and then adds
// one default entry.
void OxManipulatorActivePositionState::setPositionState(OxPositionState const& p) {
  m_positionState = p;
  unsigned int const n = p.jointPositions().size();
  if (n < m_linkPositionStates.size()) m_linkPositionStates.resize(n);
  invalidateAll();
  // Entries a growth adds are default ones, invalid already.
  if (n > m_linkPositionStates.size()) m_linkPositionStates.resize(n);
}

void OxManipulatorActivePositionState::invalidateAll() {
  unsigned int const n = m_linkPositionStates.size();
  // The qualified name makes this a direct call without virtual dispatch, so an override in a
  // derived class would not run here.
  for (unsigned int i = 0; i < n; ++i) m_linkPositionStates[i].OxLinkPositionState::invalidateAll();
  m_basePositionState.invalidateAll();
  invalidateControlComponents();
}

// The message does not stop the call: the caller still receives whatever the matrix last held.
OxReArray const& OxManipulatorActivePositionState::jacobian() const {
  if (!m_jacobianValid) Ox::Print::instance().write(4, "Jacobian not ready");
  return m_jacobian;
}

// The flag is set before the caller has written anything, so the matrix must be filled before the
// next nullSpace() or jacobianLU(). Writing later through a kept reference does not make those
// caches stale; call this again for each new Jacobian.
OxReArray& OxManipulatorActivePositionState::jacobianReferenceToSet() {
  m_jacobianValid = true;
  m_nullSpaceValid = false;
  m_jacobianLUValid = false;
  return m_jacobian;
}

// Called only for its effect on the flags; the returned reference is not needed.
void OxManipulatorActivePositionState::setJacobian(OxReArray const& jacobian) {
  m_jacobian = jacobian;
  jacobianReferenceToSet();
}

OxReArray const& OxManipulatorActivePositionState::softJacobian() const {
  if (!m_softJacobianValid) Ox::Print::instance().write(4, "Soft Jacobian not ready");
  return m_softJacobian;
}

OxReArray& OxManipulatorActivePositionState::softJacobianReferenceToSet() {
  m_softJacobianValid = true;
  return m_softJacobian;
}

void OxManipulatorActivePositionState::setSoftJacobian(OxReArray const& jacobian) {
  m_softJacobian = jacobian;
  m_softJacobianValid = true;
}

// After a failed computation the matrix is returned all the same, so check nullSpaceValid() when
// the result matters.
OxReArray const& OxManipulatorActivePositionState::nullSpace() {
  if (!m_nullSpaceValid) calculateNullSpaceAndJacobianLU();
  return m_nullSpace;
}

// The LU flag is untouched: a later jacobianLU() or indices() may still factorise, and that
// computes m_nullSpace again.
void OxManipulatorActivePositionState::setNullSpace(OxReArray const& nullSpace) {
  // Handed over by the core solve at every control step.
  copyKeepingStorage(nullSpace, m_nullSpace);
  m_nullSpaceValid = true;
}

void OxManipulatorActivePositionState::calculateNullSpaceAndJacobianLU() {
  if (!m_jacobianValid) {
    Ox::Print::instance().write(4, "Jacobian not available.");
    return;
  }
  unsigned int const m = m_jacobian.rows();
  unsigned int const c = m_jacobian.columns();
  // c - m basis vectors: with more rows than columns the count would wrap.
  if (m > c) {
    // For 7 rows and 6 columns, 6 - 7 in 32-bit unsigned arithmetic would give 4294967295 basis
    // vectors. A square Jacobian passes with a count of 0.
    Ox::Print::instance().write(
        4,
        "OxManipulatorActivePositionState::calculateNullSpaceAndJacobianLU(): the Jacobian "
        "has more rows (%u) than columns (%u).\n",
        m, c);
    return;
  }
  // The work matrix is square in the column count: a 6 x 7 Jacobian gets a 7 x 7 matrix and a 7 x
  // 1 null space. Factorising this copy leaves m_jacobian intact, and storage is replaced only
  // when the size changes.
  unsigned int const s = c;
  if (m_jacobianLU.rows() != s || m_jacobianLU.columns() != s) m_jacobianLU = OxReArray(s, s);
  m_jacobianLU.copyEntriesOf(m_jacobian);
  // The sparse variant relies on m_sparsityIndices and m_zeroStart, which the caller must have
  // filled through their accessors; m_isSparse alone selects it.
  bool const ok =
      m_isSparse ? m_jacobianLU.nullSpaceSparse(m_nullSpace, m, m_indices, m_sparsityIndices, m_zeroStart)
                 : m_jacobianLU.nullSpace(m_nullSpace, m, m_indices);
  // A failed factorisation leaves nothing to serve; the next request tries
  // again.
  m_nullSpaceValid = ok;
  m_jacobianLUValid = ok;
}

OxReArray const& OxManipulatorActivePositionState::jacobianLU() {
  if (!m_jacobianLUValid) calculateNullSpaceAndJacobianLU();
  return m_jacobianLU;
}

// The indices come from the same factorisation as the LU matrix and share its flag, so the two
// belong together.
OxManipulatorActivePositionState::IndexVector const& OxManipulatorActivePositionState::indices() {
  if (!m_jacobianLUValid) calculateNullSpaceAndJacobianLU();
  return m_indices;
}
