/*
 * Stores one frame per end-effector and resolves each to system coordinates on request. Both
 * guideFrameInSystem overloads share one path: the one taking an end-effector fetches its
 * relative-link data and calls the other, which checks the index, looks up the link and multiplies
 * the frames. The frame vector is the only state added to the base class, and XML registration,
 * copying, comparison and interpolation all work on it. Index and link failures are printed, while
 * a size mismatch in linearInterpolation is reported by the return value alone.
 */
#include "control/endEffectors/oxManipEndEffectorPlacement.h"

#include <typeinfo>

#include "control/endEffectors/oxEndEffector.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "xml/oxSelfTestRoundTrip.h"

OxManipulatorEndEffectorPlacement::OxManipulatorEndEffectorPlacement(
    OxManipulatorEndEffectorPlacement const& other)
    : OxXmlCompoundType(other), m_offsetTransformations(other.m_offsetTransformations) {}

OxManipulatorEndEffectorPlacement& OxManipulatorEndEffectorPlacement::operator=(
    OxManipulatorEndEffectorPlacement const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_offsetTransformations = other.m_offsetTransformations;
  }
  return *this;
}

bool OxManipulatorEndEffectorPlacement::operator==(OxManipulatorEndEffectorPlacement const& other) const {
  return OxXmlCompoundType::operator==(other) && m_offsetTransformations == other.m_offsetTransformations;
}

OxManipulatorEndEffectorPlacement OxManipulatorEndEffectorPlacement::testObject() {
  OxManipulatorEndEffectorPlacement result;
  result.addOffsetTransformation(OxCoordinateSystemTransformation::testObject());
  result.addOffsetTransformation(OxCoordinateSystemTransformation::testObject());
  return result;
}

OxXmlObject* OxManipulatorEndEffectorPlacement::clone() const {
  // The new object is handed out as a raw pointer that is not kept here, so the caller takes it
  // over.
  return new OxManipulatorEndEffectorPlacement(*this);
}

OxXmlObject* OxManipulatorEndEffectorPlacement::newObject() const {
  return new OxManipulatorEndEffectorPlacement();
}

bool OxManipulatorEndEffectorPlacement::equality(OxXmlObject const* other) const {
  // Null is tested before typeid, which would throw on a dereferenced null pointer. After the
  // exact type match the cast is valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxManipulatorEndEffectorPlacement const*>(other);
}

bool OxManipulatorEndEffectorPlacement::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxManipulatorEndEffectorPlacement.xml",
                                  OxControl::OxManipulatorEndEffectorPlacementToken);
}

bool OxManipulatorEndEffectorPlacement::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxManipulatorEndEffectorPlacement::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxManipulatorEndEffectorPlacement::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

void OxManipulatorEndEffectorPlacement::registerComponents() {
  registerComponent(OxControl::OxOffsetTransformationsToken, &m_offsetTransformations);
}

bool OxManipulatorEndEffectorPlacement::setOffsetInSystem(unsigned int i,
                                                          OxCoordinateSystemTransformation const& frame) {
  // Frames are replaced here, never appended: with two frames, indices 0 and 1 are accepted and 2
  // is refused. Call resize or addOffsetTransformation first to make room.
  if (i >= m_offsetTransformations.size()) {
    Ox::Print::instance().write(4, "OxManipulatorEndEffectorPlacement::setOffsetInSystem(), bad index (%d).",
                                static_cast<int>(i));
    return false;
  }
  m_offsetTransformations[i] = frame;
  return true;
}

bool OxManipulatorEndEffectorPlacement::guideFrameInSystem(unsigned int i,
                                                           OxEndEffectorRelativeLinkData const& relative,
                                                           OxIndividualManipulator const& manipulator,
                                                           OxManipulatorActivePositionState& state,
                                                           OxCoordinateSystemTransformation& frame) const {
  if (i >= m_offsetTransformations.size()) {
    Ox::Print::instance().write(4, "OxManipulatorEndEffectorPlacement::guideFrameInSystem(), bad index (%d).",
                                static_cast<int>(i));
    return false;
  }
  // Without relative-link data the stored frame is already in system coordinates, so neither the
  // manipulator nor the state is consulted.
  if (!relative.isRelativeLink()) {
    frame = m_offsetTransformations[i];
    return true;
  }
  OxManipulatorLink const* link = manipulator.linkByIdentifier(relative.relativeLinkID());
  if (link == nullptr) {
    Ox::Print::instance().write(
        4, "OxManipulatorEndEffectorPlacement::guideFrameInSystem(), bad reference link ID: %s.\n",
        relative.relativeLinkID().c_str());
    return false;
  }
  // The order of the product matters: the stored frame is expressed in the link's primary frame,
  // so the link's frame stands on the left. If the link is only shifted by (1, 0, 0) and frame i
  // only by (0, 2, 0), the result is shifted by (1, 2, 0). The result follows the link, so it
  // holds only for the given state.
  frame = link->primaryFrameInSystem(state) * m_offsetTransformations[i];
  return true;
}

OxCoordinateSystemTransformation OxManipulatorEndEffectorPlacement::guideFrameInSystem(
    unsigned int i, OxEndEffector const& endEffector, OxIndividualManipulator const& manipulator,
    OxManipulatorActivePositionState& state) const {
  OxCoordinateSystemTransformation frame;
  // The failure is folded into an identity here, which a caller cannot tell from a real identity
  // frame. Use the bool overload where that difference matters.
  if (!guideFrameInSystem(i, endEffector.relativeLinkData(), manipulator, state, frame))
    return OxCoordinateSystemTransformation();
  return frame;
}

bool OxManipulatorEndEffectorPlacement::linearInterpolation(OxManipulatorEndEffectorPlacement const& a,
                                                            OxManipulatorEndEffectorPlacement const& b,
                                                            double const& s) {
  unsigned int const n = a.size();
  // Tested before the resize, so that a mismatch leaves this record as it was. Two empty records
  // match and give an empty result with true.
  if (n != b.size()) return false;
  // Brings this record to the size of the inputs, whatever it held before, so that the loop can
  // write each entry by index.
  m_offsetTransformations.resize(n);
  for (unsigned int i = 0; i < n; ++i)
    m_offsetTransformations[i].interpolation(a.m_offsetTransformations[i], b.m_offsetTransformations[i], s);
  return true;
}
