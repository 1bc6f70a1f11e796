#ifndef OX_CONTROL_ENDEFFECTORS_OXFRAMEENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_OXFRAMEENDEFFECTOR_H

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

/// Constrains the whole placement of a frame fixed to a link. Six rows:
/// linear velocity x, y, z of the frame's origin, then its angular velocity
/// x, y, z, all in system axes. The end-effector frame in the system is
/// P * F, P the link's primary frame in the system, F the "frame" member.
class OxFrameEndEffector : public OxEndEffector {
public:
  OxFrameEndEffector();
  OxFrameEndEffector(OxFrameEndEffector const& other);
  OxFrameEndEffector& operator=(OxFrameEndEffector const& other);
  ~OxFrameEndEffector() override = default;

  bool operator==(OxFrameEndEffector const& other) const;
  bool operator!=(OxFrameEndEffector const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken const& token() const override;
  unsigned int doc() const override { return 6; }
  void insertJacobianComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               OxManipulatorActiveState& state, OxReArray& J) const override;
  void insertSparsityComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               SparsityMatrix& S) const override;
  void insertErrorWeightComponent(unsigned int first, OxReArray& W) const override;
  /// P * F; a missing link gives a warning and leaves the placement as it was.
  void calculatePlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                          OxCoordinateSystemTransformation& placement) const override;
  /// Resizes values to exactly index + 6; zeros for a missing link.
  void calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                         ValueVector& values, unsigned int index) const override;
  /// Grows values to index + 6 when shorter; zeros for a missing link.
  void calculateAcceleration(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                             ValueVector& values, unsigned int index) const override;
  /// Six entries (linear, angular): the desired velocity (missing entries
  /// zero) as feed-forward of the motion filter; zero for a missing link.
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
  virtual double const& angularErrorWeight() const { return m_angularErrorWeight.value(); }
  virtual void setAngularErrorWeight(double const& w) { m_angularErrorWeight.value() = w; }
  /// The filter step in general-motion form; zero for a missing link.
  virtual void filterFrameEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                              OxCoordinateSystemTransformation const& desired,
                                              OxGeneralMotion const& desiredVelocity, double timeStep,
                                              OxManipulatorActiveState& state,
                                              OxGeneralMotion& filtered) const;

  static OxToken const& classToken();
  static OxFrameEndEffector nullObject() { return OxFrameEndEffector(); }
  /// "testString" and the sample transformation as frame.
  static OxFrameEndEffector testObject();
  static OxXmlObject* creator() { return new OxFrameEndEffector(); }

  /// The acceleration of a frame fixed to `link` at `frame` (primary-frame
  /// coordinates) for the state's joint and base accelerations: its origin's
  /// linear acceleration and its angular acceleration, system axes.
  static void frameAcceleration(OxManipulatorLink const& link, OxCoordinateSystemTransformation const& frame,
                                OxManipulatorActiveState& state, OxVector& linear, OxVector& angular);
  /// The velocity of the same frame: its origin's, and the angular velocity.
  static void frameVelocity(OxManipulatorLink const& link, OxVector const& offset,
                            OxManipulatorActiveState& state, OxVector& linear, OxVector& angular);
  /// A general motion from up to six values (linear, angular); missing ones 0.
  static OxGeneralMotion motionFromValues(ValueVector const& values);

private:
  OxCoordinateSystemTransformation m_frame;
  OxXmlBasicType<double> m_linearErrorWeight{1.0};
  OxGeneralMotionFilter m_motionFilter;
  OxXmlBasicType<double> m_angularErrorWeight{0.2};
};

#endif
