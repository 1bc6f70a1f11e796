#ifndef OX_SENSCORE_FILES_OXBASE64_H
#define OX_SENSCORE_FILES_OXBASE64_H

#include <string>

/// The Base64 text of encoded images: RFC 4648's alphabet with "=" padding,
/// no line breaks. Decoding is lenient: it skips nothing, reads every
/// character outside the alphabet (blanks included) as six one-bits, and
/// stops at an "=" in the third or fourth place of a group of four.
class Base64 {
public:
  static void encode(std::string const& bytes, std::string& text);
  static std::string encode(std::string const& bytes);
  static void decode(std::string const& text, std::string& bytes);
  static std::string decode(std::string const& text);
};

#endif
