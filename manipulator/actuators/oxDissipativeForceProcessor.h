#ifndef OX_MANIPULATOR_OXDISSIPATIVEFORCEPROCESSOR_H
#define OX_MANIPULATOR_OXDISSIPATIVEFORCEPROCESSOR_H

#include "manipulator/actuators/oxBaseDissipativeForceProcessor.h"
#include "xml/oxXmlBasicType.h"

namespace OxContactTwist {
struct FramePair;
}

/// Viscous, static (stick) and kinetic (Coulomb) friction of one contact,
/// for the sliding and for the spin about the contact normal.
///
/// A sticking contact is held by a spring and a critically damped damper to
/// the point where the stick began: stiffness N mu_s / e_d along the contact
/// plane (a fraction of it along the normal) and r^2 mu_s s N / e_a about the
/// normal, the whole limited to N mu_s and r^2 mu_s s N. It slides once its
/// tangential drift exceeds e_d or its twist about the normal exceeds e_a,
/// and sticks again when both the sliding velocity and the spin about the
/// normal reverse. Coefficients come from the lookup tool by material pair,
/// or from the pair's materials record when the input points to one (they
/// are resolved into it on its first use). Keeps no state: the caller
/// carries the stick state and the materials record between steps.
class OxDissipativeForceProcessor : public OxBaseDissipativeForceProcessor {
public:
  OxDissipativeForceProcessor() = default;
  OxDissipativeForceProcessor(OxDissipativeForceProcessor const& other);
  OxDissipativeForceProcessor& operator=(OxDissipativeForceProcessor const& other);
  ~OxDissipativeForceProcessor() override;

  bool operator==(OxDissipativeForceProcessor const& other) const;
  bool operator!=(OxDissipativeForceProcessor const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;
  OxToken token() const override { return classToken(); }

  /// The friction of the contact (forces about each primary-frame origin in
  /// its axes; body 2 gets the friction body 1 exerts on it, body 1 the
  /// reaction) and the stick state after the step. Always true.
  bool process(OxDissipativeForceInput const& in, OxDissipativeForceOutput& out) const override;

  virtual bool useKineticFriction() const { return m_kinetic.value(); }
  virtual void setUseKineticFriction(bool on) { m_kinetic.value() = on; }
  virtual bool useViscousFriction() const { return m_viscous.value(); }
  virtual void setUseViscousFriction(bool on) { m_viscous.value() = on; }
  virtual bool useStaticFriction() const { return m_static.value(); }
  virtual void setUseStaticFriction(bool on) { m_static.value() = on; }
  /// Largest tangential drift of a sticking contact (length).
  virtual double linearStaticFrictionModelMaxDistanceError() const { return m_maxDistanceError.value(); }
  virtual void setLinearStaticFrictionModelMaxDistanceError(double e) { m_maxDistanceError.value() = e; }
  /// Normal stick stiffness as a fraction of the tangential one.
  virtual double linearStaticFrictionModelNormalToTangentialSpringRatio() const {
    return m_springRatio.value();
  }
  virtual void setLinearStaticFrictionModelNormalToTangentialSpringRatio(double r) {
    m_springRatio.value() = r;
  }
  /// Largest twist about the normal of a sticking contact (radians).
  virtual double angularStaticFrictionModelMaxAngularError() const { return m_maxAngularError.value(); }
  virtual void setAngularStaticFrictionModelMaxAngularError(double e) { m_maxAngularError.value() = e; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDissipativeForceProcessor(); }
  static OxDissipativeForceProcessor nullObject() { return OxDissipativeForceProcessor(); }
  /// A default processor with the lookup tool's sample table.
  static OxDissipativeForceProcessor testObject();

private:
  /// process() on the placements `frames` of the input's primary frames.
  bool processWith(OxDissipativeForceInput const& in, OxContactTwist::FramePair const& frames,
                   OxDissipativeForceOutput& out) const;

  OxXmlBasicType<bool> m_static{false};
  OxXmlBasicType<bool> m_kinetic{false};
  OxXmlBasicType<bool> m_viscous{false};
  OxXmlBasicType<double> m_maxDistanceError{0.003};
  OxXmlBasicType<double> m_springRatio{0.1};
  OxXmlBasicType<double> m_maxAngularError{0.02};
};

#endif
