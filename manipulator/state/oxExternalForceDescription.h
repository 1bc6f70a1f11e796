#ifndef OX_MANIPULATOR_STATE_OXEXTERNALFORCEDESCRIPTION_H
#define OX_MANIPULATOR_STATE_OXEXTERNALFORCEDESCRIPTION_H

#include "foundCore/oxVector.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "xml/oxXmlCompoundType.h"

/// The external force that contact processing found on one link: the force
/// (linear part f the force, angular part n the moment), its application
/// point and a valid flag. All of it is run-time data: the XML form is an
/// empty element and reading one changes nothing.
class OxExternalForceDescription : public OxXmlCompoundType {
public:
  /// Equal to the line segment's null object.
  static OxLineSegment const m_TheNullLineSegment;

  OxExternalForceDescription() : m_valid(false) {}
  /// Copies force, point, weight and flag; the cached segment starts afresh.
  OxExternalForceDescription(OxExternalForceDescription const& other)
      : OxXmlCompoundType(other),
        m_externalLinkForce(other.m_externalLinkForce),
        m_forceApplicationPoint(other.m_forceApplicationPoint),
        m_applicationWeight(other.m_applicationWeight),
        m_valid(other.m_valid) {}
  ~OxExternalForceDescription() override = default;
  /// Copies force, point, weight and flag; the cached segment stays.
  OxExternalForceDescription& operator=(OxExternalForceDescription const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual bool valid() const { return m_valid; }
  virtual void setValid(bool const& valid) { m_valid = valid; }

  OxGeneralForce const& externalLinkForce() const { return m_externalLinkForce; }
  void setExternalLinkForce(OxGeneralForce const& f) { m_externalLinkForce = f; }
  OxVector const& forceApplicationPoint() const { return m_forceApplicationPoint; }
  void setForceApplicationPoint(OxVector const& p) { m_forceApplicationPoint = p; }
  /// The weight the application point stands for when it is the weighted
  /// mean of several contacts' points (their summed force magnitudes), so
  /// that a further contact can be averaged in; 0 by default.
  double applicationWeight() const { return m_applicationWeight; }
  void setApplicationWeight(double weight) { m_applicationWeight = weight; }
  /// The segment from p0 = (f x n) / (f . f), the point of the line of action
  /// nearest the origin of the force's frame, to p0 + f. The null segment for
  /// an invalid description or a zero force. The reference is valid until the
  /// next call on this object.
  OxLineSegment const& representativeForceVector() const;

  /// Forces and application points; the flag and the cache take no part.
  bool operator==(OxExternalForceDescription const& other) const;
  bool operator!=(OxExternalForceDescription const& other) const { return !(*this == other); }

  static OxExternalForceDescription nullObject() { return OxExternalForceDescription(); }
  static OxExternalForceDescription testObject() { return OxExternalForceDescription(); }
  static OxXmlObject* creator() { return new OxExternalForceDescription(); }

private:
  OxGeneralForce m_externalLinkForce;
  OxVector m_forceApplicationPoint;
  double m_applicationWeight = 0.0;
  mutable OxLineSegment m_segment;
  bool m_valid;
};

#endif
