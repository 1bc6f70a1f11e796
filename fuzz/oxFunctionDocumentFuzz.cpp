// Documents read into the function containers (each kind by its element
// name), the breakpoint search, the constraint tool, the label-associated map
// and the link attachment.
//
// The first byte picks the class (oxFunctionDocumentInput.h), the rest is the
// document. What reads is written, read into a fresh object and written
// again: the two texts must agree up to rounding. What was read is then
// evaluated at a few points, which must not fault whatever the document held.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/oxFunctionDocumentInput.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

void exercise(OxXmlObject const& object) {
  double const points[] = {-1.0, 0.0, 0.25, 0.5, 1.0, 3.0};
  if (auto const* scalar = dynamic_cast<OxScalarFunctionContainer const*>(&object)) {
    for (double x : points) {
      scalar->evaluate(x);
      scalar->derivative(x);
    }
  } else if (auto const* map = dynamic_cast<OxUnitaryMapContainer const*>(&object)) {
    for (double x : points) {
      map->evaluate(x);
      map->derivative(x);
    }
  } else if (auto const* composite = dynamic_cast<OxCompositeFunctionContainer const*>(&object)) {
    std::vector<double> input;
    bool inRange = false;
    for (unsigned int n = 0; n < 4; ++n) {
      composite->evaluate(input, inRange);
      input.push_back(points[n]);
    }
  } else if (auto const* search = dynamic_cast<OxTableFunctionVectorSearch const*>(&object)) {
    unsigned int index = 0;
    double fraction = 0.0;
    for (double x : points) search->search(x, index, fraction);
  } else if (auto const* labels = dynamic_cast<OxLabelAssociatedRealMap const*>(&object)) {
    for (unsigned int i = 0; i < 4; ++i)
      for (unsigned int j = 0; j < 4; ++j) labels->valueByIndex(i, j);
    for (auto const& entry : labels->labels().mapContainer()) labels->value(entry.first.value(), "steel");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::string const document(reinterpret_cast<char const*>(bytes) + 1, size - 1);
  if (document.find("OxInclude") != std::string::npos) return -1;
  auto const& kinds = OxFuzz::functionDocumentKinds();
  OxFuzz::FunctionDocumentKind const& kind = kinds[bytes[0] % kinds.size()];
  auto const [object, fresh, first, second] = OxFuzz::roundTrip(kind.name, kind.make, kind.root, document);
  if (!object) return 0;
  OxFuzz::failUnlessSame(kind.name, first, second);
  exercise(*object);
  return 0;
}
