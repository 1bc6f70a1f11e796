// State and property documents: data maps (nested to any depth), system
// states (with their dimension corrections), the environment, and the
// acceleration, torque, actuator, external force and deformation states.
//
// Input layout: see oxStateXmlInput.h. A document that reads must write, and
// from the second write on the text must stay the same (the first pass may
// still turn what the input held into the writer's own form).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/oxStateXmlInput.h"
#include "fuzz/support/oxFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  OxFuzz::StateXmlInput const input = OxFuzz::StateXmlInput::parse(bytes, size);
  std::unique_ptr<OxXmlObject> object(input.type->create());
  if (!object->readFromBuffer(input.text)) return 0;
  std::string previous;
  for (int pass = 0; pass < 3; ++pass) {
    std::string text;
    if (!object->writeToBuffer(text, *input.type->root)) OxFuzz::fail("a document that read does not write");
    if (pass == 2 && text != previous) OxFuzz::fail("a written document does not write the same text again");
    previous = text;
    std::unique_ptr<OxXmlObject> back(object->newObject());
    if (!back->readFromBuffer(previous)) OxFuzz::fail("a written document does not read back");
    object = std::move(back);
  }
  return 0;
}
