#ifndef OX_CONTROL_ENDEFFECTORS_OXLINEARCONSTRAINTENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_OXLINEARCONSTRAINTENDEFFECTOR_H

#include <vector>

#include "control/endEffectors/oxEndEffector.h"

/// One row: a weighted sum of joint values, s = sum of w_i q_i over the
/// labelled links, for coupled joints. Held where it is (commanded velocity
/// 0), or, when interactive, driven so that s - weighted sum follows the z
/// translation of the desired placement. The link identifier and the
/// relative-link data take no part.
class OxLinearConstraintEndEffector : public OxEndEffector {
public:
  OxLinearConstraintEndEffector();
  /// The link-index caches start empty.
  OxLinearConstraintEndEffector(OxLinearConstraintEndEffector const& other);
  /// Empties the caches.
  OxLinearConstraintEndEffector& operator=(OxLinearConstraintEndEffector const& other);
  ~OxLinearConstraintEndEffector() override = default;

  bool operator==(OxLinearConstraintEndEffector const& other) const;
  bool operator!=(OxLinearConstraintEndEffector const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken const& token() const override;
  unsigned int doc() const override { return 1; }
  /// The weight of each valid label in its link's column (a later label of
  /// the same link replaces an earlier one); base columns stay 0.
  void insertJacobianComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               OxManipulatorActiveState& state, OxReArray& J) const override;
  void insertSparsityComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                               OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                               SparsityMatrix& S) const override;
  void insertErrorWeightComponent(unsigned int first, OxReArray& W) const override;
  /// When interactive, the z translation becomes the constraint's value;
  /// otherwise the placement is left as it is.
  void calculatePlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                          OxCoordinateSystemTransformation& placement) const override;
  /// Zero at index; values grows to index + 1.
  void calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                         ValueVector& values, unsigned int index) const override;
  /// Zero at index; values grows to index + 1.
  void calculateAcceleration(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                             ValueVector& values, unsigned int index) const override;
  /// One entry: gain (desired z - value) clamped to [-threshold, threshold]
  /// when interactive with a valid label, otherwise 0.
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
  /// The first label (or ""), the weighted sum, the gain and the threshold.
  StringVector const& editableValues() const override;
  /// Exactly four entries: a single label of weight 1, then the weighted
  /// sum, gain and threshold; empties the caches.
  void setEditableValues(StringVector const& values) override;
  using OxEndEffector::setEditableValues;
  double motionThreshold() const override { return 0.0; }
  void setMotionThreshold(double) override {}

  virtual StringVector const& linkLabels() const { return m_linkLabels; }
  /// Also empties the caches.
  virtual void setLinkLabels(StringVector const& labels);
  virtual ValueVector const& linkWeights() const { return m_linkWeights; }
  /// Keeps the caches: a caller giving fewer weights than were mapped calls
  /// clearLinkIndices first.
  virtual void setLinkWeights(ValueVector const& weights) { m_linkWeights = weights; }
  virtual double weightedSum() const { return m_weightedSum.value(); }
  virtual void setWeightedSum(double sum) { m_weightedSum.value() = sum; }
  virtual double gain() const { return m_gain.value(); }
  virtual void setGain(double gain) { m_gain.value() = gain; }
  virtual double threshold() const { return m_threshold.value(); }
  virtual void setThreshold(double threshold) { m_threshold.value() = threshold; }
  virtual bool isInteractive() const { return m_isInteractive.value(); }
  virtual void setIsInteractive(bool interactive) { m_isInteractive.value() = interactive; }
  virtual double const& errorWeight() const { return m_errorWeight.value(); }
  virtual void setErrorWeight(double const& w) { m_errorWeight.value() = w; }
  /// Maps the labels (as far as there are weights) to link indices, once:
  /// a label naming no link or the base maps invalid, with its warning.
  virtual void setLinkIndices(OxIndividualManipulator const& manipulator) const;
  virtual void clearLinkIndices() const;

  static OxToken const& classToken();
  static OxLinearConstraintEndEffector nullObject() { return OxLinearConstraintEndEffector(); }
  /// Labels "first", "second", weights 1 and 2, weighted sum 3, error weight 0.5.
  static OxLinearConstraintEndEffector testObject();
  static OxXmlObject* creator() { return new OxLinearConstraintEndEffector(); }

private:
  /// -weightedSum plus the weighted joint values; `hasTerm` tells whether a
  /// valid label took part.
  double constraintValue(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                         bool& hasTerm) const;

  StringVector m_linkLabels;
  ValueVector m_linkWeights;
  OxXmlBasicType<double> m_weightedSum{0.0};
  OxXmlBasicType<double> m_gain{50.0};
  OxXmlBasicType<double> m_threshold{1.0};
  OxXmlBasicType<bool> m_isInteractive{true};
  OxXmlBasicType<double> m_errorWeight{1.0};
  mutable std::vector<unsigned int> m_linkIndices;
  mutable std::vector<bool> m_linkIndexIsValid;
};

#endif
