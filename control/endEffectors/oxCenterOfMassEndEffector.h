#ifndef OX_CONTROL_ENDEFFECTORS_OXCENTEROFMASSENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_OXCENTEROFMASSENDEFFECTOR_H

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxPointMotionFilter.h"

/// Controls the centre of mass of a whole manipulator, base included, for
/// balance: three rows x, y, z in system coordinates. The link identifier
/// takes no part in the computations.
class OxCenterOfMassEndEffector : public OxEndEffector {
public:
  OxCenterOfMassEndEffector();
  OxCenterOfMassEndEffector(OxCenterOfMassEndEffector const& other);
  OxCenterOfMassEndEffector& operator=(OxCenterOfMassEndEffector const& other);
  ~OxCenterOfMassEndEffector() override = default;

  bool operator==(OxCenterOfMassEndEffector const& other) const;
  bool operator!=(OxCenterOfMassEndEffector const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken const& token() const override;
  unsigned int doc() const override { return 3; }
  /// Joint columns from each joint's first-moment rate over the total mass;
  /// with a relative link, the motion of the point of that link at the
  /// centre of mass is taken off its chain and no base column is written.
  void insertJacobianComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               OxManipulatorActiveState& state, OxReArray& J) const override;
  /// Every joint column, and the base block of a free base.
  void insertSparsityComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               SparsityMatrix& S) const override;
  void insertErrorWeightComponent(unsigned int first, OxReArray& W) const override;
  /// A pure translation to the centre of mass.
  void calculatePlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                          OxCoordinateSystemTransformation& placement) const override;
  /// The absolute velocity of the centre of mass; values grows to index + 3.
  void calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                         ValueVector& values, unsigned int index) const override;
  /// The acceleration of the centre of mass from the state's joint and base
  /// accelerations; values grows to index + 3.
  void calculateAcceleration(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                             ValueVector& values, unsigned int index) const override;
  /// Three entries: the point filter towards the desired translation, with
  /// the first three desired values as feed-forward.
  void filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                 OxCoordinateSystemTransformation const& desired, ValueVector const& desiredVelocity,
                                 double timeStep, OxManipulatorActiveState& state,
                                 ValueVector& filtered) const override;
  double minimumTime(OxCoordinateSystemTransformation const& from,
                     OxCoordinateSystemTransformation const& to) const override;
  /// The distance between the origins.
  double difference(OxCoordinateSystemTransformation const& from,
                    OxCoordinateSystemTransformation const& to) const override;
  StringVector const& editingLabels() const override { return editingLabelVector(); }
  StringVector const& editableValues() const override;
  /// Exactly one entry: the filter threshold.
  void setEditableValues(StringVector const& values) override;
  using OxEndEffector::setEditableValues;
  double motionThreshold() const override { return m_pointMotionFilter.threshold(); }
  void setMotionThreshold(double threshold) override { m_pointMotionFilter.setThreshold(threshold); }

  virtual OxPointMotionFilter const& pointMotionFilter() const { return m_pointMotionFilter; }
  virtual void setPointMotionFilter(OxPointMotionFilter const& filter) { m_pointMotionFilter = filter; }
  virtual double const& errorWeight() const { return m_errorWeight.value(); }
  virtual void setErrorWeight(double const& w) { m_errorWeight.value() = w; }
  /// The centre of mass in system coordinates (the base DH origin for a
  /// massless manipulator).
  virtual void calculatePointPlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                                       OxVector& point) const;
  virtual void filterPointEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                              OxCoordinateSystemTransformation const& desired,
                                              OxVector const& feedForward, double timeStep,
                                              OxManipulatorActiveState& state, OxVector& velocity) const;
  /// The rate of the first moment of `link`'s subtree for a unit rate of its
  /// joint, system axes.
  virtual OxVector firstMomentRate(OxManipulatorLink const& link, OxManipulatorActiveState& state) const;

  static OxToken const& classToken();
  static OxCenterOfMassEndEffector nullObject() { return OxCenterOfMassEndEffector(); }
  /// "testString", error weight 0.5.
  static OxCenterOfMassEndEffector testObject();
  static OxXmlObject* creator() { return new OxCenterOfMassEndEffector(); }

private:
  OxPointMotionFilter m_pointMotionFilter;
  OxXmlBasicType<double> m_errorWeight{1.0};
};

#endif
