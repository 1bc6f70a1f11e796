/*
 * Converts vectors, orientations and coordinate transformations between the public types and the
 * toolkit's, with one template serving both directions of the transformation.
 */
#include "rovelControlInterface/rovelConvert.h"

namespace {

// Both directions alike: the setters raise the target's mode as they go, so
// it ends as the source's.
template <class Target, class Source>
Target convertTransformation(Source const& source) {
  Target target;
  // Mode 0 carries both parts, 1 the orientation and 2 the translation. For mode 2 with
  // translation (1, 2, 3) only setTranslation runs, and the orientation stays as the default
  // constructor left it.
  switch (source.mode()) {
    case 0:
      target.setTranslation(rovelConvert(source.translation()));
      target.setOrientation(rovelConvert(source.orientation()));
      break;
    case 1:
      target.setOrientation(rovelConvert(source.orientation()));
      break;
    case 2:
      target.setTranslation(rovelConvert(source.translation()));
      break;
    default:
      break;
  }
  return target;
}

}  // namespace

OxVector rovelConvert(Ox::Vector const& v) { return OxVector(v.x(), v.y(), v.z()); }

Ox::Vector rovelConvert(OxVector const& v) { return Ox::Vector(v.x, v.y, v.z); }

// The index order is kept: q[0] is the first value on both sides.
OxOrientation rovelConvert(Ox::Orientation const& q) { return OxOrientation(q[0], q[1], q[2], q[3]); }

Ox::Orientation rovelConvert(OxOrientation const& q) { return Ox::Orientation(q[0], q[1], q[2], q[3]); }

OxCoordinateSystemTransformation rovelConvert(Ox::coordinateSystemTransformation const& x) {
  return convertTransformation<OxCoordinateSystemTransformation>(x);
}

Ox::coordinateSystemTransformation rovelConvert(OxCoordinateSystemTransformation const& x) {
  return convertTransformation<Ox::coordinateSystemTransformation>(x);
}
