/*
 * Keeps a camera as eye point, centre of interest, up vector and field of view, and converts it to
 * and from a coordinate frame. viewTransformation() derives the frame from the three vectors on
 * each call, so nothing cached can go stale after a setter. setFromViewTransformationAndDistance()
 * goes the other way and needs a distance, because a frame alone does not say how far away the
 * centre lies. addDistanceFactor() uses the derived frame to move one of the two points along the
 * view line.
 */
#include "visualization/oxPovParameters.h"

#include <cmath>
#include <typeinfo>

#include "foundCore/oxOrientation.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxXmlRegistersAlike.h"

OxPovParameters::OxPovParameters()
    : m_eyePoint(OxVector(0.0, -6.0, 15.0)),
      m_centerOfInterest(OxVector(0.0, 0.0, 1.0)),
      m_fieldOfView(0.15),
      m_up(OxVector(0.0, 1.0, 0.0)) {}

OxPovParameters::OxPovParameters(OxVector const& eyePoint, OxVector const& centerOfInterest,
                                 double fieldOfView, OxVector const& up)
    : m_eyePoint(eyePoint), m_centerOfInterest(centerOfInterest), m_fieldOfView(fieldOfView), m_up(up) {}

OxPovParameters::OxPovParameters(OxPovParameters const& other)
    : OxXmlCompoundType(other),
      m_eyePoint(other.m_eyePoint),
      m_centerOfInterest(other.m_centerOfInterest),
      m_fieldOfView(other.m_fieldOfView),
      m_up(other.m_up) {}

OxPovParameters::~OxPovParameters() = default;

OxPovParameters& OxPovParameters::operator=(OxPovParameters const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_eyePoint = other.m_eyePoint;
    m_centerOfInterest = other.m_centerOfInterest;
    m_fieldOfView = other.m_fieldOfView;
    m_up = other.m_up;
  }
  return *this;
}

OxXmlObject* OxPovParameters::clone() const { return new OxPovParameters(*this); }

OxXmlObject* OxPovParameters::newObject() const { return new OxPovParameters(); }

bool OxPovParameters::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPovParameters const*>(other);
}

bool OxPovParameters::selfTest() const {
  OxPovParameters a = testObject();
  if (!OxXml::roundTripSelfTest(a, "OxPovParameters.xml", OxVis::OxPovParametersToken)) return false;

  OxCoordinateSystemTransformation const view = a.viewTransformation();
  // The frame maps camera to system coordinates, so its inverse must take the eye to the origin
  // and the centre of interest onto the x axis, where y and z vanish.
  OxCoordinateSystemTransformation const toCamera = view.inverse();
  if (!(toCamera * a.eyepoint()).approxEq(OxVector(0.0, 0.0, 0.0), 1e-6)) return false;
  OxVector const centre = toCamera * a.centerOfInterest();
  if (std::abs(centre.y) > 1e-6 || std::abs(centre.z) > 1e-6) return false;

  OxCoordinateSystemTransformation const sample = OxCoordinateSystemTransformation::testObject();
  // Overwrites eye, centre and up, so the checks on the original camera have to come before this.
  a.setFromViewTransformationAndDistance(sample, 50.0);
  return a.viewTransformation().approxEq(sample, 1e-5) && std::abs(a.viewDistance() - 50.0) <= 1e-5;
}

bool OxPovParameters::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxPovParameters::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxPovParameters::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxPovParameters::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxPovParameters));
  registerComponent(OxVis::OxEyePointToken, &m_eyePoint);
  registerComponent(OxVis::OxCenterOfInterestToken, &m_centerOfInterest);
  registerComponent(OxVis::OxFieldOfViewToken, &m_fieldOfView);
  registerComponent(OxVis::OxUpToken, &m_up);
}

OxVector const& OxPovParameters::eyepoint() const { return m_eyePoint.value(); }

void OxPovParameters::setEyepoint(OxVector const& eyePoint) { m_eyePoint = eyePoint; }

OxVector const& OxPovParameters::up() const { return m_up.value(); }

void OxPovParameters::setUp(OxVector const& up) { m_up = up; }

OxVector const& OxPovParameters::centerOfInterest() const { return m_centerOfInterest.value(); }

void OxPovParameters::setCenterOfInterest(OxVector const& centerOfInterest) {
  m_centerOfInterest = centerOfInterest;
}

double OxPovParameters::fieldOfView() const { return m_fieldOfView.value(); }

void OxPovParameters::setFieldOfView(double fieldOfView) { m_fieldOfView = fieldOfView; }

OxCoordinateSystemTransformation OxPovParameters::viewTransformation() const {
  OxVector const zero(0.0, 0.0, 0.0);
  OxVector forward = centerOfInterest() - eyepoint();
  // Eye and centre coincide, so there is no direction to normalise and a fixed one stands in.
  if (forward == zero) forward = OxVector(1.0, 0.0, 0.0);
  forward.normalize();
  // For the default camera forward is (0, 6, -14) / 15.23 and up is (0, 1, 0), which gives a side
  // of (1, 0, 0) once normalised.
  OxVector side = forward.cross(up());
  if (side == zero) side = OxVector(0.0, 0.0, 1.0);
  side.normalize();
  // The product of two perpendicular unit vectors already has length 1, so no normalising follows.
  // The default camera gets (0, 0.919, 0.394): its up vector tilted until it is perpendicular to
  // the view.
  OxVector const upright = side.cross(forward);
  // The columns are the camera axes in system coordinates.
  OxOrientation rotation;
  rotation.setFromDcmColumns(forward, upright, side);
  return OxCoordinateSystemTransformation(eyepoint(), rotation);
}

double OxPovParameters::viewDistance() const { return (centerOfInterest() - eyepoint()).mag(); }

void OxPovParameters::setFromViewTransformationAndDistance(OxCoordinateSystemTransformation const& view,
                                                           double distance) {
  OxOrientation const& rotation = view.orientation();
  setEyepoint(view.translation());
  // Reads the eye point back, so setEyepoint() has to run first. With distance 0 the centre falls
  // on the eye, and the viewing direction can no longer be recovered from the stored points.
  setCenterOfInterest(eyepoint() + rotation * OxVector(distance, 0.0, 0.0));
  // Stores the frame's y axis in place of the earlier up vector. Feeding the default camera its
  // own frame and distance turns up from (0, 1, 0) into about (0, 0.919, 0.394): the same view,
  // but unequal under operator==.
  setUp(rotation * OxVector(0.0, 1.0, 0.0));
}

void OxPovParameters::addDistanceFactor(double factor, bool moveEye) {
  // Frame and distance are taken before either point moves, as both are derived from the points.
  OxCoordinateSystemTransformation const view = viewTransformation();
  double const distance = viewDistance();
  double const step = distance * (1.0 - factor) > 0.0001 ? distance * factor : 0.0001;
  // The step lies along the camera's x axis, the viewing direction. At distance 10, a factor of
  // 0.5 gives a step of 5 and a new distance of 15; -0.5 gives -5 and a distance of 5.
  OxVector const offset = view.orientation() * OxVector(step, 0.0, 0.0);
  if (moveEye)
    setEyepoint(eyepoint() - offset);
  else
    setCenterOfInterest(centerOfInterest() + offset);
}

// Compares the stored vectors, not the resulting view: up vectors (0, 1, 0) and (0, 2, 0) give the
// same frame but unequal cameras.
bool OxPovParameters::operator==(OxPovParameters const& other) const {
  return OxXmlCompoundType::operator==(other) && m_eyePoint == other.m_eyePoint &&
         m_centerOfInterest == other.m_centerOfInterest && m_fieldOfView == other.m_fieldOfView &&
         m_up == other.m_up;
}
