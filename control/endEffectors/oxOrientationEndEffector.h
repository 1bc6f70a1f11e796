#ifndef OX_CONTROL_ENDEFFECTORS_OXORIENTATIONENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_OXORIENTATIONENDEFFECTOR_H

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "geometry/spatial/oxXmlOrientation.h"

/// Controls the orientation of a frame fixed to a link, nothing of its
/// position. Three rows: the frame's angular velocity (acceleration) x, y, z
/// in system axes, also when relative to a link. The motion filter is
/// written and read as "motionFilter" like that of the frame kinds (it may
/// be missing from a document).
class OxOrientationEndEffector : public OxEndEffector {
public:
  OxOrientationEndEffector();
  OxOrientationEndEffector(OxOrientationEndEffector const& other);
  OxOrientationEndEffector& operator=(OxOrientationEndEffector const& other);
  ~OxOrientationEndEffector() override = default;

  bool operator==(OxOrientationEndEffector const& other) const;
  bool operator!=(OxOrientationEndEffector const& other) const { return !(*this == other); }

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
  /// The frame's orientation in the system with zero translation; a missing
  /// link gives a warning and leaves the placement as it was.
  void calculatePlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                          OxCoordinateSystemTransformation& placement) const override;
  /// Resizes values to exactly index + 3; zeros for a missing link.
  void calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                         ValueVector& values, unsigned int index) const override;
  /// Grows values to index + 3 when shorter; zeros for a missing link.
  void calculateAcceleration(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                             ValueVector& values, unsigned int index) const override;
  /// Three entries: the commanded angular velocity (system axes) with the
  /// first three desired values as feed-forward; zero for a missing link.
  void filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                 OxCoordinateSystemTransformation const& desired,
                                 ValueVector const& desiredVelocity, double timeStep,
                                 OxManipulatorActiveState& state, ValueVector& filtered) const override;
  double minimumTime(OxCoordinateSystemTransformation const& from,
                     OxCoordinateSystemTransformation const& to) const override;
  /// errorWeight times the angle between the two orientations.
  double difference(OxCoordinateSystemTransformation const& from,
                    OxCoordinateSystemTransformation const& to) const override;
  StringVector const& editingLabels() const override { return editingLabelVector(); }
  StringVector const& editableValues() const override;
  void setEditableValues(StringVector const& values) override;
  using OxEndEffector::setEditableValues;
  double motionThreshold() const override { return m_motionFilter.threshold(); }
  void setMotionThreshold(double threshold) override { m_motionFilter.setThreshold(threshold); }

  virtual OxOrientation const& orientation() const { return m_orientation.value(); }
  virtual void setOrientation(OxOrientation const& q) { m_orientation.value() = q; }
  virtual OxGeneralMotionFilter const& motionFilter() const { return m_motionFilter; }
  virtual void setMotionFilter(OxGeneralMotionFilter const& filter) { m_motionFilter = filter; }
  virtual double const& errorWeight() const { return m_errorWeight.value(); }
  virtual void setErrorWeight(double const& w) { m_errorWeight.value() = w; }
  /// The filter step. The actual placement takes the desired translation,
  /// so only the rotation error counts and a distant desired point does not
  /// shrink the angular correction. Zero for a missing link.
  virtual void filterFrameEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                              OxCoordinateSystemTransformation const& desired,
                                              OxGeneralMotion const& desiredVelocity, double timeStep,
                                              OxManipulatorActiveState& state,
                                              OxGeneralMotion& filtered) const;

  static OxToken const& classToken();
  static OxOrientationEndEffector nullObject() { return OxOrientationEndEffector(); }
  /// "testString" and the sample orientation.
  static OxOrientationEndEffector testObject();
  static OxXmlObject* creator() { return new OxOrientationEndEffector(); }

private:
  OxXmlOrientation m_orientation{OxOrientation()};
  OxXmlBasicType<double> m_errorWeight{0.2};
  OxGeneralMotionFilter m_motionFilter;
};

#endif
