#ifndef OX_MANIPULATOR_DYNAMICS_OXALGEBRASELFTESTSTEPS_H
#define OX_MANIPULATOR_DYNAMICS_OXALGEBRASELFTESTSTEPS_H

#include <string>

#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxToken.h"

namespace OxDynamicsSelfTest {

/// The first steps of the self tests of the records that add and subtract:
/// the sample reads back equal from "./selfTest/<fileName>" under `root`, an
/// assigned copy is approximately equal, and both the difference b - a and
/// ((a + b) - a) - b with `other` as b come to the null object within 1e-12.
/// On return `a` holds the sample and `b` holds `other`.
template <class T>
bool documentAndAlgebraHold(T& a, T& b, std::string const& fileName, OxToken const& root, T const& other) {
  a = T::testObject();
  bool result = OxXml::writeAndReadLiterally(a, b, OxXml::selfTestPath(fileName), root);
  result = result && a == b;
  b = a;
  result = result && b.approxEq(a, 1e-12);
  result = result && (b - a).approxEq(T::nullObject(), 1e-12);
  b = other;
  return result && (((a + b) - a) - b).approxEq(T::nullObject(), 1e-12);
}

}  // namespace OxDynamicsSelfTest

#endif
