#ifndef OX_CONTROL_ENDEFFECTORS_OXLOOKATENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_OXLOOKATENDEFFECTOR_H

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "matrixUtilities/oxReArray.h"

/// Points a frame fixed to a link at a target: the focus point, on the
/// frame's x axis (the line of sight) at the focus distance, moves sideways
/// until the target lies on the line of sight. Two rows: the y and z
/// components, in focus axes, of the focus point's velocity. The focus
/// frame is C = P * F * T, T the translation by (focusDistance, 0, 0).
///
/// The Jacobian rows describe the focus point's motion relative to the
/// system even with relative-link data (which only drops the base columns).
class OxLookAtEndEffector : public OxEndEffector {
public:
  OxLookAtEndEffector();
  OxLookAtEndEffector(OxLookAtEndEffector const& other);
  OxLookAtEndEffector& operator=(OxLookAtEndEffector const& other);
  ~OxLookAtEndEffector() override = default;

  bool operator==(OxLookAtEndEffector const& other) const;
  bool operator!=(OxLookAtEndEffector const& other) const { return !(*this == other); }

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
  void insertSparsityComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               SparsityMatrix& S) const override;
  void insertErrorWeightComponent(unsigned int first, OxReArray& W) const override;
  /// The focus frame C; a missing link gives a warning and leaves the
  /// placement as it was.
  void calculatePlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                          OxCoordinateSystemTransformation& placement) const override;
  /// Resizes values to exactly index + 2; zeros for a missing link.
  void calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                         ValueVector& values, unsigned int index) const override;
  /// The time derivative of the two velocity rows; grows values to index + 2
  /// when shorter; zeros for a missing link.
  void calculateAcceleration(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                             ValueVector& values, unsigned int index) const override;
  /// Two entries: the sideways filtered velocity of the focus point, in
  /// focus axes; the desired velocity is not used; zero for a missing link.
  void filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                 OxCoordinateSystemTransformation const& desired,
                                 ValueVector const& desiredVelocity, double timeStep,
                                 OxManipulatorActiveState& state, ValueVector& filtered) const override;
  double minimumTime(OxCoordinateSystemTransformation const& from,
                     OxCoordinateSystemTransformation const& to) const override;
  /// The distance between the origins.
  double difference(OxCoordinateSystemTransformation const& from,
                    OxCoordinateSystemTransformation const& to) const override;
  StringVector const& editingLabels() const override { return editingLabelVector(); }
  StringVector const& editableValues() const override;
  void setEditableValues(StringVector const& values) override;
  using OxEndEffector::setEditableValues;
  double motionThreshold() const override { return m_motionFilter.threshold(); }
  void setMotionThreshold(double threshold) override { m_motionFilter.setThreshold(threshold); }

  virtual OxCoordinateSystemTransformation const& frame() const { return m_frame; }
  virtual void setFrame(OxCoordinateSystemTransformation const& frame) { m_frame = frame; }
  virtual OxGeneralMotionFilter const& motionFilter() const { return m_motionFilter; }
  virtual void setMotionFilter(OxGeneralMotionFilter const& filter) { m_motionFilter = filter; }
  virtual double const& linearErrorWeight() const { return m_linearErrorWeight.value(); }
  virtual void setLinearErrorWeight(double const& w) { m_linearErrorWeight.value() = w; }
  /// The filter step towards the desired position moved onto the plane
  /// across the line of sight through the focus point; zero for a missing
  /// link.
  virtual void filterFrameEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                              OxCoordinateSystemTransformation const& desired,
                                              OxGeneralMotion const& desiredVelocity, double timeStep,
                                              OxManipulatorActiveState& state,
                                              OxGeneralMotion& filtered) const;
  virtual double& focusDistance() { return m_focusDistance.value(); }
  virtual void setFocusDistance(double const& f) { m_focusDistance.value() = f; }

  static OxToken const& classToken();
  static OxLookAtEndEffector nullObject() { return OxLookAtEndEffector(); }
  /// "testString" and the sample transformation as frame.
  static OxLookAtEndEffector testObject();
  static OxXmlObject* creator() { return new OxLookAtEndEffector(); }

private:
  /// F * T: the focus frame in the link's primary frame.
  OxCoordinateSystemTransformation focusOffset() const;

  OxCoordinateSystemTransformation m_frame;
  OxXmlBasicType<double> m_linearErrorWeight{0.1};
  OxGeneralMotionFilter m_motionFilter;
  OxXmlBasicType<double> m_focusDistance{1.0};

  mutable OxReArray m_systemRows;
};

#endif
