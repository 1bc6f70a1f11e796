#ifndef OX_CONTROL_ENDEFFECTORS_OXPOINTENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_OXPOINTENDEFFECTOR_H

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxPointMotionFilter.h"
#include "geometry/spatial/oxXmlVector.h"

/// Controls the position of one point fixed in a link, nothing of its
/// orientation. Three rows: x, y, z of the point's velocity (acceleration,
/// position error) in system axes, also when relative to a link.
class OxPointEndEffector : public OxEndEffector {
public:
  OxPointEndEffector();
  OxPointEndEffector(OxPointEndEffector const& other);
  OxPointEndEffector& operator=(OxPointEndEffector const& other);
  ~OxPointEndEffector() override = default;

  bool operator==(OxPointEndEffector const& other) const;
  bool operator!=(OxPointEndEffector const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken const& token() const override;
  unsigned int doc() const override { return 3; }
  void insertJacobianComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               OxManipulatorActiveState& state, OxReArray& J) const override;
  void insertSparsityComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               SparsityMatrix& S) const override;
  void insertErrorWeightComponent(unsigned int first, OxReArray& W) const override;
  /// A pure translation to the point (the identity when the link is missing).
  void calculatePlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                          OxCoordinateSystemTransformation& placement) const override;
  /// Resizes values to exactly index + 3.
  void calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                         ValueVector& values, unsigned int index) const override;
  /// Resizes values to exactly index + 3.
  void calculateAcceleration(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                             ValueVector& values, unsigned int index) const override;
  /// Three entries from 0: the feed-forward (first three desired values)
  /// plus the limited correction towards the desired translation; zero when
  /// the link is missing.
  void filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                 OxCoordinateSystemTransformation const& desired,
                                 ValueVector const& desiredVelocity, double timeStep,
                                 OxManipulatorActiveState& state, ValueVector& filtered) const override;
  /// |difference| / the guarded threshold.
  double minimumTime(OxCoordinateSystemTransformation const& from,
                     OxCoordinateSystemTransformation const& to) const override;
  /// The distance between the origins.
  double difference(OxCoordinateSystemTransformation const& from,
                    OxCoordinateSystemTransformation const& to) const override;
  StringVector const& editingLabels() const override { return editingLabelVector(); }
  StringVector const& editableValues() const override;
  void setEditableValues(StringVector const& values) override;
  using OxEndEffector::setEditableValues;
  double motionThreshold() const override { return m_pointMotionFilter.threshold(); }
  void setMotionThreshold(double threshold) override { m_pointMotionFilter.setThreshold(threshold); }

  virtual OxVector const& point() const { return m_point.value(); }
  virtual void setPoint(OxVector const& point) { m_point.value() = point; }
  virtual OxPointMotionFilter const& pointMotionFilter() const { return m_pointMotionFilter; }
  virtual void setPointMotionFilter(OxPointMotionFilter const& filter) { m_pointMotionFilter = filter; }
  virtual double const& errorWeight() const { return m_errorWeight.value(); }
  virtual void setErrorWeight(double const& w) { m_errorWeight.value() = w; }
  /// The point in system coordinates; a missing link gives a warning and
  /// leaves `point` unchanged.
  virtual void calculatePointPlacement(OxIndividualManipulator const& manipulator,
                                       OxManipulatorActiveState& state, OxVector& point) const;
  /// The filter step on plain vectors; zero when the link is missing.
  virtual void filterPointEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                              OxCoordinateSystemTransformation const& desired,
                                              OxVector const& feedForward, double timeStep,
                                              OxManipulatorActiveState& state, OxVector& result) const;
  /// The velocity (system axes) of `point` of the end-effector link for a
  /// unit rate of the joint link's joint.
  virtual OxVector pointMotion(OxManipulatorLink const& jointLink, OxManipulatorLink const& endEffectorLink,
                               OxVector const& point, OxManipulatorActivePositionState& state) const;

  static OxToken const& classToken();
  static OxPointEndEffector nullObject() { return OxPointEndEffector(); }
  /// "testString", point (1.8, 2.8, 3.8), error weight 0.5.
  static OxPointEndEffector testObject();
  static OxXmlObject* creator() { return new OxPointEndEffector(); }

private:
  /// calculatePointPlacement that says whether the link was found.
  bool findPointPlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                          OxVector& point) const;

  OxXmlVector m_point{OxVector(0.0, 0.0, 0.0)};
  OxPointMotionFilter m_pointMotionFilter;
  OxXmlBasicType<double> m_errorWeight{1.0};
};

#endif
