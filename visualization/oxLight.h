#ifndef OX_VISUALIZATION_OXLIGHT_H
#define OX_VISUALIZATION_OXLIGHT_H

#include "foundCore/oxVector.h"
#include "geometry/spatial/oxXmlVector.h"
#include "visualization/oxColor.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// One light source in fixed-function pipeline terms. The position is a point
/// when the positional flag is set and a direction towards the light
/// otherwise; a light at the eye follows the eye point of the view. Angles in
/// radians. Setters store what they are given: nothing is normalised.
class OxLight : public OxXmlCompoundType {
public:
  /// On, at the eye, positional at (0, 0, 1); black opaque ambient, white
  /// diffuse and specular; spot (0, 0, -1), exponent 0, cutoff pi;
  /// attenuation 1, 0, 0.
  OxLight();
  OxLight(OxLight const& other);
  ~OxLight() override;
  OxLight& operator=(OxLight const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxLight.xml"; prints nothing.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual bool isOn() const;
  virtual void setIsOn(bool flag);
  virtual bool lightAtEye() const;
  virtual void setLightAtEye(bool flag);
  virtual OxColor const& ambient() const;
  virtual void setAmbient(OxColor const& color);
  virtual OxColor const& diffuse() const;
  virtual void setDiffuse(OxColor const& color);
  virtual OxColor const& specular() const;
  virtual void setSpecular(OxColor const& color);
  virtual OxVector const& position() const;
  virtual void setPosition(OxVector const& position);
  virtual bool isPositional() const;
  virtual void setIsPositional(bool flag);
  virtual OxVector const& spotDirection() const;
  virtual void setSpotDirection(OxVector const& direction);
  virtual double spotExponent() const;
  virtual void setSpotExponent(double exponent);
  virtual double spotCutoff() const;
  virtual void setSpotCutoff(double angle);
  virtual double constantAttenuation() const;
  virtual void setConstantAttenuation(double value);
  virtual double linearAttenuation() const;
  virtual void setLinearAttenuation(double value);
  virtual double quadraticAttenuation() const;
  virtual void setQuadraticAttenuation(double value);

  bool operator==(OxLight const& other) const;
  bool operator!=(OxLight const& other) const { return !(*this == other); }

  static OxLight nullObject() { return OxLight(); }
  /// The default light with ambient (0.1, 0.1, 0.1, 1) and diffuse and
  /// specular (0.75, 0.75, 0.75, 1).
  static OxLight testObject();
  static OxXmlObject* creator() { return new OxLight(); }

private:
  OxXmlBasicType<bool> m_isOn;
  OxXmlBasicType<bool> m_lightAtEye;
  OxColor m_ambient;
  OxColor m_diffuse;
  OxColor m_specular;
  OxXmlVector m_position;
  OxXmlBasicType<bool> m_isPositional;
  OxXmlVector m_spotDirection;
  OxXmlBasicType<double> m_spotExponent;
  OxXmlBasicType<double> m_spotCutoff;
  OxXmlBasicType<double> m_constantAttenuation;
  OxXmlBasicType<double> m_linearAttenuation;
  OxXmlBasicType<double> m_quadraticAttenuation;
};

#endif
