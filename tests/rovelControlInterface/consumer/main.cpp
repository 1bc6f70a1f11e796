// Drives the public pose types and the control interface the way an
// application of the arm does, with none of the toolkit's headers.
#include <vector>

#include "rovelControlInterface/oxCoordSysXForm.h"
#include "rovelControlInterface/oxOrientation.h"
#include "rovelControlInterface/oxReArray.h"
#include "rovelControlInterface/oxVector.h"
#include "rovelControlInterface/rovelControlInterface.h"

int main() {
  Ox::Orientation q;
  q.setFrom321Euler(0.3, -0.7, 1.1);
  Ox::coordinateSystemTransformation const pose(Ox::Vector(1.0, 2.0, 3.0), q);
  Ox::coordinateSystemTransformation const round = pose * pose.inverse();
  if (!round.approxEq(Ox::coordinateSystemTransformation::identity(), 1e-12)) return 1;

  double m[16];
  pose.assign16(m);
  Ox::coordinateSystemTransformation back;
  back.setBy16(m);
  if (!back.approxEq(pose, 1e-12) || back.mode() != 0) return 2;

  Ox::ReArray const a = pose.make4x4();
  if (a.rows() != 4 || a.columns() != 4 || a(0, 3) != 1.0 || a(3, 3) != 1.0) return 3;

  Ox::Vector const p = pose * Ox::Vector(1.0, 0.0, 0.0);
  if (p.distanceTo(Ox::Vector(1.0, 2.0, 3.0)) > 1.0 + 1e-12) return 4;

  // Without documents the interface reports failure and changes nothing.
  rovel::controlInterface arm;
  arm.setConfigurationFilename("no such simulation.xml");
  std::vector<double> joints(2, 1.0), rates;
  if (arm.initializeJointAngles(joints) || arm.calculateNewJointValuesAndRates(0.0, joints, rates) ||
      joints.size() != 2)
    return 5;
  return 0;
}
