#include "measure/oxErrorReductionFunction.h"

// A copy of a measure without a manipulator has none either.
int main() {
  OxErrorReductionFunction const original;
  OxErrorReductionFunction const copy(original);
  return copy.manipulator() == nullptr ? 0 : 1;
}
