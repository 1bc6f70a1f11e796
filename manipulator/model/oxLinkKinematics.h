#ifndef OX_MANIPULATOR_OXLINKKINEMATICS_H
#define OX_MANIPULATOR_OXLINKKINEMATICS_H

#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxBaseExpressionTreeElement.h"

class OxArticulatedBodyDynamics;
class OxArticulatedBodyInertia;
class OxGeneralForce;
class OxJointActuator;

/// The joint of one link: where the link's DH frame sits in its parent's DH
/// frame as a function of the one joint value q, and the derived quantities
/// the link recursions need.
///
/// Velocities and accelerations are those of the DH frame relative to the
/// parent's DH frame, both parts expressed in the link's DH frame at q and the
/// linear part taken at the DH frame's origin. The acceleration is the second
/// time derivative of the frame's origin and the derivative of its angular
/// velocity, both taken in the parent frame and then rotated into the DH frame
/// (so no velocity-product term of the moving frame enters it).
///
/// The result operations are const but write caches held here and return
/// references to them, valid until the next call of the same operation on the
/// same object: one object is used by one thread at a time.
class OxLinkKinematics : public OxBaseExpressionTreeElement {
public:
  OxLinkKinematics() = default;
  /// Copies the primary frame, its inverse, the transform cache and the
  /// velocity and acceleration results; scratch values start afresh.
  OxLinkKinematics(OxLinkKinematics const& other);
  OxLinkKinematics& operator=(OxLinkKinematics const& other);
  ~OxLinkKinematics() override;

  /// The tree element base, the primary frame and its inverse; the caches are
  /// not compared.
  bool operator==(OxLinkKinematics const& other) const;
  bool operator!=(OxLinkKinematics const& other) const { return !(*this == other); }

  void registerComponents() override;

  /// The primary frames within tolerance.
  virtual bool approxEq(OxLinkKinematics const& other, double tolerance) const;
  /// From the DH frame to the link's primary (body) frame.
  virtual OxCoordinateSystemTransformation const& primaryFrame() const;
  virtual OxCoordinateSystemTransformation const& primaryFrameInverse() const;
  /// Stores the frame and its inverse.
  virtual void setPrimaryFrame(OxCoordinateSystemTransformation const& frame);
  /// From the parent's DH frame to this link's DH frame at joint value q.
  virtual OxCoordinateSystemTransformation const& calculateTransform(double q) const = 0;
  /// xf becomes xf * T(q).
  virtual void transformBy(OxCoordinateSystemTransformation& xf, double q) const = 0;
  /// Central differences of calculateTransform, the quaternions' signs
  /// aligned (kinds with closed forms override it). Leaves a one-entry
  /// transform cache at q.
  virtual OxGeneralMotion const& calculateVelocity(double q, double qd) const;
  /// Central differences of calculateVelocity, taken in the parent frame.
  virtual OxGeneralMotion const& calculateAcceleration(double q, double qd, double qdd) const;
  /// The joint-space inertia s^T I s of the unit joint motion s.
  virtual double unitAccelerationTorque(double q, OxArticulatedBodyInertia const& inertia) const;
  /// The joint torque that the force (in the DH frame, moment about its
  /// origin) balances: the unit joint motion's power with it.
  virtual double torqueRequiredToExert(double q, OxGeneralForce const& force) const;
  /// An upper bound of the distance from the parent's DH origin to this DH
  /// origin over the actuator's limits.
  virtual double upperBoundDhFrameDistance(OxJointActuator const& actuator) const = 0;
  /// Reduces the child's articulated-body terms (in this link's DH frame)
  /// across this joint, with the actuator's effective inertia and the joint
  /// torque, and adds them to the parent's (in the parent's DH frame); true.
  virtual bool addChildArbdToParent(OxArticulatedBodyDynamics& parent, OxArticulatedBodyDynamics const& child,
                                    double q, double torque, double effectiveInertia) const;
  /// As addChildArbdToParent, given `transform` = calculateTransform(q),
  /// which the link tree keeps per state: a kind that needs it need not
  /// evaluate the joint again. This one ignores it.
  virtual bool addChildArbdToParentAt(OxArticulatedBodyDynamics& parent,
                                      OxArticulatedBodyDynamics const& child, double q,
                                      OxCoordinateSystemTransformation const& transform, double torque,
                                      double effectiveInertia) const;
  /// Scales every length of the kind.
  virtual void scaleBy(double factor) = 0;
  /// The kind's inboard transformation becomes xf * precursor.
  virtual void transformBy(OxCoordinateSystemTransformation const& xf) = 0;
  /// 1 when q is a length that scales with the model, 0 for an angle.
  virtual double jointParameterScalability() const = 0;
  /// The kind's inboard transformation becomes precursor * xf.
  virtual void changeInboardFrameBy(OxCoordinateSystemTransformation const& xf) = 0;

  /// Joint-value steps of the numerical derivatives (fourth-order central
  /// differences): one for differences of transforms, a larger one for
  /// differences of velocities.
  static constexpr double VelocityStep = 1e-3;
  static constexpr double AccelerationStep = 5e-3;

protected:
  /// Recomputes the inverse after the primary frame was read.
  void primaryFrameRead();

  OxCoordinateSystemTransformation m_primaryFrame;
  OxCoordinateSystemTransformation m_primaryFrameInverse;
  mutable OxCoordinateSystemTransformation m_transformCache;
  mutable OxGeneralMotion m_velocity;
  mutable OxGeneralMotion m_acceleration;
};

#endif
