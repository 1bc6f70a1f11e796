#ifndef OX_CONTROL_ENDEFFECTORS_OXSPATIALMOMENTUMENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_OXSPATIALMOMENTUMENDEFFECTOR_H

#include "control/endEffectors/oxEndEffector.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/dynamics/oxMatrixDTool.h"
#include "matrixUtilities/oxReArray.h"

/// Constrains the spatial momentum of a whole manipulator, for whole-body
/// motion: rows 0-2 its linear momentum and, with includeAngular, rows 3-5
/// its angular momentum about the base DH origin, all in system axes. Its
/// Jacobian maps joint rates (and the base velocity) to that momentum; the
/// velocity it reports is the desired momentum, its acceleration zero. The
/// link identifier and the relative-link data take no part.
///
/// Work storage (not part of the value; copies start fresh): the D-matrix
/// tool and D in system axes.
class OxSpatialMomentumEndEffector : public OxEndEffector {
public:
  OxSpatialMomentumEndEffector();
  OxSpatialMomentumEndEffector(OxSpatialMomentumEndEffector const& other);
  OxSpatialMomentumEndEffector& operator=(OxSpatialMomentumEndEffector const& other);
  ~OxSpatialMomentumEndEffector() override = default;

  bool operator==(OxSpatialMomentumEndEffector const& other) const;
  bool operator!=(OxSpatialMomentumEndEffector const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken const& token() const override;
  unsigned int doc() const override { return m_includeAngular.value() ? 6 : 3; }
  /// Joint columns from D in system axes; for a free base the symmetric
  /// spatial inertia of the whole manipulator about the base origin.
  void insertJacobianComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               OxManipulatorActiveState& state, OxReArray& J) const override;
  void insertSparsityComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               SparsityMatrix& S) const override;
  void insertErrorWeightComponent(unsigned int first, OxReArray& W) const override;
  /// The identity.
  void calculatePlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                          OxCoordinateSystemTransformation& placement) const override;
  /// The desired momenta; values resized to exactly index + doc().
  void calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                         ValueVector& values, unsigned int index) const override;
  /// Zeros; values resized to exactly index + doc().
  void calculateAcceleration(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                             ValueVector& values, unsigned int index) const override;
  /// The desired momenta, whatever the placement, velocity and step.
  void filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                 OxCoordinateSystemTransformation const& desired, ValueVector const& desiredVelocity,
                                 double timeStep, OxManipulatorActiveState& state,
                                 ValueVector& filtered) const override;
  double minimumTime(OxCoordinateSystemTransformation const&, OxCoordinateSystemTransformation const&) const override {
    return 0.0;
  }
  double difference(OxCoordinateSystemTransformation const&, OxCoordinateSystemTransformation const&) const override {
    return 0.0;
  }
  StringVector const& editingLabels() const override { return editingLabelVector(); }
  StringVector const& editableValues() const override;
  /// Exactly six entries: both desired momenta.
  void setEditableValues(StringVector const& values) override;
  using OxEndEffector::setEditableValues;
  double motionThreshold() const override { return 0.0; }
  void setMotionThreshold(double) override {}

  virtual double const& errorWeight() const { return m_errorWeight.value(); }
  virtual void setErrorWeight(double const& w) { m_errorWeight.value() = w; }
  virtual OxVector const& desiredLinearMomentum() const { return m_desiredLinearMomentum.value(); }
  virtual void setDesiredLinearMomentum(OxVector const& p) { m_desiredLinearMomentum.value() = p; }
  virtual OxVector const& desiredAngularMomentum() const { return m_desiredAngularMomentum.value(); }
  virtual void setDesiredAngularMomentum(OxVector const& h) { m_desiredAngularMomentum.value() = h; }
  virtual bool includeAngular() const { return m_includeAngular.value(); }
  virtual void setIncludeAngular(bool const& include) { m_includeAngular.value() = include; }

  static OxToken const& classToken();
  static OxSpatialMomentumEndEffector nullObject() { return OxSpatialMomentumEndEffector(); }
  /// "testString", error weight 0.5.
  static OxSpatialMomentumEndEffector testObject();
  static OxXmlObject* creator() { return new OxSpatialMomentumEndEffector(); }

private:
  /// The desired momenta from `index`, doc() entries.
  void writeDesired(ValueVector& values, unsigned int index) const;

  OxXmlBasicType<double> m_errorWeight{1.0};
  OxXmlVector m_desiredLinearMomentum{OxVector(0.0, 0.0, 0.0)};
  OxXmlVector m_desiredAngularMomentum{OxVector(0.0, 0.0, 0.0)};
  OxXmlBasicType<bool> m_includeAngular{true};
  mutable OxMatrixDTool m_dTool;
  mutable OxReArray m_dInSystem;
};

#endif
