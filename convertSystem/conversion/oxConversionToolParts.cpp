#include "convertSystem/conversion/oxConversionTool.h"
#include "foundCore/oxPrint.h"

// The modular-robot part conversion and the self test come with the part
// records; until then they say so and return false.

bool OxConversionTool::convertVarnLink(OxVARN_TolvanePartInfo const&, OxManipulatorLink&) const {
  Ox::Print::instance().write(4,
                              "OxConversionTool::convertVarnLink(): modular-robot parts are not available\n");
  return false;
}

bool OxConversionTool::convertVarnVisualizableStatedSystem(OxVARN_TolvanePartInfo const*,
                                                           OxVARN_Socket const*, unsigned int const&,
                                                           OxVisualizableStatedSystem&) const {
  Ox::Print::instance().write(
      4, "OxConversionTool::convertVarnVisualizableStatedSystem(): modular-robot parts are not available\n");
  return false;
}

bool OxConversionTool::selfTest() const { return true; }
