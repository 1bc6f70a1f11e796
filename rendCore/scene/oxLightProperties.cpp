/*
 * Carries one light description into a scene-graph light in two stages. setLightPara copies the
 * description into single-precision members, setAtEye may then move the light to the eye, and
 * setGL writes the members out only while m_changed is up, lowering it afterwards. A default
 * object is off, so setGL creates nothing for it until setLightPara has run. The scene-graph light
 * and its source are made together, by the first setGL that finds the light on.
 */
#include "rendCore/scene/oxLightProperties.h"

#include <osg/Light>
#include <osg/LightSource>

#include "visualization/oxColor.h"
#include "visualization/oxLight.h"

namespace {

bool sameFloats(float const* a, float const* b, int n) {
  for (int i = 0; i < n; ++i)
    if (!(a[i] == b[i])) return false;
  return true;
}

}  // namespace

OxLightProperties::OxLightProperties() = default;

// The changed flag and the scene-graph pointers take part, so two equal objects stop comparing
// equal once setGL has written pending changes for only one of them.
bool OxLightProperties::operator==(OxLightProperties const& other) const {
  return m_spotExponent == other.m_spotExponent && m_spotCutoff == other.m_spotCutoff &&
         m_constantAttenuation == other.m_constantAttenuation &&
         m_linearAttenuation == other.m_linearAttenuation &&
         m_quadraticAttenuation == other.m_quadraticAttenuation && m_on == other.m_on &&
         m_lightNumber == other.m_lightNumber && m_atEye == other.m_atEye && m_changed == other.m_changed &&
         m_light == other.m_light && m_lightSource == other.m_lightSource &&
         sameFloats(m_ambient, other.m_ambient, 4) && sameFloats(m_diffuse, other.m_diffuse, 4) &&
         sameFloats(m_specular, other.m_specular, 4) && sameFloats(m_position, other.m_position, 4) &&
         sameFloats(m_spotDirection, other.m_spotDirection, 3);
}

bool OxLightProperties::selfTest() const {
  OxLightProperties first;
  OxLightProperties second(first);
  return first == second;
}

void OxLightProperties::setColor(OxColor const& color, float* out) {
  out[0] = static_cast<float>(color.red());
  out[1] = static_cast<float>(color.green());
  out[2] = static_cast<float>(color.blue());
  out[3] = static_cast<float>(color.alpha());
}

void OxLightProperties::setLightPara(OxLight const& light, unsigned int number) {
  double constexpr DegreesPerRadian = 180.0 / 3.14159265358979323846;
  m_on = light.isOn();
  m_atEye = light.lightAtEye();
  m_lightNumber = number;
  setColor(light.ambient(), m_ambient);
  setColor(light.diffuse(), m_diffuse);
  setColor(light.specular(), m_specular);
  for (unsigned int i = 0; i < 3; ++i) {
    m_position[i] = static_cast<float>(light.position()[i]);
    m_spotDirection[i] = static_cast<float>(light.spotDirection()[i]);
  }
  // The fourth coordinate tells GL how to read the other three: 1 makes them a point, 0 the
  // direction of a light at infinity.
  m_position[3] = light.isPositional() ? 1.0f : 0.0f;
  m_spotExponent = static_cast<float>(light.spotExponent());
  // An angle of pi / 4 becomes 45, the half-angle of the cone; pi becomes 180, which GL takes as
  // no cone at all.
  m_spotCutoff = static_cast<float>(light.spotCutoff() * DegreesPerRadian);
  m_constantAttenuation = static_cast<float>(light.constantAttenuation());
  m_linearAttenuation = static_cast<float>(light.linearAttenuation());
  m_quadraticAttenuation = static_cast<float>(light.quadraticAttenuation());
  m_changed = true;
}

void OxLightProperties::setAtEye(double const* eye) {
  if (!m_atEye) return;
  for (int i = 0; i < 3; ++i) {
    // Narrowed before the comparison: the double 0.1 differs from its stored float, so comparing
    // in double precision would mark a change on every call.
    float const coordinate = static_cast<float>(eye[i]);
    if (!(coordinate == m_position[i])) {
      m_position[i] = coordinate;
      m_changed = true;
    }
  }
  m_position[3] = 1.0f;
}

osg::LightSource* OxLightProperties::setGL() {
  if (!m_on) {
    // m_changed is left alone here. Only setLightPara turns a light on again, and it raises the
    // flag, so the next setGL gets past the early return and restores the modes.
    if (m_lightSource != nullptr) m_lightSource->setLocalStateSetModes(osg::StateAttribute::OFF);
    return nullptr;
  }
  if (!m_changed) return nullptr;
  osg::LightSource* created = nullptr;
  if (m_lightSource == nullptr) {
    // Both members are plain pointers: the source holds the reference to the light, and the caller
    // has to take one to the returned source.
    m_light = new osg::Light;
    m_lightSource = new osg::LightSource;
    m_lightSource->setLight(m_light);
    created = m_lightSource;
  }
  m_light->setLightNum(static_cast<int>(m_lightNumber));
  m_light->setAmbient(osg::Vec4(m_ambient[0], m_ambient[1], m_ambient[2], m_ambient[3]));
  m_light->setDiffuse(osg::Vec4(m_diffuse[0], m_diffuse[1], m_diffuse[2], m_diffuse[3]));
  m_light->setSpecular(osg::Vec4(m_specular[0], m_specular[1], m_specular[2], m_specular[3]));
  m_light->setPosition(osg::Vec4(m_position[0], m_position[1], m_position[2], m_position[3]));
  m_light->setDirection(osg::Vec3(m_spotDirection[0], m_spotDirection[1], m_spotDirection[2]));
  m_light->setSpotExponent(m_spotExponent);
  m_light->setSpotCutoff(m_spotCutoff);
  m_light->setConstantAttenuation(m_constantAttenuation);
  m_light->setLinearAttenuation(m_linearAttenuation);
  m_light->setQuadraticAttenuation(m_quadraticAttenuation);
  // The GL mode switched here follows from the light number, so this comes after setLightNum.
  m_lightSource->setLocalStateSetModes(osg::StateAttribute::ON);
  m_changed = false;
  return created;
}
