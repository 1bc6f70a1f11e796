#ifndef OX_SIMULATION_INTEGRATORS_OXBASEINTEGRATOR_H
#define OX_SIMULATION_INTEGRATORS_OXBASEINTEGRATOR_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlEnumType.h"
#include "xml/oxXmlVectorType.h"

class OxCoordinateSystemTransformation;
class OxGeneralMotion;
class OxOrientation;

/// An integrator that advances simulated states by one fixed time step h from
/// their derivatives, keeping its own history between steps: after a step the
/// newest state is the integrator's, and the caller's copies are outputs only.
/// Owners set the type, the order and the step, and reset the integrator when
/// they reconfigure or rewind.
class OxBaseIntegrator : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealVector;
  typedef OxXmlVectorType<OxXmlBasicType<bool> > MaskVector;

  /// Which form of state is integrated.
  enum IntegrationType {
    FIRST_DERIVATIVES_ONLY = 0,        ///< values y from y'
    FIRST_AND_SECOND_DERIVATIVES = 1,  ///< positions and velocities from accelerations
    GENERAL_MOTION = 2                 ///< a rigid placement and its velocity from an acceleration
  };

  OxBaseIntegrator();
  OxBaseIntegrator(OxBaseIntegrator const& other);
  OxBaseIntegrator& operator=(OxBaseIntegrator const& other);
  ~OxBaseIntegrator() override = default;

  /// The element name of the integrator's kind.
  virtual OxToken const& token() const = 0;
  /// Restarts the integration: the history is dropped.
  virtual void reset() = 0;
  /// Step h in seconds.
  virtual double timeStep() const { return m_timeStep.value(); }
  /// Stores h when h > 0; other values are ignored. The history is kept.
  virtual void setTimeStep(double h);
  virtual unsigned int integrationOrder() const { return m_integrationOrder.value(); }
  virtual void setIntegrationOrder(unsigned int order) { m_integrationOrder.setValue(order); }
  virtual unsigned int integrationType() const { return m_integrationType.value(); }
  /// Stores the type and resets.
  virtual void setIntegrationType(unsigned int type);
  /// FIRST_AND_SECOND_DERIVATIVES: positions and velocities advanced by one
  /// step from the accelerations; entries whose mask value is false (the mask
  /// may be null) come back as given. False for another type.
  virtual bool integrateOneStep(RealVector& position, RealVector& velocity, RealVector const& acceleration,
                                MaskVector const* mask) = 0;
  /// GENERAL_MOTION: the placement and its velocity motion advanced by one
  /// step from the acceleration motion; `rotation` turns the velocity into
  /// the axes in which the placement's translation and orientation change.
  virtual bool integrateOneStep(OxOrientation const& rotation, OxCoordinateSystemTransformation& placement,
                                OxGeneralMotion& velocity, OxGeneralMotion const& acceleration) = 0;
  /// FIRST_DERIVATIVES_ONLY: the values advanced by one step from their
  /// derivatives; masked-out entries come back as given.
  virtual bool integrateOneStep(RealVector& values, RealVector const& derivatives, MaskVector const* mask) = 0;
  /// Replaces the newest position (or, for FIRST_DERIVATIVES_ONLY, nothing)
  /// of the history when it exists and has the size of p.
  virtual void setCurrentPosition(RealVector const& p) = 0;
  /// Replaces the newest velocity (FIRST_DERIVATIVES_ONLY: the newest values)
  /// when it exists and has the size of v.
  virtual void setCurrentVelocity(RealVector const& v) = 0;
  /// Names the integration types for reading and writing.
  virtual void registerEnumerations();
  /// GENERAL_MOTION: replaces the newest placement of the history, when there
  /// is one, so that an owner's correction (a bound) is not undone by the next
  /// step.
  virtual void setCurrentTransformation(OxCoordinateSystemTransformation const& placement) = 0;
  /// GENERAL_MOTION: the same for the newest velocity motion.
  virtual void setCurrentVelocityMotion(OxGeneralMotion const& velocity) = 0;

  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;

  /// The compound comparison and the three members.
  bool operator==(OxBaseIntegrator const& other) const;
  bool operator!=(OxBaseIntegrator const& other) const { return !(*this == other); }

  /// The type's name in messages ("FIRST_DERIVATIVES_ONLY", ...).
  static char const* typeName(unsigned int type);

protected:
  OxXmlBasicType<double> m_timeStep{0.001};
  OxXmlBasicType<unsigned int> m_integrationOrder{1u};
  OxXmlEnumType<unsigned int> m_integrationType{1u};
};

#endif
