// VRML97 files. The input follows a "#VRML V2.0" header line; a parse must
// end in a result without a crash, give exactly one tree when complete and
// none otherwise, survive the debug report of either outcome, and convert
// into a system document without a crash.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "convertSystem/formats/oxVrml97ConversionHandler.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "vrml97/oxDebugParseInfoHandler.h"
#include "vrml97/oxVrml97Parser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string const path = OxFuzz::scratchFolder() + "/input.wrl";
  OxFuzz::writeFile(path, "#VRML V2.0 utf8\n" + std::string(reinterpret_cast<char const*>(data), size));
  std::ostringstream report;
  OxDebugParseInfoHandler const debug(report);
  bool called = false;
  OxVrml97Parser::Handler handler = [&](OxVrml97Parser::Iterator first, OxVrml97Parser::Iterator last,
                                        OxVrml97Parser::ParseInfo const& info) {
    called = true;
    if (info.full != (info.trees.size() == 1))
      OxFuzz::fail("a parse gave a tree count that does not fit its result");
    if (info.stop < first || info.stop > last) OxFuzz::fail("the stop position lies outside the text");
    debug(first, last, info);
    std::ostringstream diagnostics;
    OxVisualizableStatedSystem document;
    OxVrml97ConversionHandler convert(diagnostics, document);
    convert(first, last, info);
  };
  bool const full = OxVrml97Parser()(path, handler);
  if (full && !called) OxFuzz::fail("a complete parse did not reach its handler");
  return 0;
}
