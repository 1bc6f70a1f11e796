#ifndef OX_CONVERTSYSTEM_CONVERSION_OXVARNPARTS_H
#define OX_CONVERTSYSTEM_CONVERSION_OXVARNPARTS_H

#include <cstdint>
#include <string>

/// One part of a modular robot, as the part designer hands it over. Its
/// texts are fixed fields that need not be zero-terminated: read them with
/// varnFieldText, which stops at the field's end.
struct OxVARN_TolvanePartInfo {
  static constexpr std::size_t theTextSize = 120;

  /// "ExtrudedCircle", "Sphere", "ExtrudedRectangle"; any other text is an
  /// extruded regular polygon.
  char kind[theTextSize];
  /// Extrusion length: the shape's height.
  double length;
  /// Radius of the circle, sphere or polygon.
  double radius;
  /// Sides of an extruded polygon.
  std::uint32_t sides;
  /// Box extents: the first is used as z, the second as x.
  double firstExtent;
  double secondExtent;
  /// The link's label.
  char label[theTextSize];
};

/// A joint between two parts (part indices); the conversion does not read it.
struct OxVARN_Socket {
  std::uint32_t firstPart;
  std::uint32_t secondPart;
};

/// The text of a fixed field: up to its first zero byte or its end.
inline std::string varnFieldText(char const (&field)[OxVARN_TolvanePartInfo::theTextSize]) {
  std::size_t length = 0;
  while (length < OxVARN_TolvanePartInfo::theTextSize && field[length] != '\0') ++length;
  return std::string(field, length);
}

#endif
