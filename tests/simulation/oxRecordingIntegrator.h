#ifndef OX_TESTS_SIMULATION_OXRECORDINGINTEGRATOR_H
#define OX_TESTS_SIMULATION_OXRECORDINGINTEGRATOR_H

#include <typeinfo>
#include <vector>

#include "simulation/integrators/oxBaseIntegrator.h"
#include "simulation/oxSimTokens.h"

/// A second integrator kind for the tests: it records what each step form
/// was given (its log is shared by all clones, so that a copy held by a
/// container reports too) and adds `shift` to every unmasked value (to every
/// value when told to ignore the mask).
class OxRecordingIntegrator : public OxBaseIntegrator {
public:
  struct Log {
    int valueSteps = 0;
    int motionSteps = 0;
    int resets = 0;
    // The values form's last arguments.
    RealVector values;
    RealVector derivatives;
    bool masked = false;
    // The position form's last arguments.
    RealVector positions;
    RealVector accelerations;
    bool motionMasked = false;
  };

  explicit OxRecordingIntegrator(Log* log = nullptr, double shift = 0.0, bool ignoreMask = false)
      : m_log(log), m_shift(shift), m_ignoreMask(ignoreMask) {}

  static OxToken const& classToken() {
    static OxToken const token = OxSim::OxSimNamespace + "recordingIntegrator";
    return token;
  }
  OxToken const& token() const override { return classToken(); }
  void reset() override {
    if (m_log) ++m_log->resets;
  }
  bool integrateOneStep(RealVector& position, RealVector& velocity, RealVector const& acceleration,
                        MaskVector const* mask) override {
    if (m_log) {
      ++m_log->motionSteps;
      m_log->positions = position;
      m_log->accelerations = acceleration;
      m_log->motionMasked = mask != nullptr;
    }
    for (unsigned int j = 0; j < position.size() && j < velocity.size(); ++j)
      if (m_ignoreMask || !mask || (j < mask->size() && (*mask)[j].value())) {
        position[j].value() += m_shift;
        velocity[j].value() += m_shift;
      }
    return true;
  }
  bool integrateOneStep(OxOrientation const&, OxCoordinateSystemTransformation&, OxGeneralMotion&,
                        OxGeneralMotion const&) override {
    return true;
  }
  bool integrateOneStep(RealVector& values, RealVector const& derivatives, MaskVector const* mask) override {
    if (m_log) {
      ++m_log->valueSteps;
      m_log->values = values;
      m_log->derivatives = derivatives;
      m_log->masked = mask != nullptr;
    }
    for (unsigned int j = 0; j < values.size(); ++j) values[j].value() += m_shift;
    return true;
  }
  void setCurrentPosition(RealVector const&) override {}
  void setCurrentVelocity(RealVector const&) override {}
  void setCurrentTransformation(OxCoordinateSystemTransformation const&) override {}
  void setCurrentVelocityMotion(OxGeneralMotion const&) override {}
  OxXmlObject* clone() const override { return new OxRecordingIntegrator(*this); }
  OxXmlObject* newObject() const override { return new OxRecordingIntegrator(); }
  bool equality(OxXmlObject const* other) const override {
    return other != nullptr && typeid(*other) == typeid(*this) &&
           OxBaseIntegrator::operator==(*static_cast<OxBaseIntegrator const*>(other));
  }
  bool selfTest() const override { return true; }

private:
  Log* m_log;
  double m_shift;
  bool m_ignoreMask;
};

#endif
