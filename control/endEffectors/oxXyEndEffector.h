#ifndef OX_CONTROL_ENDEFFECTORS_OXXYENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_OXXYENDEFFECTOR_H

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxPointMotionFilter.h"
#include "geometry/spatial/oxXmlOrientation.h"
#include "geometry/spatial/oxXmlVector.h"

class OxPlanarVector;

/// Controls the x and y of a point fixed in a link, in the axes of a fixed
/// xy frame (orientation "xyOrientation" relative to the system): two rows,
/// the first two components of R_xy^-1 times the point's system velocity.
/// The xy frame's z and the link's orientation are free. The task of
/// two-joint arms on a fixed base.
class OxXyEndEffector : public OxEndEffector {
public:
  OxXyEndEffector();
  OxXyEndEffector(OxXyEndEffector const& other);
  OxXyEndEffector& operator=(OxXyEndEffector const& other);
  ~OxXyEndEffector() override = default;

  bool operator==(OxXyEndEffector const& other) const;
  bool operator!=(OxXyEndEffector const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken const& token() const override;
  unsigned int doc() const override { return 2; }
  void insertJacobianComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               OxManipulatorActiveState& state, OxReArray& J) const override;
  /// Chain columns in both rows; for a free base without relative link all
  /// six base columns. Bits are only set.
  void insertSparsityComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               SparsityMatrix& S) const override;
  void insertErrorWeightComponent(unsigned int first, OxReArray& W) const override;
  /// A pure translation to the point; a missing link gives a warning and
  /// leaves the placement as it was.
  void calculatePlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                          OxCoordinateSystemTransformation& placement) const override;
  /// Resizes values to exactly index + 2; zeros for a missing link.
  void calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                         ValueVector& values, unsigned int index) const override;
  /// Resizes values to exactly index + 2; zeros for a missing link.
  void calculateAcceleration(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                             ValueVector& values, unsigned int index) const override;
  /// Two entries: the point filter in xy-frame axes, with the first two
  /// desired values (missing ones 0) as feed-forward; zero for a missing link.
  void filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                 OxCoordinateSystemTransformation const& desired, ValueVector const& desiredVelocity,
                                 double timeStep, OxManipulatorActiveState& state,
                                 ValueVector& filtered) const override;
  double minimumTime(OxCoordinateSystemTransformation const& from,
                     OxCoordinateSystemTransformation const& to) const override;
  /// The x-y length of the displacement in the axes of `from`.
  double difference(OxCoordinateSystemTransformation const& from,
                    OxCoordinateSystemTransformation const& to) const override;
  StringVector const& editingLabels() const override { return editingLabelVector(); }
  StringVector const& editableValues() const override;
  /// Exactly eight entries: point, xy orientation as angle and axis,
  /// threshold.
  void setEditableValues(StringVector const& values) override;
  using OxEndEffector::setEditableValues;
  double motionThreshold() const override { return m_pointMotionFilter.threshold(); }
  void setMotionThreshold(double threshold) override { m_pointMotionFilter.setThreshold(threshold); }

  virtual OxVector const& point() const { return m_point.value(); }
  virtual void setPoint(OxVector const& point) { m_point.value() = point; }
  virtual OxOrientation const& xyOrientation() const { return m_xyOrientation.value(); }
  virtual void setXyOrientation(OxOrientation const& q) { m_xyOrientation.value() = q; }
  virtual OxPointMotionFilter const& pointMotionFilter() const { return m_pointMotionFilter; }
  virtual void setPointMotionFilter(OxPointMotionFilter const& filter) { m_pointMotionFilter = filter; }
  virtual double const& errorWeight() const { return m_errorWeight.value(); }
  virtual void setErrorWeight(double const& w) { m_errorWeight.value() = w; }
  /// The point's x and y in xy-frame axes; a missing link gives a warning and
  /// leaves `planar` unchanged.
  virtual void calculate2DPointPlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                                         OxPlanarVector& planar) const;
  /// The filter step in xy-frame axes; zero for a missing link.
  virtual void filter2DPointEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                OxCoordinateSystemTransformation const& desired,
                                                OxPlanarVector const& feedForward, double timeStep,
                                                OxManipulatorActiveState& state, OxPlanarVector& result) const;
  /// The system velocity of `point` of the point link for a unit rate of the
  /// joint link's joint.
  virtual OxVector pointMotion(OxManipulatorLink const& jointLink, OxManipulatorLink const& pointLink,
                               OxVector const& point, OxManipulatorActivePositionState& state) const;

  static OxToken const& classToken();
  static OxXyEndEffector nullObject() { return OxXyEndEffector(); }
  /// "testString", point (1.8, 2.8, 3.8), a quarter turn about y (q0 < 0) as
  /// xy orientation, error weight 0.5.
  static OxXyEndEffector testObject();
  static OxXmlObject* creator() { return new OxXyEndEffector(); }

private:
  /// Writes x and y of R_xy^-1 u into column j of the two rows, added with
  /// `sign`, or assigned when sign is 0.
  void writeColumn(OxVector const& u, unsigned int j, unsigned int first, double sign, OxReArray& J) const;

  OxXmlVector m_point{OxVector(0.0, 0.0, 0.0)};
  OxPointMotionFilter m_pointMotionFilter;
  OxXmlOrientation m_xyOrientation;
  OxXmlBasicType<double> m_errorWeight{1.0};
};

#endif
