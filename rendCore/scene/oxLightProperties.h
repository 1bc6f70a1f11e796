#ifndef OX_RENDCORE_SCENE_OXLIGHTPROPERTIES_H
#define OX_RENDCORE_SCENE_OXLIGHTPROPERTIES_H

namespace osg {
class Light;
class LightSource;
}  // namespace osg

class OxColor;
class OxLight;

/// The scene-graph side of one light: values in single precision and GL
/// units (RGBA colours, homogeneous position, spot cutoff in degrees) and the
/// scene-graph light they drive, made on first use. A changed flag keeps the
/// light from being rewritten when nothing changed.
///
/// The light source belongs to the scene it is added to; copies drive the
/// same scene-graph light.
class OxLightProperties {
public:
  OxLightProperties();
  OxLightProperties(OxLightProperties const&) = default;
  OxLightProperties& operator=(OxLightProperties const&) = default;
  virtual ~OxLightProperties() = default;

  /// Every member; reals exactly, the scene-graph light by identity.
  bool operator==(OxLightProperties const& other) const;
  bool operator!=(OxLightProperties const& other) const { return !(*this == other); }

  /// A default object equals its copy.
  virtual bool selfTest() const;

  /// Takes the description's values for GL light `number`; the cutoff goes
  /// from radians to degrees.
  void setLightPara(OxLight const& light, unsigned int number);
  /// For a light at the eye: moves it to the eye point (x, y, z), marking a
  /// change only when a coordinate differs.
  void setAtEye(double const* eye);
  /// Applies changed values to the scene-graph light. Returns the light
  /// source when this call created it (the caller hangs it in the scene),
  /// otherwise null. A light that is off has its modes switched off.
  osg::LightSource* setGL();

  bool isOn() const { return m_on; }
  unsigned int lightNumber() const { return m_lightNumber; }
  bool atEye() const { return m_atEye; }
  bool changed() const { return m_changed; }
  float const* ambient() const { return m_ambient; }
  float const* diffuse() const { return m_diffuse; }
  float const* specular() const { return m_specular; }
  float const* position() const { return m_position; }
  float const* spotDirection() const { return m_spotDirection; }
  float spotExponent() const { return m_spotExponent; }
  float spotCutoff() const { return m_spotCutoff; }
  float constantAttenuation() const { return m_constantAttenuation; }
  float linearAttenuation() const { return m_linearAttenuation; }
  float quadraticAttenuation() const { return m_quadraticAttenuation; }
  osg::Light* light() const { return m_light; }
  osg::LightSource* lightSource() const { return m_lightSource; }

private:
  static void setColor(OxColor const& color, float* out);

  bool m_on = false;
  unsigned int m_lightNumber = 0xFFFFFFFFu;
  bool m_atEye = false;
  bool m_changed = true;
  float m_ambient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  float m_diffuse[4] = {0.7f, 0.5f, 0.5f, 1.0f};
  float m_specular[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  float m_position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float m_spotDirection[3] = {0.0f, 0.0f, -1.0f};
  float m_spotExponent = 0.0f;
  float m_spotCutoff = 180.0f;
  float m_constantAttenuation = 1.0f;
  float m_linearAttenuation = 0.0f;
  float m_quadraticAttenuation = 0.0f;
  osg::Light* m_light = nullptr;
  osg::LightSource* m_lightSource = nullptr;
};

#endif
