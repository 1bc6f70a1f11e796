#ifndef OX_CONTROL_VELOCITY_OXJACOBIANTOOL_H
#define OX_CONTROL_VELOCITY_OXJACOBIANTOOL_H

#include <vector>

#include "control/endEffectors/oxEndEffector.h"
#include "manipulator/state/oxManipActiveState.h"

class OxControlExpressionContainer;
class OxEndEffectorSet;
class OxIndividualManipulator;
class OxManipulatorActivePositionState;
class OxPositionState;
class OxReArray;

/// Assembles the Jacobian of a list of end-effectors of one set for one
/// manipulator, and analyses which of its entries can be non-zero.
///
/// Rows: the listed end-effectors in list order, doc() rows each. Columns:
/// one per joint (column j for the link whose linkIndex() is j), then for a
/// free base the base's linear and angular velocity in system axes.
///
/// The tool does no kinematics: each end-effector writes its own rows from
/// the link caches of the bound active state. The bindings are plain
/// pointers, not owned; every user binds the tool before each computation.
class OxJacobianTool {
public:
  typedef OxEndEffector::SparsityMatrix SparsityMatrix;
  typedef std::vector<unsigned int> IndexList;

  OxJacobianTool() = default;
  /// Copies the bindings and the own active state; a binding to the
  /// source's own active state becomes one to this tool's own. The pattern
  /// starts empty.
  OxJacobianTool(OxJacobianTool const& other);
  /// As the copy, keeping this tool's pattern.
  OxJacobianTool& operator=(OxJacobianTool const& other);
  virtual ~OxJacobianTool() = default;

  virtual OxEndEffectorSet const* endEffectorSet() const { return m_endEffectorSet; }
  virtual void setEndEffectorSet(OxEndEffectorSet const* set) { m_endEffectorSet = set; }
  virtual OxIndividualManipulator const* manipulator() const { return m_manipulator; }
  virtual void setManipulator(OxIndividualManipulator const* manipulator) { m_manipulator = manipulator; }
  /// The own active state's position part, whatever the tool is bound to.
  virtual OxManipulatorActivePositionState const& activePositionState() const;
  /// Loads the state into the own active state and binds to it; an equal
  /// state keeps the link caches.
  virtual void setPositionState(OxPositionState const& state);
  virtual bool isFixedBase() const { return m_isFixedBase; }
  virtual void setIsFixedBase(bool isFixedBase) { m_isFixedBase = isFixedBase; }

  /// 0 without a manipulator; jointDof, plus 6 for a free base.
  virtual unsigned int numJacobianColumns() const;
  virtual unsigned int numHardJacobianRows() const;
  virtual unsigned int numSoftJacobianRows() const;
  virtual unsigned int numAllJacobianRows() const;
  /// The summed doc() of the listed end-effectors; 0 without a set.
  virtual unsigned int numJacobianRows(IndexList const& indices) const;

  /// Binds from the container (false for a null one), then builds.
  virtual bool getJacobian(IndexList const& indices, OxControlExpressionContainer const* container,
                           OxReArray& J);
  virtual bool getHardJacobian(OxReArray& J) const;
  virtual bool getSoftJacobian(OxReArray& J) const;
  virtual bool getAllJacobian(OxReArray& J) const;
  /// J is sized first, also when the build then fails for a missing
  /// binding; an index outside the set is skipped with a warning.
  virtual bool getJacobian(IndexList const& indices, OxReArray& J) const;

  virtual void hardSparsityAnalysis(OxControlExpressionContainer const* container, IndexList& sparsityIndices,
                                    IndexList& zeroStart, bool& isSparse);
  virtual void softSparsityAnalysis(OxControlExpressionContainer const* container, IndexList& sparsityIndices,
                                    IndexList& zeroStart, bool& isSparse);
  virtual void allSparsityAnalysis(OxControlExpressionContainer const* container, IndexList& sparsityIndices,
                                   IndexList& zeroStart, bool& isSparse);
  /// Binds from the container (not null), then analyses.
  virtual void sparsityAnalysis(IndexList const& indices, OxControlExpressionContainer const* container,
                                IndexList& sparsityIndices, IndexList& zeroStart, bool& isSparse);
  virtual bool selfTest() const;
  /// Which entries of the listed end-effectors' Jacobian can be non-zero,
  /// and the column swaps that move each row's zeros to its end:
  /// sparsityIndices[j] is the column swapped with column j at step j;
  /// zeroStart[r] the column of the reordered matrix from which row r is
  /// zero (the column count when no zero tail was found). Outputs are left
  /// as they were when a binding is missing.
  virtual void sparsityAnalysis(IndexList const& indices, IndexList& sparsityIndices, IndexList& zeroStart,
                                bool& isSparse);

  /// The pattern of the last analysis, in its reordered form.
  SparsityMatrix const& sparsityPattern() const { return m_sparsityPattern; }
  /// The container of the last container-driven call.
  OxControlExpressionContainer const* expressionContainer() const { return m_expressionContainer; }
  /// The active state the end-effectors read, or null.
  OxManipulatorActiveState const* boundActiveState() const { return m_activeState; }

  static OxJacobianTool nullObject() { return OxJacobianTool(); }
  static OxJacobianTool testObject() { return OxJacobianTool(); }

private:
  /// Takes manipulator, set, fixed-base flag and active state from the
  /// container; `missingStateText` is written when it offers no state.
  void bindFromContainer(OxControlExpressionContainer const& container, char const* missingStateText);
  /// The missing-binding warnings; false when one was written.
  bool checkBindings(char const* const texts[3]) const;
  void copyBindings(OxJacobianTool const& other);
  /// Calls insert(end-effector, first row) for each listed end-effector in
  /// list order; an index outside the set is reported and takes no rows.
  template <class Insert>
  void forEachListed(IndexList const& indices, Insert insert) const;

  OxControlExpressionContainer const* m_expressionContainer = nullptr;
  OxIndividualManipulator const* m_manipulator = nullptr;
  OxManipulatorActiveState* m_activeState = nullptr;
  OxEndEffectorSet const* m_endEffectorSet = nullptr;
  bool m_isFixedBase = true;
  OxManipulatorActiveState m_ownActiveState;
  SparsityMatrix m_sparsityPattern;
};

#endif
