#ifndef OX_MANIPULATOR_DYNAMICS_OXGRAVITATIONALTORQUETOOL_H
#define OX_MANIPULATOR_DYNAMICS_OXGRAVITATIONALTORQUETOOL_H

#include <vector>

#include "foundCore/oxVector.h"
#include "manipulator/state/oxManipActiveState.h"
#include "matrixUtilities/oxReArray.h"

class OxGeneralForce;
class OxGeneralMotion;
class OxIndividualManipulator;
class OxManipulatorLink;
class OxPositionState;

/// The joint torques (forces for sliding joints) that hold a manipulator
/// still against gravity, and the gradient of each with respect to every
/// joint position, from the composite inertias and frames cached in an
/// active state.
///
/// The gravity vector is the acceleration that balances gravity, in system
/// axes: pointing up, magnitude g. It defaults to (0, 0, 9.8); callers set
/// it from their environment's up-gravity. Operations given a null
/// active-state pointer use the tool's private state, which
/// `setPositionState` fills. The manipulator is borrowed, not owned. One
/// tool serves one thread at a time; nothing allocates per call once sized.
class OxGravitationalTorqueTool {
public:
  OxGravitationalTorqueTool() = default;
  /// The manipulator, the private state, the torques and the gravity
  /// vector; an empty gradient.
  OxGravitationalTorqueTool(OxGravitationalTorqueTool const& other);
  /// The same four; the gradient array is kept.
  OxGravitationalTorqueTool& operator=(OxGravitationalTorqueTool const& other);
  virtual ~OxGravitationalTorqueTool() = default;

  virtual OxIndividualManipulator const* manipulator() const { return m_manipulator; }
  /// Stores the pointer and sizes both arrays.
  virtual void setManipulator(OxIndividualManipulator const* manipulator);
  virtual OxVector const& gravityVector() const { return m_gravityVector; }
  virtual void setGravityVector(OxVector const& g) { m_gravityVector = g; }
  virtual void setPositionState(OxPositionState const& p);
  /// Every joint's torque as a jointDof x 1 column, valid until the next
  /// call; unchanged without a manipulator.
  virtual OxReArray const& gravitationalTorques(OxManipulatorActiveState* s);
  virtual OxReArray const& gravitationalTorques(OxManipulatorActiveState& s);
  /// Joint i's torque; 0 without a manipulator, for i at or above the joint
  /// count or without a link.
  virtual double gravitationalTorque(unsigned int i, OxManipulatorActiveState* s);
  virtual double gravitationalTorque(unsigned int i, OxManipulatorActiveState& s);
  /// Element j is the derivative of joint i's torque by joint j's position
  /// (0 for joints on other branches): row i of the symmetric Hessian of the
  /// gravity potential. All zeros without a manipulator or link i.
  virtual OxReArray const& gravitationalTorqueGradient(unsigned int i, OxManipulatorActiveState* s);
  virtual OxReArray const& gravitationalTorqueGradient(unsigned int i, OxManipulatorActiveState& s);
  /// Checks on a sample arm; true when they hold.
  virtual bool selfTest() const;
  /// Both arrays jointDof x 1 of zeros (nothing without a manipulator).
  virtual void resize();
  /// From link j towards the base: the elements of the joints inboard of
  /// the one whose subtree force `f` is (given in link j's frame).
  virtual void calculateInboardPartialDerivatives(OxGeneralForce const& f, OxManipulatorLink const* j,
                                                  OxManipulatorActiveState& s, OxReArray& out);
  /// Over the subtree of link k: the elements of the joints outboard of the
  /// one whose unit motion `unit` is (given in link k's frame).
  virtual void calculateOutboardPartialDerivatives(OxGeneralMotion const& unit, OxManipulatorLink const* k,
                                                   OxManipulatorActiveState& s, OxReArray& out);

  OxManipulatorActiveState const& activeState() const { return m_activeState; }

  static OxGravitationalTorqueTool nullObject() { return OxGravitationalTorqueTool(); }
  static OxGravitationalTorqueTool testObject() { return OxGravitationalTorqueTool(); }

private:
  /// Mass and first moment (system axes, about the system origin) of a
  /// link's subtree.
  struct Subtree {
    double mass = 0.0;
    OxVector firstMoment{0.0, 0.0, 0.0};
  };

  /// The gravity vector in link k's DH axes.
  OxVector gravityInLink(OxManipulatorLink const& link, OxManipulatorActiveState& s) const;

  OxIndividualManipulator const* m_manipulator = nullptr;
  OxManipulatorActiveState m_activeState;
  OxReArray m_torques;
  OxReArray m_gradient;
  OxVector m_gravityVector{0.0, 0.0, 9.8};
  std::vector<Subtree> m_subtrees;
};

#endif
