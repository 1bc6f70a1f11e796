#ifndef OX_CONTROL_FORCE_OXDESIREDFORCE_H
#define OX_CONTROL_FORCE_OXDESIREDFORCE_H

#include <string>
#include <vector>

#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxXmlVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlEnumType.h"
#include "xml/oxXmlVectorType.h"

/// One force that a link is to exert: the wrench (force, then moment), the
/// link that exerts it and the kind of end-effector force control gives the
/// link: type 0 ("scalar") a point end-effector, type 1 ("generalPrimary")
/// a frame end-effector. The point of application and the parameter list
/// are carried for editors; force control does not use them. No element
/// token of its own: the owner names it.
class OxDesiredForce : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > ParameterVector;

  enum ForceType { SCALAR = 0, GENERAL_PRIMARY = 1 };

  OxDesiredForce() = default;
  OxDesiredForce(OxDesiredForce const& other);
  OxDesiredForce& operator=(OxDesiredForce const& other);
  ~OxDesiredForce() override = default;

  bool operator==(OxDesiredForce const& other) const;
  bool operator!=(OxDesiredForce const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxDesiredForce(*this); }
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override { return OxXmlCompoundType::read(reader); }
  bool write(OxXmlWriter& writer) const override { return OxXmlCompoundType::write(writer); }
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override { return new OxDesiredForce(); }
  void registerComponents() override;

  virtual OxGeneralForce const& force() const { return m_force; }
  virtual void setForce(OxGeneralForce const& force) { m_force = force; }
  virtual OxVector const& pointOfApplication() const { return m_pointOfApplication.value(); }
  virtual void setPointOfApplication(OxVector const& point) { m_pointOfApplication.value() = point; }
  virtual ParameterVector const& paraVector() const { return m_parameterVector; }
  virtual void setParaVector(ParameterVector const& parameters) { m_parameterVector = parameters; }
  virtual std::string const& linkName() const { return m_linkName.value(); }
  virtual void setLinkName(std::string const& name) { m_linkName.value() = name; }
  virtual unsigned int type() const { return m_type.value(); }
  virtual void setType(unsigned int type) { m_type = type; }
  /// The names an editor lists, in type order: "scalar", "general_primary".
  virtual void possibleTypes(std::vector<std::string>& names) const;

  static OxDesiredForce nullObject() { return OxDesiredForce(); }
  /// The general-force sample on link "sholder", parameters (1, -2.5, -1.2),
  /// the vector sample as point of application, type scalar.
  static OxDesiredForce testObject();
  static OxXmlObject* creator() { return new OxDesiredForce(); }

private:
  OxGeneralForce m_force;
  OxXmlVector m_pointOfApplication;
  ParameterVector m_parameterVector;
  OxXmlBasicType<std::string> m_linkName{std::string()};
  OxXmlEnumType<unsigned int> m_type{0u};
};

#endif
