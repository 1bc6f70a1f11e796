#ifndef OX_FUZZ_OXSIMULATIONLOADERINPUT_H
#define OX_FUZZ_OXSIMULATIONLOADERINPUT_H

// Layout of the simulation loader target's input: one selector byte, whose
// bit 0 names the file "input.oxz" (read through the gzip stream, which
// passes plain bytes on unchanged) instead of "input.xml"; then the file.

namespace OxFuzzSimulationLoader {

inline char const* fileNameFor(unsigned char selector) { return (selector & 1) ? "input.oxz" : "input.xml"; }

}  // namespace OxFuzzSimulationLoader

#endif
