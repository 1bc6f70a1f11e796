/*
 * Sine and cosine of the stored radians, computed on each call.
 */
#include "foundCore/oxAngle.h"

#include <cmath>

double OxAngle::sin() const {
  return std::sin(m_value);
}

double OxAngle::cos() const {
  return std::cos(m_value);
}
