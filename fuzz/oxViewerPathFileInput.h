#ifndef OX_FUZZ_OXVIEWERPATHFILEINPUT_H
#define OX_FUZZ_OXVIEWERPATHFILEINPUT_H

// Layout of the viewer path file target's input: one selector byte, then the
// file. Bit 0 names the file "input.xml.gz" (read through the gzip stream,
// which passes plain bytes on unchanged) instead of "input.xml"; bit 1 is the
// animation target (0 states, 1 guide frames) that a foreign root is read by.

namespace OxFuzzViewerPathFile {

inline char const* fileNameFor(unsigned char selector) {
  return (selector & 1) ? "input.xml.gz" : "input.xml";
}
inline int targetFor(unsigned char selector) { return (selector >> 1) & 1; }
inline unsigned char selectorFor(bool gzip, int target) {
  return static_cast<unsigned char>((gzip ? 1 : 0) | (target << 1));
}

}  // namespace OxFuzzViewerPathFile

#endif
