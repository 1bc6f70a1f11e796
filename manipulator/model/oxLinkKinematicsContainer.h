#ifndef OX_MANIPULATOR_OXLINKKINEMATICSCONTAINER_H
#define OX_MANIPULATOR_OXLINKKINEMATICSCONTAINER_H

#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxLinkKinematics.h"
#include "xml/oxBaseExpressionTreeContainer.h"

/// The joint kinematics a link owns: at most one element, created from its
/// element name ("denavitHartenberg", "screwTypeLink",
/// "quadrilateralTypeLink"). The link talks only to the container, which
/// forwards to the element and answers with neutral values (identity, zero
/// motion, 0) when it is empty. A new container is empty.
///
/// The element is not told the container's address: its container() stays
/// null.
class OxLinkKinematicsContainer : public OxBaseExpressionTreeContainer<OxLinkKinematics> {
public:
  OxLinkKinematicsContainer() = default;
  OxLinkKinematicsContainer(OxLinkKinematicsContainer const& other) = default;
  OxLinkKinematicsContainer& operator=(OxLinkKinematicsContainer const& other) = default;
  ~OxLinkKinematicsContainer() override;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  OxToken token() const override;
  void registerComponentCreators() override;

  static OxToken const& classToken();
  static OxXmlObject* creator();
  /// The empty container.
  static OxLinkKinematicsContainer nullObject();
  /// Holds the Denavit-Hartenberg test object.
  static OxLinkKinematicsContainer testObject();

  /// False, and the parent unchanged, when the container is empty.
  virtual bool addChildArbdToParent(OxArticulatedBodyDynamics& parent, OxArticulatedBodyDynamics const& child,
                                    double q, double torque, double effectiveInertia) const;
  /// The same, given `transform` = calculateTransform(q).
  virtual bool addChildArbdToParentAt(OxArticulatedBodyDynamics& parent,
                                      OxArticulatedBodyDynamics const& child, double q,
                                      OxCoordinateSystemTransformation const& transform, double torque,
                                      double effectiveInertia) const;
  virtual void scaleBy(double factor);
  /// False, and nothing moves, when the container is empty.
  virtual bool transformBy(OxCoordinateSystemTransformation const& xf);
  virtual double jointParameterScalability() const;
  virtual OxCoordinateSystemTransformation const& primaryFrame() const;
  virtual OxCoordinateSystemTransformation const& primaryFrameInverse() const;
  /// An empty container reports any frame other than the identity and keeps
  /// nothing.
  virtual void setPrimaryFrame(OxCoordinateSystemTransformation const& frame);
  virtual OxCoordinateSystemTransformation const& calculateTransform(double q) const;
  virtual void transformBy(OxCoordinateSystemTransformation& xf, double q) const;
  virtual OxGeneralMotion const& calculateVelocity(double q, double qd) const;
  virtual OxGeneralMotion const& calculateAcceleration(double q, double qd, double qdd) const;
  virtual double unitAccelerationTorque(double q, OxArticulatedBodyInertia const& inertia) const;
  virtual double torqueRequiredToExert(double q, OxGeneralForce const& force) const;

  /// What an empty container answers with.
  static OxCoordinateSystemTransformation const m_theIdentity;
  static OxGeneralMotion const m_theNullMotion;
};

#endif
