#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONSIMULATIONFILTER_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONSIMULATIONFILTER_H

#include <memory>

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxExpressionElement.h"
#include "control/expressions/oxSimulationFilterPlant.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxPropagationResultData.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlEnumType.h"
#include "xml/oxXmlVectorType.h"

/// The simulation filter ("simulationFilter"): the first of its candidate
/// rate trees ("unfilteredRatesVector", in order of preference) that is
/// dynamically feasible. A candidate q is applied to a copy of the state
/// for one time step: it fails when a joint would reach a limit; with the
/// manipulator's joint controller off it is taken as it is; otherwise the
/// plant (joint controllers and dynamic simulators, see
/// OxSimulationFilterPlant) tracks the stepped state and q is taken when
/// the simulated joint rates v stay within the candidate's threshold of it
/// (weighted by the first column of "weights", in the "thresholdOption"
/// norm). On a free base (the context's flag) a candidate of n + 6 rows
/// gives its last six to the base velocity (linear, then angular, system
/// axes), and the simulated base velocity is tested in those rows.
/// When no candidate passes, or the test cannot be made (no stated
/// system, no plant or joint controller for the manipulator, no
/// thresholds, fewer weights than rates), the first candidate is the
/// result; the last reasons come with a warning.
class OxControlExpressionSimulationFilter : public OxExpressionElement {
public:
  typedef OxXmlVectorType<OxControlExpressionContainer> Candidates;
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealVector;

  enum ThresholdOption : unsigned short { ONE_NORM = 0, TWO_NORM = 1, INFINITY_NORM = 2 };

  OxControlExpressionSimulationFilter();
  explicit OxControlExpressionSimulationFilter(OxControlExpressionContainer const* container);
  OxControlExpressionSimulationFilter(OxControlExpressionSimulationFilter const& other);
  OxControlExpressionSimulationFilter& operator=(OxControlExpressionSimulationFilter const& other);
  ~OxControlExpressionSimulationFilter() override;

  /// The element part and every member (trees by content, the plant by its settings).
  bool operator==(OxControlExpressionSimulationFilter const& other) const;

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionSimulationFilter(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionSimulationFilter(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  bool xmlInit() override;
  void registerComponents() override;
  /// Reads the members, then resets the plant's integration states.
  bool read(OxXmlReader& reader) override;
  /// Stores the owner and hands it on to every candidate and the weights.
  void setContainer(OxXmlBaseVariableCompoundType const* owner) override;
  OxVelocityControlData const& value() const override;

  /// Whether the simulated joint rates v stay within t of the candidate q.
  virtual bool testThreshold(OxVelocityControlData const& q, RealVector const& v, OxReArray const& weights,
                             double t) const;
  /// The names of "thresholdOption".
  virtual void registerEnumerations();
  virtual Candidates const& unfilteredRates() const { return m_candidates; }
  virtual void setUnfilteredRatesContainer(Candidates const& candidates);
  /// Appends a candidate holding `element`; the earlier ones keep theirs.
  virtual void setUnfilteredRatesElement(OxExpressionElement const& element);
  virtual OxControlExpressionContainer const& weights() const { return m_weights; }
  virtual void setWeightsContainer(OxControlExpressionContainer const& container);
  virtual void setWeightsElement(OxExpressionElement const& element);
  /// The joint controllers and simulators; null when no plant maker is installed.
  virtual OxSimulationFilterPlant const* plant() const { return m_plant.get(); }
  virtual OxSimulationFilterPlant* plant() { return m_plant.get(); }
  /// Copies the settings of `plant` (a plant of the installed kind).
  virtual void setPlant(OxSimulationFilterPlant const& plant);
  virtual RealVector const& thresholds() const { return m_thresholds; }
  virtual void thresholdPushBack(double threshold);
  virtual unsigned short thresholdOption() const { return m_thresholdOption; }
  virtual void setThresholdOption(unsigned short option) { m_thresholdOption = option; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionSimulationFilter(); }
  static OxControlExpressionSimulationFilter nullObject() { return OxControlExpressionSimulationFilter(); }
  /// A general-column candidate and weights, threshold 0.001, the plant's defaults.
  static OxControlExpressionSimulationFilter testObject();

private:
  void pointTree(OxControlExpressionContainer& tree) const;
  /// The first candidate that passes; false (with the reason) when the
  /// search cannot be made, the result then being the first candidate.
  bool chooseCandidate(OxControlExpressionContainer const& context) const;
  bool warn(char const* reason) const;
  /// The first `joints` rates of q as the joint rates of `velocity`, the
  /// rest as its base velocity (linear, then angular); false when a row of
  /// q holds no rate.
  bool setTrialRates(OxVelocityControlData const& q, unsigned int joints, OxVelocityState& velocity) const;

  Candidates m_candidates;
  OxControlExpressionContainer m_weights;
  std::unique_ptr<OxSimulationFilterPlant> m_plant;
  RealVector m_thresholds;
  OxXmlEnumType<unsigned short> m_thresholdOption{static_cast<unsigned short>(INFINITY_NORM)};
  /// Work: the trial state and the propagation result of one candidate.
  mutable OxManipulatorSystemState m_trial;
  mutable OxPropagationResultData m_propagation;
  /// Work: the simulated rates in the candidate's rows.
  mutable RealVector m_simulatedRates;
};

#endif
