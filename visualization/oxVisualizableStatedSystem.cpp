/*
 * Joins a stated system to the settings for showing it and maps the pair to one XML document.
 * Reading and writing are left to the compound base class, which learns of the two members through
 * registerComponents. Changes to the system are passed on to the stated system and leave the view
 * as it is; only setFromStatedSystem works on both, deriving a new eye, field of view and light
 * from the system's bounding sphere. The self-test sends the sample documents through files.
 */
#include "visualization/oxVisualizableStatedSystem.h"

#include <typeinfo>

#include "foundCore/oxMath.h"
#include "geometry/primitives/oxSphere.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxVisualizableStatedSystem::OxVisualizableStatedSystem() = default;

// The members are listed by hand, so a new field has to be added here, in operator=, in operator==
// and in registerComponents, or it is lost in copies, ignored in comparisons or left out of the
// document.
OxVisualizableStatedSystem::OxVisualizableStatedSystem(OxVisualizableStatedSystem const& other)
    : OxXmlCompoundType(other),
      m_visualizationParameters(other.m_visualizationParameters),
      m_statedSystem(other.m_statedSystem) {}

OxVisualizableStatedSystem::~OxVisualizableStatedSystem() = default;

OxVisualizableStatedSystem& OxVisualizableStatedSystem::operator=(OxVisualizableStatedSystem const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_visualizationParameters = other.m_visualizationParameters;
    m_statedSystem = other.m_statedSystem;
  }
  return *this;
}

// The caller owns the new object. A clone carries the values of this document, whereas newObject
// starts from the defaults.
OxXmlObject* OxVisualizableStatedSystem::clone() const { return new OxVisualizableStatedSystem(*this); }

OxXmlObject* OxVisualizableStatedSystem::newObject() const { return new OxVisualizableStatedSystem(); }

// The order of the tests matters: null is ruled out before typeid dereferences the pointer, and
// the types must match exactly before the cast. An object of a derived class is therefore unequal
// even if both members agree.
bool OxVisualizableStatedSystem::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxVisualizableStatedSystem const*>(other);
}

bool OxVisualizableStatedSystem::operator==(OxVisualizableStatedSystem const& other) const {
  return OxXmlCompoundType::operator==(other) &&
         m_visualizationParameters == other.m_visualizationParameters &&
         m_statedSystem == other.m_statedSystem;
}

bool OxVisualizableStatedSystem::selfTest() const {
  struct Sample {
    OxVisualizableStatedSystem (*make)();
    char const* file;
  };
  // The table holds functions, not documents, so each sample is built only when its turn comes.
  // The position matters: whichever entry is last gets the full checks.
  static Sample const samples[] = {{&testObject2, "boxVisualizableStatedSystem.xml.gz"},
                                   {&testObject3, "sphereVisualizableStatedSystem.xml.gz"},
                                   {&testObject4, "polygonVisualizableStatedSystem.xml.gz"},
                                   {&testObject5, "unionVisualizableStatedSystem.xml.gz"},
                                   {&testObject, "OxVisualizableStatedSystem.xml.gz"}};
  bool result = true;
  std::size_t const last = sizeof(samples) / sizeof(samples[0]) - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    // Assignment and copy are checked once, on the last sample.
    OxXml::OxRoundTripChecks const checks =
        i == last ? OxXml::OxRoundTripChecks::Full : OxXml::OxRoundTripChecks::FileOnly;
    // The round trip stands to the left of && so that it runs even after an earlier sample has
    // failed; with the operands swapped, the first failure would skip the remaining files.
    result = OxXml::roundTripSelfTest(samples[i].make(), samples[i].file,
                                      OxVis::OxVisualizableStatedSystemToken, checks) &&
             result;
  }
  return result;
}

bool OxVisualizableStatedSystem::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxVisualizableStatedSystem::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxVisualizableStatedSystem::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxVisualizableStatedSystem::registerComponents() {
  registerComponent(OxVis::OxVisualizationParametersToken, &m_visualizationParameters);
  registerComponent(OxVis::OxStatedSystemToken, &m_statedSystem);
}

// The reference points into this document, so it shows later changes and must not outlive it. To
// alter one group of settings, copy the parameters, change the copy and set it back.
OxVisualizationParameters const& OxVisualizableStatedSystem::visualizationParameters() const {
  return m_visualizationParameters;
}

void OxVisualizableStatedSystem::setVisualizationParameters(OxVisualizationParameters const& parameters) {
  m_visualizationParameters = parameters;
}

OxStatedSystem const& OxVisualizableStatedSystem::statedSystem() const { return m_statedSystem; }

void OxVisualizableStatedSystem::setStatedSystem(OxStatedSystem const& stated) { m_statedSystem = stated; }

// The eye keeps the centre's x and y and moves only along z. With the centre at (1, 0, 0), a
// radius of 0.5 and a factor of 4, the distance is 2 and the eye lies at (1, 0, 2).
void OxVisualizableStatedSystem::setFromStatedSystem(OxStatedSystem const& stated, double factor) {
  m_statedSystem = stated;
  OxSphere const sphere = stated.absoluteBoundingSphere();
  OxVector const& centre = sphere.center();
  double const radius = sphere.radius();
  double const distance = factor * radius;

  // Starts from the default point of view, so what is not set below, such as the up direction,
  // returns to its default instead of being kept from the view held before.
  OxPovParameters view;
  view.setEyepoint(centre + OxVector(0.0, 0.0, distance));
  view.setCenterOfInterest(centre);
  // The full opening angle under which the sphere is seen from the eye; an
  // empty system (radius and distance 0) gives 0.
  view.setFieldOfView(2.0 * OxMath::atan2(radius, distance));
  m_visualizationParameters.setPovParameters(view);

  OxLight light;
  light.setIsOn(true);
  light.setLightAtEye(true);
  light.setAmbient(OxColor(0.1, 0.1, 0.1, 1.0));
  light.setDiffuse(OxColor(0.75, 0.75, 0.75, 1.0));
  light.setSpecular(OxColor(0.75, 0.75, 0.75, 1.0));
  // The list is built afresh with a single entry, which is why lights set earlier do not survive.
  OxXmlVectorType<OxLight> lights;
  lights.pushBack(light);
  OxLightParameters lighting;
  lighting.setLights(lights);
  m_visualizationParameters.setLightParameters(lighting);
}

void OxVisualizableStatedSystem::setState(OxManipulatorSystemState const& state) {
  m_statedSystem.setState(state);
}

void OxVisualizableStatedSystem::setToMidpointState() { m_statedSystem.setToMidpointState(); }

// The result is the stated system's own answer, passed on unchanged, as in mergeWith and
// scaleManipulatorBy.
bool OxVisualizableStatedSystem::setSurfacesByKey(OxShapeStateCacheKey const& key,
                                                  SurfaceMap const& surfaces) {
  return m_statedSystem.setSurfacesByKey(key, surfaces);
}

bool OxVisualizableStatedSystem::mergeWith(OxVisualizableStatedSystem const& other) {
  return m_statedSystem.mergeWith(other.m_statedSystem);
}

bool OxVisualizableStatedSystem::scaleManipulatorBy(unsigned int index, double factor) {
  return m_statedSystem.scaleManipulatorBy(index, factor);
}
