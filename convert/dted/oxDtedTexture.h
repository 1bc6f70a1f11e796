#ifndef OX_CONVERT_DTED_OXDTEDTEXTURE_H
#define OX_CONVERT_DTED_OXDTEDTEXTURE_H

#include <cstdint>
#include <string>

class OxDtedCell;
class OxImage;

/// The raster texture of a terrain cell: one pixel per post of the window,
/// coloured by height, water (blocks of four posts of height 0) painted blue,
/// north at the top.
class OxDtedTexture {
public:
  /// Red, green and blue of a height in metres.
  struct Rgb {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
  };

  /// The height colour table: browns below sea level through greens and
  /// browns up to white above 5000 m.
  static Rgb heightColor(int height);
  /// lonUsed x latUsed pixels of three bytes: post (L, P) at column L, row
  /// latUsed - 1 - P.
  static void makeImage(OxDtedCell const& cell, OxImage& image);
  /// makeImage, written to `fileName` in the format its extension names;
  /// the image writer's result.
  static bool write(OxDtedCell const& cell, std::string const& fileName);
};

#endif
