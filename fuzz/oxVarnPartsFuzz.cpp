// Modular-robot part records as another program hands them over: the bytes
// fill whole records (up to four), every field raw, so that texts need not
// end inside their fields. Each part converts to a link or fails with a
// message; a conversion that succeeds writes "VarnRobot.xml" (in the scratch
// folder), which reads back.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "convertSystem/conversion/oxConversionTool.h"
#include "convertSystem/conversion/oxVarnParts.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "visualization/oxVisualizableStatedSystem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::size_t const count = std::min<std::size_t>(size / sizeof(OxVARN_TolvanePartInfo), 4);
  std::vector<OxVARN_TolvanePartInfo> parts(count);
  if (count > 0) std::memcpy(parts.data(), data, count * sizeof(OxVARN_TolvanePartInfo));
  // Keep prisms small enough for a fast input; counts the sample builder
  // refuses stay as they are.
  for (OxVARN_TolvanePartInfo& part : parts) {
    if (part.sides > 64 && part.sides <= 65536) part.sides %= 64;
  }
  // The conversion writes into the working folder: the scratch folder for
  // the call, the caller's folder (corpus paths are relative) after it.
  char previous[4096];
  if (getcwd(previous, sizeof(previous)) == nullptr || chdir(OxFuzz::scratchFolder().c_str()) != 0) return 0;
  OxConversionTool const tool;
  OxVisualizableStatedSystem result;
  bool const converted = tool.convertVarnVisualizableStatedSystem(parts.data(), nullptr,
                                                                  static_cast<unsigned int>(count), result);
  OxVisualizableStatedSystem back;
  bool const readBack = !converted || back.readFromFile("VarnRobot.xml");
  if (chdir(previous) != 0) OxFuzz::fail("cannot return to the working folder");
  if (!readBack) OxFuzz::fail("the written robot does not read back");
  return 0;
}
