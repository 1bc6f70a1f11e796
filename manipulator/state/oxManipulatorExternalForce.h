#ifndef OX_MANIPULATOR_STATE_OXMANIPULATOREXTERNALFORCE_H
#define OX_MANIPULATOR_STATE_OXMANIPULATOREXTERNALFORCE_H

#include "geometry/spatial/oxGeneralForce.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Forces that act on a manipulator from outside: one spatial force per
/// non-base link in link index order and one on the base.
class OxManipulatorExternalForce : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxGeneralForce> LinkForces;

  /// The zero force answered for indices out of range and used by setToZeros.
  static OxGeneralForce const m_theNullGeneralForce;
  /// The base link's index (0xFFFFFFFE).
  static unsigned int const m_theBaseIndex = 0xFFFFFFFEu;

  OxManipulatorExternalForce() = default;
  OxManipulatorExternalForce(OxManipulatorExternalForce const& other)
      : OxXmlCompoundType(other), m_linkForces(other.m_linkForces), m_baseForce(other.m_baseForce) {}
  ~OxManipulatorExternalForce() override = default;
  OxManipulatorExternalForce& operator=(OxManipulatorExternalForce const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual LinkForces const& linkForces() const { return m_linkForces; }
  virtual void setLinkForces(LinkForces const& forces) { m_linkForces = forces; }
  virtual OxGeneralForce const& baseForce() const { return m_baseForce; }
  virtual void setBaseForce(OxGeneralForce const& f) { m_baseForce = f; }
  /// The base force for the base index, link force i for i below the count;
  /// otherwise a message and the shared zero force.
  virtual OxGeneralForce const& operator[](unsigned int i) const;
  /// As the const form; out of range it writes the message and returns a
  /// zeroed scratch force of this thread, so that a write through it is lost
  /// instead of landing outside the vector.
  virtual OxGeneralForce& operator[](unsigned int i);
  /// New link forces are zero, surplus ones dropped.
  virtual void resize(unsigned int n);
  /// Every force zero, the count kept.
  virtual void setToZeros();

  bool operator==(OxManipulatorExternalForce const& other) const;
  bool operator!=(OxManipulatorExternalForce const& other) const { return !(*this == other); }

  static OxManipulatorExternalForce nullObject() { return OxManipulatorExternalForce(); }
  static OxManipulatorExternalForce testObject();
  static OxXmlObject* creator() { return new OxManipulatorExternalForce(); }

private:
  LinkForces m_linkForces;
  OxGeneralForce m_baseForce;
};

extern template class OxXmlVectorType<OxGeneralForce>;

#endif
