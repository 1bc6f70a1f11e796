#ifndef OX_SENSCORE_PROCESSING_OXIMAGECOLORCONVERSION_H
#define OX_SENSCORE_PROCESSING_OXIMAGECOLORCONVERSION_H

#include "xml/oxXmlVectorType.h"

class OxImage;

/// Colour operations on images and single pixels. An RGB pixel's first three
/// bytes are red, green and blue; a fourth byte, where accepted, is ignored.
class OxImageColorConversion {
public:
  /// (R, G, B) to studio-range (Y, U, V), truncated and clamped to 0..255.
  static void rgbToYuv(unsigned char const* rgb, unsigned char* yuv);
  /// (Y, U, V) to (R, G, B), rounded and clamped to 0..255.
  static void yuvToRgb(unsigned char const* yuv, unsigned char* rgb);
  /// Reads the image as an R G / G B mosaic of one byte a pixel (warning when
  /// it has more channels) into `out`, which holds (width/2) x (height/2) x 3
  /// bytes; an odd last row or column is dropped. The second green is unused.
  static bool unpackRGGB(OxImage& image, unsigned char* out);
  /// Converts the image to RGB in place and returns the pixel array of a
  /// bottom-up 24-bit BMP (BGR, rows padded to 4 bytes), released with
  /// delete[] by the caller; null when the image holds no RGB bytes.
  static unsigned char* displayBuffer(OxImage& image);
  /// Mean intensity and red-to-green and blue-to-green ratios of the two most
  /// alike of four spots near the corners. Outputs unchanged, true, for an
  /// image without 3 bytes a pixel; false when no two spots can be compared.
  static bool spotSampleImg(OxImage const& image, float& intensity, float& redRatio, float& blueRatio);
  /// One-byte plane of the brightest channel; false unless the input has 3 or
  /// 4 bytes a pixel.
  static bool RGBToGray(OxImage const& in, OxImage& out);
  /// Hue (a circle of 255 steps, 0 red, 85 green, 170 blue), saturation and
  /// value planes of one byte; false unless the input has 3 or 4 bytes a pixel.
  static bool rgbToHsv(OxImage const& in, OxXmlVectorType<OxImage>& planes);
  /// Normalises brightness and white balance from the spots of
  /// `spotSampleImg`; dark pixels become black. False, image unchanged, when
  /// the sampling fails.
  static bool colorCorrectRGB(OxImage& image);

  bool selfTest() const;
};

#endif
