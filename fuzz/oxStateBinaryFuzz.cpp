// Binary forms of the system state and of its position and velocity records.
//
// Input layout: see oxStateBinaryInput.h. Whatever a reader accepts must
// write and read back; from the second write on the bytes must stay the same
// (bytes, not values, are compared, so that NaNs read from the input do not
// count as a difference). The first pass may still change the orientation:
// the foundation's normalising of a quaternion whose squares underflow does
// not reach unit length in one step.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>

#include "fuzz/oxStateBinaryInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

namespace {

/// Hands out a string through the get area only: every seek fails.
class UnseekableBuffer : public std::streambuf {
public:
  explicit UnseekableBuffer(std::string const& text) : m_text(text) {
    char* begin = m_text.empty() ? nullptr : &m_text[0];
    setg(begin, begin, begin + m_text.size());
  }

private:
  std::string m_text;
};

template <class State>
void check(OxFuzz::StateBinaryInput const& input) {
  State state;
  bool read;
  if (input.unseekable) {
    UnseekableBuffer buffer(input.bytes);
    std::istream in(&buffer);
    read = state.readBin(in);
  } else {
    std::istringstream in(input.bytes);
    read = state.readBin(in);
  }
  if (!read) {
    if (!(state == State())) OxFuzz::fail("a refused binary input changed the state");
    return;
  }
  std::string previous;
  for (int pass = 0; pass < 3; ++pass) {
    std::ostringstream out;
    if (!state.writeBin(out)) OxFuzz::fail("a state read from binary does not write");
    if (pass == 2 && out.str() != previous)
      OxFuzz::fail("a binary state does not write the bytes it read back");
    previous = out.str();
    std::istringstream again(previous);
    State back;
    if (!back.readBin(again)) OxFuzz::fail("a written binary state does not read back");
    state = back;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  OxFuzz::StateBinaryInput const input = OxFuzz::StateBinaryInput::parse(bytes, size);
  switch (input.reader) {
    case OxFuzz::StateBinaryInput::PositionState:
      check<OxPositionState>(input);
      break;
    case OxFuzz::StateBinaryInput::VelocityState:
      check<OxVelocityState>(input);
      break;
    default:
      check<OxManipulatorSystemState>(input);
      break;
  }
  return 0;
}
