#include <string>

#include "foundCore/oxPrint.h"

class OxVisualizableStatedSystem;

// A converter module that takes every file: it names the path it was given.
extern "C" __attribute__((visibility("default"))) bool getVisualizableStatedSystem(
    OxVisualizableStatedSystem& /*document*/, std::string const& fileName) {
  Ox::Print::instance().write(0, "accepted %s\n", fileName.c_str());
  return true;
}
