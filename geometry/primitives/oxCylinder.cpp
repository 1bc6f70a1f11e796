#include "geometry/primitives/oxCylinder.h"

#include <cmath>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxShapePointEvent.h"

namespace {

void recordHit(OxShapePointEvent& event, double h) {
  if (!event.isImpacted()) {
    event.setDistance(h);
    event.setIsImpacted(true);
  } else if (event.distance() > h) {
    event.setDistance(h);
  }
}

}  // namespace

void OxCylinder::intersectCylindricalTubeWithLineSegment(OxLineSegment axis, double radius,
                                                         OxLineSegment segment, OxShapePointEvent& event) {
  OxVector const& A = axis.endpoint0();
  OxVector const& B = axis.endpoint1();
  OxVector const D = B - A;
  double const LL = D.magSquared();
  OxVector const& P0 = segment.endpoint0();
  OxVector const b = segment.endpoint1() - P0;
  auto betweenPlanes = [&](OxVector const& X) {
    double const s = (X - A).dot(D);
    return 0.0 <= s && s <= LL;
  };
  OxVector const c = D.cross(b);
  OxVector const e = D.cross(P0 - A);
  double const alpha = c.magSquared();
  double const beta = 2.0 * c.dot(e);
  double const gamma = e.magSquared() - LL * radius * radius;
  if (alpha == 0.0) {
    if (betweenPlanes(P0) && axis.distanceSquaredTo(P0) <= radius * radius) recordHit(event, 0.0);
    return;
  }
  double const delta = beta * beta - 4.0 * alpha * gamma;
  if (delta < 0.0) return;
  double const root = std::sqrt(delta);
  double const t1 = (-beta + root) / (2.0 * alpha);
  double const t2 = (-beta - root) / (2.0 * alpha);
  if (t2 <= 0.0 && 0.0 <= t1 && 0.0 <= (P0 - A).dot(D) && (P0 - B).dot(D) <= 0.0) {
    recordHit(event, 0.0);
    return;
  }
  double const length = b.mag();
  for (double t : {t2, t1})
    if (0.0 <= t && t <= 1.0 && betweenPlanes(P0 + b * t)) {
      recordHit(event, t * length);
      return;
    }
}
