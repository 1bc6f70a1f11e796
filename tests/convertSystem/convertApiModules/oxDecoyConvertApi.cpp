#include <cstdlib>
#include <string>

class OxVisualizableStatedSystem;

// A module planted on the dynamic loader's search path: loading it at all
// leaves a mark in the environment.
__attribute__((constructor)) static void markDecoyLoaded() { setenv("OX_CONVERT_API_DECOY_LOADED", "1", 1); }

extern "C" __attribute__((visibility("default"))) bool getVisualizableStatedSystem(
    OxVisualizableStatedSystem& /*document*/, std::string const& /*fileName*/) {
  return true;
}
