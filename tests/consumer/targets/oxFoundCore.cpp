#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"

// A quarter turn about z takes x to y.
int main() {
  OxVector const y = OxOrientation::zRotation(1.5707963267948966) * OxVector(1.0, 0.0, 0.0);
  return y.approxEq(OxVector(0.0, 1.0, 0.0), 1e-12) ? 0 : 1;
}
