#ifndef OX_MANIPULATOR_STATE_OXMANIPACTIVEPOSITIONSTATE_H
#define OX_MANIPULATOR_STATE_OXMANIPACTIVEPOSITIONSTATE_H

#include <cstdint>
#include <vector>

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/state/oxPositionState.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Where one link is for the current position state: its DH and primary
/// frames in the system frame, and the joint transform from the parent's DH
/// frame to its own. The joint transform is run-time only: a document that
/// says it was valid cannot restore it, so reading clears its flag.
class OxLinkPositionState : public OxXmlCompoundType {
public:
  /// Provided, not defaulted: a resized vector of entries would zero each
  /// entry before its members, which all initialise themselves, build it.
  OxLinkPositionState();
  OxLinkPositionState(OxLinkPositionState const& other);
  OxLinkPositionState& operator=(OxLinkPositionState const& other);
  ~OxLinkPositionState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// The members, then dhTransformValid false (the transform is not in the
  /// document).
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxCoordinateSystemTransformation const& dhFrame() const { return m_dhFrame; }
  virtual void setDhFrame(OxCoordinateSystemTransformation const& frame) { m_dhFrame = frame; }
  virtual OxCoordinateSystemTransformation const& primaryFrame() const { return m_primaryFrame; }
  virtual void setPrimaryFrame(OxCoordinateSystemTransformation const& frame) { m_primaryFrame = frame; }
  virtual OxCoordinateSystemTransformation const& dhTransform() const { return m_dhTransform; }
  virtual void setDhTransform(OxCoordinateSystemTransformation const& t) { m_dhTransform = t; }
  virtual bool locationInSystemValid() const { return m_locationInSystemValid.value(); }
  virtual void setLocationInSystemValid(bool valid) { m_locationInSystemValid.value() = valid; }
  virtual bool dhTransformValid() const { return m_dhTransformValid.value(); }
  virtual void setDhTransformValid(bool valid) { m_dhTransformValid.value() = valid; }
  /// The link tree composes the frames in place.
  OxCoordinateSystemTransformation& dhFrameToSet() { return m_dhFrame; }
  OxCoordinateSystemTransformation& primaryFrameToSet() { return m_primaryFrame; }
  OxCoordinateSystemTransformation& dhTransformToSet() { return m_dhTransform; }
  virtual void invalidateAll() {
    m_locationInSystemValid.value() = false;
    m_dhTransformValid.value() = false;
  }

  bool operator==(OxLinkPositionState const& other) const;
  bool operator!=(OxLinkPositionState const& other) const { return !(*this == other); }

  static OxLinkPositionState nullObject() { return OxLinkPositionState(); }
  static OxLinkPositionState testObject();
  static OxXmlObject* creator() { return new OxLinkPositionState(); }

private:
  OxCoordinateSystemTransformation m_dhFrame;
  OxCoordinateSystemTransformation m_primaryFrame;
  OxXmlBasicType<bool> m_locationInSystemValid{false};
  OxXmlBasicType<bool> m_dhTransformValid{false};
  OxCoordinateSystemTransformation m_dhTransform;
};

/// The position part of a manipulator's active state: the position state,
/// one link position entry per link (entry i for link index i), the base
/// entry, and the Jacobian caches of control (Jacobian, soft Jacobian, null
/// space, LU factors). The per-link operations need i below the entry count;
/// the link tree checks that before calling them.
class OxManipulatorActivePositionState : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxLinkPositionState> LinkStateVector;
  typedef std::vector<std::uint32_t> IndexVector;

  OxManipulatorActivePositionState() = default;
  OxManipulatorActivePositionState(OxManipulatorActivePositionState const& other);
  OxManipulatorActivePositionState& operator=(OxManipulatorActivePositionState const& other);
  ~OxManipulatorActivePositionState() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxPositionState const& positionState() const { return m_positionState; }
  /// Copies p in, sizes the link entries to its joint count (only when that
  /// differs) and invalidates everything.
  virtual void setPositionState(OxPositionState const& p);
  virtual LinkStateVector const& linkPositionStates() const { return m_linkPositionStates; }
  virtual void setLinkPositionState(unsigned int i, OxCoordinateSystemTransformation const& dhFrame,
                                    OxCoordinateSystemTransformation const& primaryFrame) {
    OxLinkPositionState& entry = m_linkPositionStates[i];
    entry.setDhFrame(dhFrame);
    entry.setPrimaryFrame(primaryFrame);
    entry.setLocationInSystemValid(true);
  }
  virtual void setDhTransform(unsigned int i, OxCoordinateSystemTransformation const& t) {
    OxLinkPositionState& entry = m_linkPositionStates[i];
    entry.setDhTransform(t);
    entry.setDhTransformValid(true);
  }
  /// Entry i for the link tree to fill in place (no range test).
  OxLinkPositionState& linkPositionStateToSet(unsigned int i) { return m_linkPositionStates[i]; }
  virtual void setLinkPositionStates(LinkStateVector const& states) { m_linkPositionStates = states; }
  virtual OxLinkPositionState const& basePositionState() const { return m_basePositionState; }
  virtual void setBaseLinkPositionState(OxCoordinateSystemTransformation const& dhFrame,
                                        OxCoordinateSystemTransformation const& primaryFrame) {
    m_basePositionState.setDhFrame(dhFrame);
    m_basePositionState.setPrimaryFrame(primaryFrame);
    m_basePositionState.setLocationInSystemValid(true);
  }
  virtual void setBasePositionState(OxLinkPositionState const& state) { m_basePositionState = state; }
  virtual void invalidateAll();
  /// Drops the Jacobian, soft Jacobian, null space and LU; the link entries
  /// and the sparsity description stay.
  virtual void invalidateControlComponents() {
    m_jacobianValid = false;
    m_nullSpaceValid = false;
    m_jacobianLUValid = false;
    m_softJacobianValid = false;
  }
  /// The stored Jacobian; "Jacobian not ready" when it was not set since the
  /// last invalidation.
  virtual OxReArray const& jacobian() const;
  /// Marks the Jacobian valid (null space and LU stale) for the caller to
  /// fill.
  virtual OxReArray& jacobianReferenceToSet();
  virtual void setJacobian(OxReArray const& jacobian);
  virtual bool jacobianValid() const { return m_jacobianValid; }
  virtual OxReArray const& softJacobian() const;
  virtual OxReArray& softJacobianReferenceToSet();
  virtual void setSoftJacobian(OxReArray const& jacobian);
  virtual bool softJacobianValid() const { return m_softJacobianValid; }
  /// c x (c - m) basis of the Jacobian's null space, computed on demand.
  virtual OxReArray const& nullSpace();
  virtual void setNullSpace(OxReArray const& nullSpace);
  virtual bool nullSpaceValid() const { return m_nullSpaceValid; }
  /// Factorises the Jacobian into the LU work matrix and computes its null
  /// space. The caches become valid only when the factorisation succeeds; a
  /// Jacobian with more rows than columns is refused with a message.
  virtual void calculateNullSpaceAndJacobianLU();
  virtual IndexVector const& sparsityIndices() const { return m_sparsityIndices; }
  virtual IndexVector& sparsityIndices() { return m_sparsityIndices; }
  virtual IndexVector& zeroStart() { return m_zeroStart; }
  virtual bool sparsityValid() const { return m_sparsityValid; }
  virtual void setSparsityValid(bool valid) { m_sparsityValid = valid; }
  virtual bool isSparse() const { return m_isSparse; }
  virtual void setIsSparse(bool sparse) { m_isSparse = sparse; }
  virtual OxReArray const& jacobianLU();
  virtual IndexVector const& indices();

  bool operator==(OxManipulatorActivePositionState const& other) const;
  bool operator!=(OxManipulatorActivePositionState const& other) const { return !(*this == other); }

  static OxManipulatorActivePositionState nullObject() { return OxManipulatorActivePositionState(); }
  static OxManipulatorActivePositionState testObject();
  static OxXmlObject* creator() { return new OxManipulatorActivePositionState(); }

private:
  void copyRunTimeFrom(OxManipulatorActivePositionState const& other);

  OxPositionState m_positionState;
  LinkStateVector m_linkPositionStates;
  OxLinkPositionState m_basePositionState;

  OxReArray m_jacobian;
  OxReArray m_softJacobian;
  OxReArray m_nullSpace;
  OxReArray m_jacobianLU;
  IndexVector m_indices;
  bool m_jacobianValid = false;
  bool m_softJacobianValid = false;
  bool m_nullSpaceValid = false;
  bool m_jacobianLUValid = false;
  IndexVector m_sparsityIndices;
  IndexVector m_zeroStart;
  bool m_sparsityValid = false;
  bool m_isSparse = false;
};

#endif
