// Expression container documents ("expressionContainer"): trees of the node
// kinds, nested operands. Whatever is read must evaluate; an accepted tree
// must write, read back into a fresh container, write the same text again
// and evaluate to the same shape.

#include <cstddef>
#include <cstdint>
#include <string>

#include "control/expressions/oxExpressionContainer.h"
#include "fuzz/support/oxFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string const text(reinterpret_cast<char const*>(data), size);
  OxExpressionContainer container;
  bool const accepted = container.readFromBuffer(text);
  OxVelocityControlData const first = container.value();
  if (!accepted || !container.topElement()) return 0;
  std::string written;
  if (!container.writeToBuffer(written, OxExpressionContainer::classToken()))
    OxFuzz::fail("an accepted tree could not be written");
  OxExpressionContainer back;
  if (!back.readFromBuffer(written)) OxFuzz::fail("a written tree was refused");
  std::string again;
  if (!back.writeToBuffer(again, OxExpressionContainer::classToken()))
    OxFuzz::fail("a read-back tree did not write");
  if (!OxFuzz::sameUpToRounding(written, again)) OxFuzz::fail("a tree wrote differently after reading back");
  OxVelocityControlData const& second = back.value();
  if (second.rows() != first.rows() || second.columns() != first.columns())
    OxFuzz::fail("a read-back tree evaluated to another shape");
  return 0;
}
