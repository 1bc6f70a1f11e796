#ifndef OX_MANIPULATOR_OXSYSTEMENVIRONMENT_H
#define OX_MANIPULATOR_OXSYSTEMENVIRONMENT_H

#include "foundCore/oxVector.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlCompoundType.h"

/// The world settings of a manipulator system: the placement of the
/// environment and the up-gravity vector, gravity given as the upward
/// acceleration that emulates it (the samples use (0, 9.8, 0); the value is
/// taken as given, in whatever units the system uses).
class OxSystemEnvironment : public OxXmlCompoundType {
public:
  OxSystemEnvironment() = default;
  OxSystemEnvironment(OxSystemEnvironment const& other)
      : OxXmlCompoundType(other),
        m_coordSysXForm(other.m_coordSysXForm),
        m_upGravityVector(other.m_upGravityVector) {}
  ~OxSystemEnvironment() override = default;
  OxSystemEnvironment& operator=(OxSystemEnvironment const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxCoordinateSystemTransformation const& coordSysXForm() const { return m_coordSysXForm; }
  virtual void setCoordSysXForm(OxCoordinateSystemTransformation const& xform) { m_coordSysXForm = xform; }
  virtual OxVector const& upGravityVector() const { return m_upGravityVector.value(); }
  virtual void setUpGravityVector(OxVector const& v) { m_upGravityVector.setValue(v); }

  /// XML base, then the transformation, then the vector, exactly.
  bool operator==(OxSystemEnvironment const& other) const;
  bool operator!=(OxSystemEnvironment const& other) const { return !(*this == other); }

  static OxSystemEnvironment nullObject() { return OxSystemEnvironment(); }
  static OxSystemEnvironment testObject();
  static OxXmlObject* creator() { return new OxSystemEnvironment(); }

private:
  OxCoordinateSystemTransformation m_coordSysXForm;
  OxXmlVector m_upGravityVector;
};

#endif
