#ifndef OX_VISUALIZATION_OXVISSELFTEST_H
#define OX_VISUALIZATION_OXVISSELFTEST_H

#include <filesystem>
#include <string>
#include <system_error>

#include "xml/oxToken.h"

namespace OxVis {

/// The checks every visualization class runs on itself: the sample written to
/// "./selfTest/<fileName>" under the root token and read back into a default
/// object must equal it, and so must an assigned and a copied object. A write
/// that fails shows up as an unequal read-back.
template <class T>
bool roundTripSelfTest(T const& sample, char const* fileName, OxToken const& root) {
  std::error_code ignored;
  std::filesystem::create_directories("selfTest", ignored);
  std::string const file = std::string("./") + "selfTest" + "/" + fileName;
  sample.writeToFile(file, root);
  T back;
  if (!back.readFromFile(file) || !(back == sample)) return false;
  T assigned;
  assigned = sample;
  T const copied(sample);
  return assigned == sample && copied == sample;
}

}  // namespace OxVis

#endif
