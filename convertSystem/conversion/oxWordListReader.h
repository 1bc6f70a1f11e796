#ifndef OX_CONVERTSYSTEM_CONVERSION_OXWORDLISTREADER_H
#define OX_CONVERTSYSTEM_CONVERSION_OXWORDLISTREADER_H

#include <istream>
#include <string>

/// Words of the conversion tools' lists: runs of non-whitespace characters.
/// Where a list expects a name, a word beginning with "#" is a comment and
/// is skipped (one word only, so a comment is written as one word).
class OxWordListReader {
public:
  /// The next word; false at the end of the stream.
  static bool word(std::istream& stream, std::string& word);
  /// The next word that is not a comment; false at the end of the stream.
  static bool name(std::istream& stream, std::string& name);
  /// The next word as a real (the whole word must be a number); false at
  /// the end of the stream or on a word that is not a number.
  static bool real(std::istream& stream, double& value);
  /// As `real`, also false on "nan" or "inf": coordinates and scales are
  /// finite.
  static bool finiteReal(std::istream& stream, double& value);
  /// A whole-word real; false when `text` is not one.
  static bool toReal(std::string const& text, double& value);
  /// A whole-word decimal unsigned 32-bit value; false when `text` is not one.
  static bool toUnsigned(std::string const& text, unsigned int& value);
};

#endif
