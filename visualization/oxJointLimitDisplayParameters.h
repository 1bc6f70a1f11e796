#ifndef OX_VISUALIZATION_OXJOINTLIMITDISPLAYPARAMETERS_H
#define OX_VISUALIZATION_OXJOINTLIMITDISPLAYPARAMETERS_H

#include "visualization/oxDisplayOptionsParameters.h"
#include "xml/oxXmlBasicType.h"

/// The joint-limit highlight: the common category parameters and the distance
/// from a limit (in the joint's units) within which a joint is marked.
class OxJointLimitDisplayParameters : public OxDisplayOptionsParameters {
public:
  /// The category defaults and tolerance 0.001.
  OxJointLimitDisplayParameters();
  OxJointLimitDisplayParameters(OxJointLimitDisplayParameters const& other);
  ~OxJointLimitDisplayParameters() override;
  OxJointLimitDisplayParameters& operator=(OxJointLimitDisplayParameters const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxJointLimitDisplayOptionParas.xml"; prints
  /// nothing.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxXmlBasicType<double> const& tolerance() const;
  virtual void setTolerance(OxXmlBasicType<double> const& tolerance);

  bool operator==(OxJointLimitDisplayParameters const& other) const;
  bool operator!=(OxJointLimitDisplayParameters const& other) const { return !(*this == other); }

  static OxJointLimitDisplayParameters nullObject() { return OxJointLimitDisplayParameters(); }
  /// On, priority 5, frequency 4, user colour (1, 0, 0.5, 1) used, tolerance
  /// 0.0001.
  static OxJointLimitDisplayParameters testObject();
  static OxXmlObject* creator() { return new OxJointLimitDisplayParameters(); }

private:
  OxXmlBasicType<double> m_tolerance;
};

#endif
