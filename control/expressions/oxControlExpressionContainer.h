#ifndef OX_CONTROL_OXCONTROLEXPRESSIONCONTAINER_H
#define OX_CONTROL_OXCONTROLEXPRESSIONCONTAINER_H

#include <cstdint>

#include "control/expressions/oxExpressionContainer.h"
#include "control/velocity/oxCoreResult.h"

class OxDataMap;
class OxEndEffectorSet;
class OxIndividualManipulator;
class OxManipulatorEndEffectorVelocity;
class OxPositionState;
class OxStatedSystem;
class OxVelocityControlSystem;

/// The expression container of a control description
/// ("controlExpressionContainer"): it creates the expression nodes and the
/// control expressions by element name, and it carries the context those
/// expressions read while the tree computes one manipulator's joint rates.
/// The context is set by the velocity control system and the description
/// before evaluation; it is never written. Its pointers are not owned; the
/// core result is the container's own, and the core expressions of the tree
/// write it during an evaluation of a const tree.
class OxControlExpressionContainer : public OxExpressionContainer {
public:
  OxControlExpressionContainer() = default;
  /// Copies the tree (pointing at the copy) and the context, pointers
  /// shallow; the copy's core result starts empty.
  OxControlExpressionContainer(OxControlExpressionContainer const& other);
  ~OxControlExpressionContainer() override;
  /// Assigns the tree and the context; keeps this container's core result.
  OxControlExpressionContainer& operator=(OxControlExpressionContainer const& other);

  /// Equal trees, equal fixed-base flags, indices and time steps, and for the
  /// manipulator, position state, end-effector set and desired velocity the
  /// same pointer or two set pointers to equal objects. The stated system,
  /// the velocity control system, the data map and the core results are not
  /// compared.
  bool operator==(OxControlExpressionContainer const& other) const;
  bool operator!=(OxControlExpressionContainer const& other) const { return !(*this == other); }

  OxToken token() const override;
  void registerComponentCreators() override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  virtual OxIndividualManipulator const* individualManipulator() const { return m_individualManipulator; }
  virtual void setIndividualManipulator(OxIndividualManipulator const* manipulator) {
    m_individualManipulator = manipulator;
  }
  virtual OxEndEffectorSet const* endEffectorSet() const { return m_endEffectorSet; }
  virtual void setEndEffectorSet(OxEndEffectorSet const* set) { m_endEffectorSet = set; }
  virtual bool isFixedBase() const { return m_isFixedBase; }
  virtual void setIsFixedBase(bool isFixedBase) { m_isFixedBase = isFixedBase; }
  virtual OxPositionState const* positionState() const { return m_positionState; }
  virtual void setPositionState(OxPositionState const* state) { m_positionState = state; }
  virtual OxManipulatorEndEffectorVelocity const* desiredEndEffectorVelocity() const {
    return m_desiredEndEffectorVelocity;
  }
  virtual void setDesiredEndEffectorVelocity(OxManipulatorEndEffectorVelocity const* velocity) {
    m_desiredEndEffectorVelocity = velocity;
  }
  virtual double timeStep() const { return m_timeStep; }
  virtual void setTimeStep(double timeStep) { m_timeStep = timeStep; }
  virtual OxVelocityControlSystem const* velocityControlSystem() const { return m_velocityControlSystem; }
  virtual void setVelocityControlSystem(OxVelocityControlSystem const* system) {
    m_velocityControlSystem = system;
  }
  virtual OxDataMap const* dataMap() const { return m_dataMap; }
  virtual void setDataMap(OxDataMap const* dataMap) { m_dataMap = dataMap; }
  /// Modifiable from a const tree: the core expressions record their solve here.
  virtual OxCoreResult* coreResult() const { return &m_coreResult; }
  virtual std::uint32_t index() const { return m_index; }
  virtual void setIndex(std::uint32_t index) { m_index = index; }
  virtual OxStatedSystem const* system() const { return m_system; }
  virtual void setSystem(OxStatedSystem const* system) { m_system = system; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionContainer(); }
  static OxControlExpressionContainer nullObject() { return OxControlExpressionContainer(); }
  /// Holds the scalar constant's test object; no context.
  static OxControlExpressionContainer testObject();

  /// The default control time step in seconds.
  static constexpr double m_theDefaultTimeStep = 0.008;

private:
  void copyContext(OxControlExpressionContainer const& other);

  OxStatedSystem const* m_system = nullptr;
  OxIndividualManipulator const* m_individualManipulator = nullptr;
  OxPositionState const* m_positionState = nullptr;
  OxEndEffectorSet const* m_endEffectorSet = nullptr;
  bool m_isFixedBase = true;
  OxManipulatorEndEffectorVelocity const* m_desiredEndEffectorVelocity = nullptr;
  double m_timeStep = m_theDefaultTimeStep;
  OxVelocityControlSystem const* m_velocityControlSystem = nullptr;
  OxDataMap const* m_dataMap = nullptr;
  std::uint32_t m_index = 0;
  mutable OxCoreResult m_coreResult;
};

#endif
