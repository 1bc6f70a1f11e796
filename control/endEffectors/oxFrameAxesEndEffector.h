#ifndef OX_CONTROL_ENDEFFECTORS_OXFRAMEAXESENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_OXFRAMEAXESENDEFFECTOR_H

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "matrixUtilities/oxReArray.h"

/// The shared design of the kinds that constrain some of the six motion
/// components of a frame fixed to a link, in the axes of that frame C = P * F
/// in its current placement (P the link's primary frame in the system):
/// component 0-2 the linear velocity of C's origin along C's x, y, z axes,
/// 3-5 the angular velocity about them. Each kind names the components it
/// keeps, in row order; the others are free. The Jacobian columns stay the
/// usual ones (joints, then for a free base its linear and angular velocity
/// in system axes).
///
/// Work storage (not part of the value; copies start empty): the placement
/// last computed and the six system-axes rows of the Jacobian and sparsity.
class OxFrameAxesEndEffector : public OxEndEffector {
public:
  ~OxFrameAxesEndEffector() override = default;

  /// The base part, frame, filter and both weights.
  bool operator==(OxFrameAxesEndEffector const& other) const;
  bool operator!=(OxFrameAxesEndEffector const& other) const { return !(*this == other); }

  void registerComponents() override;

  unsigned int doc() const override { return rowComponents().count; }
  void insertJacobianComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               OxManipulatorActiveState& state, OxReArray& J) const override;
  /// Chain columns in every row; for a free base without relative link all
  /// six base columns in the linear rows and the angular ones in the angular
  /// rows.
  void insertSparsityComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               SparsityMatrix& S) const override;
  /// The linear weight on linear rows, the angular weight on angular rows.
  void insertErrorWeightComponent(unsigned int first, OxReArray& W) const override;
  /// P * F; a missing link gives a warning and leaves the placement as it was.
  void calculatePlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                          OxCoordinateSystemTransformation& placement) const override;
  /// Resizes values to exactly index + doc(); zeros for a missing link.
  void calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                         ValueVector& values, unsigned int index) const override;
  /// The time derivative of the velocity rows (their axes turn with the
  /// frame); grows values to index + doc() when shorter; zeros for a missing
  /// link.
  void calculateAcceleration(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                             ValueVector& values, unsigned int index) const override;
  /// doc() entries in end-effector axes from exactly doc() desired values
  /// (the feed-forward of the kept components, the free ones zero); another
  /// count gives "<kind>::filterEndEffectorVelocity input velocity size
  /// wrong." and leaves the output; zeros for a missing link (held, not
  /// steered from the system origin).
  void filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                 OxCoordinateSystemTransformation const& desired, ValueVector const& desiredVelocity,
                                 double timeStep, OxManipulatorActiveState& state,
                                 ValueVector& filtered) const override;
  /// |difference| / the guarded threshold.
  double minimumTime(OxCoordinateSystemTransformation const& from,
                     OxCoordinateSystemTransformation const& to) const override;
  /// The distance between the origins, free directions included.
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
  /// The filter step in general-motion form (system axes, the whole
  /// six-component correction); zero for a missing link.
  virtual void filterFrameEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                              OxCoordinateSystemTransformation const& desired,
                                              OxGeneralMotion const& desiredVelocity, double timeStep,
                                              OxManipulatorActiveState& state, OxGeneralMotion& filtered) const;

protected:
  /// The kept components, in row order.
  struct RowComponents {
    unsigned int count;
    unsigned int component[6];
  };

  OxFrameAxesEndEffector();
  OxFrameAxesEndEffector(OxFrameAxesEndEffector const& other);
  OxFrameAxesEndEffector& operator=(OxFrameAxesEndEffector const& other);

  virtual RowComponents const& rowComponents() const = 0;
  /// The class name that the kind's messages begin with.
  virtual char const* kindName() const = 0;
  /// The class named by the missing-link warning of the Jacobian.
  virtual char const* jacobianWarningName() const { return "OxFrameEndEffector"; }
  /// P * F, or false without a message when the link is missing.
  bool findFrameInSystem(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                         OxCoordinateSystemTransformation& placement) const;

private:
  /// The kept components of a six-component quantity.
  void writeRows(OxVector const& linear, OxVector const& angular, ValueVector& values, unsigned int index) const;

  OxCoordinateSystemTransformation m_frame;
  OxXmlBasicType<double> m_linearErrorWeight{1.0};
  OxGeneralMotionFilter m_motionFilter;
  OxXmlBasicType<double> m_angularErrorWeight{0.2};
  mutable OxCoordinateSystemTransformation m_placement;
  mutable OxReArray m_systemRows;
  mutable SparsityMatrix m_systemMarks;
};

#endif
