#ifndef OX_MANIPULATOR_OXDISSIPATIVEFORCEOUTPUT_H
#define OX_MANIPULATOR_OXDISSIPATIVEFORCEOUTPUT_H

#include "geometry/spatial/oxGeneralForce.h"
#include "xml/oxXmlCompoundType.h"

/// The friction of one contact: whether it sticks after the step, and the
/// friction on each body as a force and a moment about the origin of the
/// body's primary frame, in that frame's axes. In memory only.
class OxDissipativeForceOutput : public OxXmlCompoundType {
public:
  OxDissipativeForceOutput() = default;
  OxDissipativeForceOutput(OxDissipativeForceOutput const& other) = default;
  OxDissipativeForceOutput& operator=(OxDissipativeForceOutput const& other);
  ~OxDissipativeForceOutput() override;

  bool operator==(OxDissipativeForceOutput const& other) const;
  bool operator!=(OxDissipativeForceOutput const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  /// Assignment and copy of the sample compare equal to it.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override {}

  virtual OxGeneralForce const& body1ForcePrimary() const { return m_body1ForcePrimary; }
  virtual void setBody1ForcePrimary(OxGeneralForce const& f) { m_body1ForcePrimary = f; }
  virtual OxGeneralForce const& body2ForcePrimary() const { return m_body2ForcePrimary; }
  virtual void setBody2ForcePrimary(OxGeneralForce const& f) { m_body2ForcePrimary = f; }
  /// Both forces set in place, as the two setters set them; for a record of
  /// exactly this class, whose setters only store.
  void storeBodyForces(OxVector const& force1, OxVector const& moment1, OxVector const& force2,
                       OxVector const& moment2) {
    m_body1ForcePrimary.linear() = force1;
    m_body1ForcePrimary.angular() = moment1;
    m_body2ForcePrimary.linear() = force2;
    m_body2ForcePrimary.angular() = moment2;
  }
  virtual bool inStaticFrictionMode() const { return m_inStaticFrictionMode; }
  virtual void setInStaticFrictionMode(bool const& stuck) { m_inStaticFrictionMode = stuck; }

  static OxDissipativeForceOutput nullObject() { return OxDissipativeForceOutput(); }
  /// A default record.
  static OxDissipativeForceOutput testObject() { return OxDissipativeForceOutput(); }
  static OxXmlObject* creator() { return new OxDissipativeForceOutput(); }

private:
  bool m_inStaticFrictionMode = true;
  OxGeneralForce m_body1ForcePrimary;
  OxGeneralForce m_body2ForcePrimary;
};

#endif
