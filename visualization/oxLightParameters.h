#ifndef OX_VISUALIZATION_OXLIGHTPARAMETERS_H
#define OX_VISUALIZATION_OXLIGHTPARAMETERS_H

#include "visualization/oxLight.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// The lights of a scene, numbered by their place in the list.
class OxLightParameters : public OxXmlCompoundType {
public:
  /// No lights.
  OxLightParameters();
  OxLightParameters(OxLightParameters const& other);
  ~OxLightParameters() override;
  OxLightParameters& operator=(OxLightParameters const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxLightParameters.xml"; prints nothing.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxXmlVectorType<OxLight> const& lights() const;
  /// Replaces the whole list.
  virtual void setLights(OxXmlVectorType<OxLight> const& lights);

  bool operator==(OxLightParameters const& other) const;
  bool operator!=(OxLightParameters const& other) const { return !(*this == other); }

  static OxLightParameters nullObject() { return OxLightParameters(); }
  /// One light, OxLight::testObject().
  static OxLightParameters testObject();
  static OxXmlObject* creator() { return new OxLightParameters(); }

private:
  OxXmlVectorType<OxLight> m_lights;
};

#endif
