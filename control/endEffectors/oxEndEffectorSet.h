#ifndef OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORSET_H
#define OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORSET_H

#include <vector>

#include "control/endEffectors/oxEndEffectorVector.h"
#include "control/endEffectors/oxManipEndEffectorForce.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/velocity/oxJacobianTool.h"
#include "xml/oxXmlCompoundType.h"

class OxControlExpressionContainer;
class OxReArray;

/// The end-effectors of one manipulator as velocity control sees them
/// ("endEffectorSet"): the list, which of them are hard and which soft
/// constraints, their stacked rows, error weights and Jacobians, and the
/// shaping of velocities and forces to fit a list of them.
///
/// After every change made through the set, and after reading, copying and
/// assigning, the index lists describe the current end-effectors and the
/// Jacobian tool points at this set. Equality compares the end-effectors.
class OxEndEffectorSet : public OxXmlCompoundType {
public:
  typedef std::vector<unsigned int> IndexList;

  OxEndEffectorSet();
  OxEndEffectorSet(OxEndEffectorSet const& other);
  OxEndEffectorSet& operator=(OxEndEffectorSet const& other);
  ~OxEndEffectorSet() override;

  bool operator==(OxEndEffectorSet const& other) const;
  bool operator!=(OxEndEffectorSet const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  /// Rebuilds the index lists from what was read, whatever the result.
  bool read(OxXmlReader& reader) override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxEndEffectorVector const& endEffectors() const { return m_endEffectors; }
  virtual void setEndEffectors(OxEndEffectorVector const& endEffectors);
  virtual void setEndEffectorsSizeToZero();
  /// Appends a copy.
  virtual void addEndEffector(OxEndEffector const& endEffector);
  virtual void removeEndEffector(unsigned int index);
  /// Replaces element index with a copy; false for a bad index.
  virtual bool exchange(unsigned int index, OxEndEffector const& endEffector);
  virtual unsigned int size() const { return m_endEffectors.size(); }
  /// false when index is not below size().
  virtual bool setRelativeLinkData(unsigned int index, OxEndEffectorRelativeLinkData const& data);
  /// The reference (not relative) link data, with a warning, for a bad index.
  virtual OxEndEffectorRelativeLinkData const& relativeLinkData(unsigned int index) const;
  virtual OxJacobianTool const& jacobianTool() const { return m_jacobianTool; }

  virtual void getHardErrorWeights(OxReArray& W) const;
  virtual void getSoftErrorWeights(OxReArray& W) const;
  virtual void getAllErrorWeights(OxReArray& W) const;
  /// Each listed end-effector writes its weights at the running row; an
  /// empty list leaves W as it was.
  virtual void getErrorWeights(IndexList const& indices, OxReArray& W) const;

  virtual unsigned int hardDoc() const;
  virtual unsigned int softDoc() const;
  virtual unsigned int allDoc() const;
  /// The summed doc() of the listed end-effectors.
  virtual unsigned int doc(IndexList const& indices) const;

  virtual OxManipulatorEndEffectorVelocity hardCompatibleZeroVelocity() const;
  virtual OxManipulatorEndEffectorVelocity softCompatibleZeroVelocity() const;
  virtual OxManipulatorEndEffectorVelocity allCompatibleZeroVelocity() const;
  /// One list of doc() zeros per listed end-effector, in list order.
  virtual OxManipulatorEndEffectorVelocity compatibleZeroVelocity(IndexList const& indices) const;
  virtual OxManipulatorEndEffectorForce hardCompatibleZeroForce() const;
  virtual OxManipulatorEndEffectorForce softCompatibleZeroForce() const;
  virtual OxManipulatorEndEffectorForce allCompatibleZeroForce() const;
  virtual OxManipulatorEndEffectorForce compatibleZeroForce(IndexList const& indices) const;

  virtual void setHardVelocityFromColumn(OxManipulatorEndEffectorVelocity& velocity,
                                         OxReArray const& column) const;
  virtual void setSoftVelocityFromColumn(OxManipulatorEndEffectorVelocity& velocity,
                                         OxReArray const& column) const;
  virtual void setAllVelocityFromColumn(OxManipulatorEndEffectorVelocity& velocity,
                                        OxReArray const& column) const;
  /// Splits the column's rows into the listed end-effectors' velocities; a
  /// velocity with another number of entries is first made the compatible
  /// zero velocity; a column shorter than doc(indices) sets nothing more.
  virtual void setVelocityFromColumn(IndexList const& indices, OxManipulatorEndEffectorVelocity& velocity,
                                     OxReArray const& column) const;

  virtual bool getHardJacobian(OxControlExpressionContainer const* container, OxReArray& J) const;
  virtual bool getSoftJacobian(OxControlExpressionContainer const* container, OxReArray& J) const;
  virtual bool getAllJacobian(OxControlExpressionContainer const* container, OxReArray& J) const;
  /// Through the set's own Jacobian tool, bound from the container.
  virtual bool getJacobian(IndexList const& indices, OxControlExpressionContainer const* container,
                           OxReArray& J) const;

  virtual IndexList const& hardConstraintIndices() const { return m_hardConstraintIndices; }
  virtual IndexList const& softConstraintIndices() const { return m_softConstraintIndices; }
  virtual IndexList const& allConstraintIndices() const { return m_allConstraintIndices; }

  /// Stores the hard rows' sparsity analysis in the active position state
  /// that the container's velocity control system keeps for its manipulator.
  virtual void initializeSparsityMatrix(OxControlExpressionContainer const& container);
  /// Rebuilds the three index lists from the end-effectors.
  virtual void trackHardAndSoftContstraints();

  /// Makes `velocity` compatibleZeroVelocity(indices) where it stands,
  /// keeping the storage of the lists it has.
  void writeZeroVelocity(IndexList const& indices, OxManipulatorEndEffectorVelocity& velocity) const;
  /// setHardVelocityFromColumn with the column's entries as a plain list.
  void setHardVelocityFromValues(OxManipulatorEndEffectorVelocity& velocity,
                                 std::vector<double> const& values) const;

  static OxToken const& classToken();
  static OxEndEffectorSet nullObject() { return OxEndEffectorSet(); }
  /// The point end-effector's sample twice and the frame's twice.
  static OxEndEffectorSet testObject();
  static OxXmlObject* creator() { return new OxEndEffectorSet(); }

private:
  OxEndEffectorVector m_endEffectors;
  /// Working storage of the const Jacobian builds: its bindings change.
  mutable OxJacobianTool m_jacobianTool;
  IndexList m_hardConstraintIndices;
  IndexList m_softConstraintIndices;
  IndexList m_allConstraintIndices;
};

#endif
