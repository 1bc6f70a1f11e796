/*
 * Sends a shifted and rotated frame through XML and expects an equal copy back.
 */
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "oxRoundTrip.h"

int main() {
  return roundTrip(OxCoordinateSystemTransformation(OxVector(1.0, 2.0, 3.0), OxOrientation::zRotation(0.5)));
}
