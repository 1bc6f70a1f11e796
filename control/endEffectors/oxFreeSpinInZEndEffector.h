#ifndef OX_CONTROL_ENDEFFECTORS_OXFREESPININZENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_OXFREESPININZENDEFFECTOR_H

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "matrixUtilities/oxReArray.h"

/// Constrains a frame fixed to a link like the frame end-effector but leaves
/// the spin about the frame's own z axis free. Five rows, all in the axes of
/// the current end-effector frame C = P * F: linear velocity x, y, z of its
/// origin, then angular velocity about its x and y axes.
///
/// Work storage (not part of the value; copies start empty): the placement
/// last computed and the six system-axes rows of the Jacobian and sparsity.
class OxFreeSpinInZEndEffector : public OxEndEffector {
public:
  OxFreeSpinInZEndEffector();
  OxFreeSpinInZEndEffector(OxFreeSpinInZEndEffector const& other);
  OxFreeSpinInZEndEffector& operator=(OxFreeSpinInZEndEffector const& other);
  ~OxFreeSpinInZEndEffector() override = default;

  bool operator==(OxFreeSpinInZEndEffector const& other) const;
  bool operator!=(OxFreeSpinInZEndEffector const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken const& token() const override;
  unsigned int doc() const override { return 5; }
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
  /// Resizes values to exactly index + 5; zeros for a missing link.
  void calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                         ValueVector& values, unsigned int index) const override;
  /// The time derivative of the five velocity rows (frame axes turn with the
  /// frame); grows values to index + 5 when shorter; zeros for a missing link.
  void calculateAcceleration(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                             ValueVector& values, unsigned int index) const override;
  /// Five entries in end-effector axes from exactly five desired values (in
  /// end-effector axes, spin rate zero); another count gives "OxFreeSpinInZEndEffector::
  /// filterEndEffectorVelocity input velocity size wrong." and leaves the output;
  /// zero for a missing link.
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
  /// The filter step in general-motion form (system axes, the full
  /// orientation error, spin included); zero for a missing link.
  virtual void filterFrameEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                              OxCoordinateSystemTransformation const& desired,
                                              OxGeneralMotion const& desiredVelocity, double timeStep,
                                              OxManipulatorActiveState& state,
                                              OxGeneralMotion& filtered) const;

  static OxToken const& classToken();
  static OxFreeSpinInZEndEffector nullObject() { return OxFreeSpinInZEndEffector(); }
  /// "testString" and the sample transformation as frame.
  static OxFreeSpinInZEndEffector testObject();
  static OxXmlObject* creator() { return new OxFreeSpinInZEndEffector(); }

private:
  OxCoordinateSystemTransformation m_frame;
  OxXmlBasicType<double> m_linearErrorWeight{1.0};
  OxGeneralMotionFilter m_motionFilter;
  OxXmlBasicType<double> m_angularErrorWeight{0.2};

  mutable OxCoordinateSystemTransformation m_placement;
  mutable OxReArray m_systemRows;
  mutable SparsityMatrix m_systemMarks;
};

#endif
