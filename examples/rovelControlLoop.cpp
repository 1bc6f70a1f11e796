// A control loop on a 7-joint arm through the arm's control interface, as
// an application writes it: it sees the interface's public headers and
// nothing else of the toolkit.
//
//   rovelControlLoop SYSTEM.xml CONTROL.xml
//
// The loop moves the end-effector 5 cm along a circle in the base's x-y
// plane, one desired pose and one step every 10 ms for half a second, then
// lets it settle; it prints the joint values now and then and ends with 0
// when the arm has reached the last desired pose.

#include <cmath>
#include <cstdio>
#include <vector>

#include "rovelControlInterface/oxCoordSysXForm.h"
#include "rovelControlInterface/rovelControlInterface.h"

namespace {

double const theCycle = 0.01;  // seconds
int const theCycles = 50;
double const theRadius = 0.05;  // metres

void print(char const* what, double t, std::vector<double> const& values) {
  std::printf("%s %5.2f s:", what, t);
  for (double v : values) std::printf(" %8.4f", v);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SYSTEM.xml CONTROL.xml\n", argv[0]);
    return 2;
  }
  rovel::controlInterface arm;
  arm.setManipulatorSystemFilename(argv[1]);
  arm.setControlSystemFilename(argv[2]);
  arm.turnOffRendering();

  // The arm's current joints, as its encoders would report them.
  std::vector<double> joints = {0.3, -0.4, 0.5, -0.2, 0.6, -0.3, 0.2};
  std::vector<double> rates;
  if (!arm.initializeAll(joints, Ox::coordinateSystemTransformation())) {
    std::fprintf(stderr, "cannot initialise from %s and %s\n", argv[1], argv[2]);
    return 1;
  }
  arm.setTime(0.0);
  Ox::coordinateSystemTransformation start;
  if (!arm.computeEndEffectorPose(joints, start)) {
    std::fprintf(stderr, "the arm has no end-effector\n");
    return 1;
  }

  Ox::coordinateSystemTransformation desired = start;
  double t = 0.0;
  for (int cycle = 1; cycle <= theCycles; ++cycle) {
    t = cycle * theCycle;
    double const angle = 2.0 * M_PI * cycle / theCycles;
    Ox::Vector const offset(theRadius * (std::cos(angle) - 1.0), theRadius * std::sin(angle), 0.0);
    desired.setTranslation(start.translation() + offset);
    arm.setDesiredEndEffectorPose(desired, 0);
    if (!arm.calculateNewJointValuesAndRates(t, joints, rates)) {
      std::fprintf(stderr, "step at %g s failed\n", t);
      return 1;
    }
    // Here the joint values and rates would go to the arm.
    if (cycle % 10 == 0) print("joints", t, joints);
    Ox::baseControlInterface::sleep(theCycle);
  }
  // The last desired pose closes the circle; give the arm time to settle.
  arm.calculateNewJointValuesAndRates(t + 1.0, joints, rates);
  Ox::coordinateSystemTransformation reached;
  if (!arm.getLastActualEndEffectorPose(reached)) return 1;
  double const error = reached.translation().distanceTo(desired.translation());
  std::printf("end-effector %.2e m from the last desired pose\n", error);
  return error < 1e-3 ? 0 : 1;
}
