#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONENDEFFECTORERRORFILTER_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONENDEFFECTORERRORFILTER_H

#include <memory>
#include <vector>

#include "control/endEffectors/oxEndEffectorTool.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxExpressionElement.h"
#include "control/velocity/oxJacobianTool.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "xml/oxXmlBasicType.h"

/// The end-effector-error filter ("endEffectorErrorFilter"): bounds how much
/// the hard end-effector velocities that the rates q of its
/// "unfilteredRates" tree produce would change over one time step in which
/// q is applied, then optionally keeps the joints inside their limits and
/// out of collisions.
///
/// The error e is the hard velocity after the step minus the one now (both
/// from q; for a free base the six base rates after the joint rates move
/// the base as well). With the weights W ("weights" tree: a column, or a
/// matrix; "defaultWeight" for the rows they miss) the measure is
/// s = e^T W e; when s > threshold^2 all rates are scaled by
/// threshold / sqrt(s). A joint that one step would carry past a limit
/// (narrowed by "jointLimitStoppingRange") first rescales the null-space part
/// of the rates that the core recorded, then the whole rates; a step that
/// would collide first drops the null-space part, then stops all rates.
///
/// In a control expression container the filter needs the stated system,
/// the manipulator, the end-effector set and an index within the stated
/// system's position states (and the velocity control system's active
/// states): without them it warns and yields zero rates, as it does when
/// the two hand velocities do not match. Outside any container it only
/// scales q by the measure of its previous hand velocities.
///
/// The work members (hand velocities, tools, states, the collision trial's
/// private stated system) are neither written, compared nor copied.
class OxControlExpressionEndEffectorErrorFilter : public OxExpressionElement {
public:
  OxControlExpressionEndEffectorErrorFilter();
  explicit OxControlExpressionEndEffectorErrorFilter(OxControlExpressionContainer const* container);
  OxControlExpressionEndEffectorErrorFilter(OxControlExpressionEndEffectorErrorFilter const& other);
  OxControlExpressionEndEffectorErrorFilter& operator=(
      OxControlExpressionEndEffectorErrorFilter const& other);
  ~OxControlExpressionEndEffectorErrorFilter() override;

  /// The element part and every member (the trees by their content).
  bool operator==(OxControlExpressionEndEffectorErrorFilter const& other) const;

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionEndEffectorErrorFilter(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionEndEffectorErrorFilter(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// Stores the owner and hands it on to both operand trees.
  void setContainer(OxXmlBaseVariableCompoundType const* owner) override;
  OxVelocityControlData const& value() const override;

  virtual OxControlExpressionContainer const& weights() const { return m_weights; }
  virtual void setWeightsContainer(OxControlExpressionContainer const& container);
  virtual void setWeightsElement(OxExpressionElement const& element);
  virtual double defaultWeight() const { return m_defaultWeight.value(); }
  virtual void setDefaultWeight(double weight) { m_defaultWeight.value() = weight; }
  virtual OxControlExpressionContainer const& unfilteredRates() const { return m_unfilteredRates; }
  virtual void setUnfilteredRatesContainer(OxControlExpressionContainer const& container);
  virtual void setUnfilteredRatesElement(OxExpressionElement const& element);
  virtual double threshold() const { return m_threshold.value(); }
  virtual void setThreshold(double threshold) { m_threshold.value() = threshold; }
  virtual bool stopsAtLimits() const { return m_stopsAtLimits.value(); }
  virtual void setStopsAtLimits(bool stops) { m_stopsAtLimits.value() = stops; }
  virtual bool stopsAtCollisions() const { return m_stopsAtCollisions.value(); }
  virtual void setStopsAtCollisions(bool stops) { m_stopsAtCollisions.value() = stops; }
  virtual double jointLimitStoppingRange() const { return m_jointLimitStoppingRange.value(); }
  virtual void setJointLimitStoppingRange(double range) { m_jointLimitStoppingRange.value() = range; }
  virtual unsigned int bvhPrecisionLevel() const { return m_bvhPrecisionLevel.value(); }
  virtual void setBvhPrecisionLevel(unsigned int level) { m_bvhPrecisionLevel.value() = level; }

  // The steps of value(), in the order it calls them; a derived filter may
  // replace any. Each returns whether it did its work.

  /// The hard velocity J q at the stated system's configuration; only with
  /// a velocity control system in the context (else the last one is kept).
  virtual bool calculateInitialHandVelocity(OxVelocityControlData const& rates) const;
  /// The hard velocity from q after one step of q from that configuration.
  virtual bool calculateFinalHandVelocity(OxVelocityControlData const& rates) const;
  /// The error bound and the two stops into the result.
  virtual bool calculateFilteredRates(OxVelocityControlData const& rates, OxReArray const& weights) const;
  /// Whether one step of `rates` passes a narrowed joint limit; `factor`
  /// then takes the fraction of the step (in [0, 1]) that the most
  /// restricted joint can still go. A joint already past its narrowed
  /// limit counts only when the step takes it further out (factor 0).
  virtual bool jointLimitActive(OxReArray const& rates, double& factor) const;
  /// Whether one step of `rates` brings the manipulator into a collision.
  virtual bool collisionActive(OxReArray const& rates) const;
  /// Scales the null-space part of `rates` so that the joints keep inside
  /// their limits; false when the core left no null-space part.
  virtual bool adjustWithNullSpaceComponent(OxReArray& rates) const;
  /// Keeps only the base part of `rates`; false as above.
  virtual bool removeNullSpaceComponent(OxReArray& rates) const;

  /// The hand velocities of the last evaluation.
  OxManipulatorEndEffectorVelocity const& initialHandVelocity() const { return m_initialVelocity; }
  OxManipulatorEndEffectorVelocity const& finalHandVelocity() const { return m_finalVelocity; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionEndEffectorErrorFilter(); }
  static OxControlExpressionEndEffectorErrorFilter nullObject() {
    return OxControlExpressionEndEffectorErrorFilter();
  }
  /// The general column's test object as weights and as unfiltered rates.
  static OxControlExpressionEndEffectorErrorFilter testObject();

private:
  struct CollisionTrial;

  /// The context when the element sits in a control expression container.
  OxControlExpressionContainer const* context() const;
  /// Whether the context holds what the filter reads; when not, a warning
  /// if `warn`.
  bool contextComplete(OxControlExpressionContainer const& context, bool warn) const;
  void pointTree(OxControlExpressionContainer& tree) const;
  /// The six base rates after the joint rates for a free base, else zero.
  void baseVelocityFromRates(OxControlExpressionContainer const& context, OxReArray const& rates,
                             OxVelocityState& velocity) const;

  OxControlExpressionContainer m_weights;
  OxXmlBasicType<double> m_defaultWeight{1.0};
  OxControlExpressionContainer m_unfilteredRates;
  OxXmlBasicType<double> m_threshold{1.0};
  OxXmlBasicType<bool> m_stopsAtLimits{true};
  OxXmlBasicType<bool> m_stopsAtCollisions{false};
  OxXmlBasicType<double> m_jointLimitStoppingRange{1e-6};
  OxXmlBasicType<unsigned int> m_bvhPrecisionLevel{1u};

  mutable OxManipulatorEndEffectorVelocity m_initialVelocity, m_finalVelocity;
  mutable OxJacobianTool m_jacobianTool;
  mutable OxReArray m_jacobian;
  mutable std::vector<double> m_jq;
  mutable OxEndEffectorTool m_endEffectorTool;
  mutable OxVelocityState m_velocityState;
  mutable OxPositionState m_positionState;
  mutable std::vector<double> m_error, m_base, m_null;
  /// Made on the first collision check.
  mutable std::unique_ptr<CollisionTrial> m_trial;
};

#endif
