#include <string>

#include "foundCore/oxPrint.h"

class OxVisualizableStatedSystem;

/// The converter library that the all-format loader falls back to for names
/// none of its loaders takes. This one reads no format: it says so and
/// leaves the document alone.
extern "C" __attribute__((visibility("default"))) bool getVisualizableStatedSystem(
    OxVisualizableStatedSystem& /*document*/, std::string const& fileName) {
  Ox::Print::instance().write(4, "oxConvertApi::getVisualizableStatedSystem(): no converter reads %s\n",
                              fileName.c_str());
  return false;
}
