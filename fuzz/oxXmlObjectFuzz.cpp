// Documents read into objects through the buffer entry point.
//
// The first byte picks the class (oxXmlObjectKinds.h, bits 0-6) and the
// entry point (bit 7: the compressed buffer); the rest is the document. What reads is written, read into a
// fresh object and written again: the two texts must agree, up to rounding in the last digits (texts rather
// than objects, so that NaN values compare; rounding, because readers normalise unit vectors and rotations
// again).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/oxXmlObjectKinds.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "sensCore/oxSensCoreLimits.h"
#include "stream/oxGzStringStream.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  OxFuzz::keepFetchesLocal();
  // Images of a few megabytes reach every path; larger ones only slow the run.
  OxSensCoreLimits::setMaxPixelBytes(std::uint64_t(16) << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::string const document(reinterpret_cast<char const*>(bytes) + 1, size - 1);
  // Documents from a buffer may still include from web servers; the reader
  // target covers includes inside its scratch folder, so none here.
  bool const compressed = (bytes[0] & 0x80) != 0;
  if (document.find("OxInclude") != std::string::npos) return -1;
  if (compressed) {
    OxGzStringStream text;
    if (text.strCompressed(document, 1) && text.str().find("OxInclude") != std::string::npos) return -1;
  }
  auto const& kinds = OxFuzz::xmlObjectKinds();
  OxFuzz::XmlObjectKind const& kind = kinds[(bytes[0] & 0x7f) % kinds.size()];

  auto const [object, fresh, first, second] =
      OxFuzz::roundTrip(kind.name, kind.make, OxFuzz::xmlObjectRoot(), document, compressed);
  if (!object) return 0;
  OxFuzz::failUnlessSame(kind.name, first, second);
  if (kind.exercise) kind.exercise(*object);
  return 0;
}
