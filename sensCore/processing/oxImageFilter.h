#ifndef OX_SENSCORE_PROCESSING_OXIMAGEFILTER_H
#define OX_SENSCORE_PROCESSING_OXIMAGEFILTER_H

#include "xml/oxXmlVectorType.h"

class OxColor;
class OxImage;
class OxImageBlock;

/// Filters on images. Unless said otherwise an operation works on images of
/// 3 bytes a pixel (R, G, B) and leaves any other image unchanged, answering
/// true (or 0 for the counting ones). Intensity is R + G + B. The gradient,
/// Sobel and point filters work only in the interior, mx = max(8, width/40)
/// columns and my = max(8, height/40) rows away from the border. Raw output
/// buffers hold width x height pixels of the stated layout; only the pixels
/// stated are written.
class OxImageFilter {
public:
  static unsigned int const maxNumTaps = 15;

  /// `out` becomes the input framed by `frameWidth` zero pixels on every side.
  /// False, `out` untouched, when the framed size does not fit 32 bits.
  static bool addFrame(OxImage const& in, OxImage& out, unsigned int frameWidth);
  /// Removes such a frame; false, `out` untouched, when twice the frame width
  /// exceeds the width or the height.
  static bool deFrame(OxImage const& in, OxImage& out, unsigned int frameWidth);

  /// Horizontal pass of the separable low-pass filter: byte `channel` of the
  /// image layout `source` into the one-byte plane `destination`. False, with
  /// a message, for more than maxNumTaps taps.
  static bool lpfX(OxImage const& image, unsigned char const* source, unsigned char* destination,
                   unsigned int spacing, unsigned int nTaps, unsigned int channel);
  /// Vertical pass: the plane `source` into byte `channel` of `destination`.
  static bool lpfY(OxImage const& image, unsigned char const* source, unsigned char* destination,
                   unsigned int spacing, unsigned int nTaps, unsigned int channel);
  /// Both passes on one channel of the image, through a plane kept per thread
  /// between calls (safe from several threads on distinct images).
  static bool lowPassFilter(OxImage& image, unsigned int spacing, unsigned int nTapsX, unsigned int nTapsY,
                            unsigned int channel);
  /// Low-passes only where the smoothed image shows no edge.
  static bool edgePreservingLPF(OxImage& image, unsigned int spacing, unsigned int nTapsX,
                                unsigned int nTapsY, unsigned int channel);

  /// Contrast-normalised intensity gradients into width x height floats;
  /// answer the interior pixels above 0.1 in magnitude.
  static unsigned int gradX(OxImage const& image, float* out);
  static unsigned int gradY(OxImage const& image, float* out);
  /// Green-byte gradients over +-offset columns (rows for gradY); answer the
  /// interior pixels above 0.04. 0, nothing written, when the offset reaches
  /// past the border margin.
  static unsigned int gradX(OxImage const& image, float* out, int offset);
  static unsigned int gradY(OxImage const& image, float* out, int offset);
  /// Edge strength (3 equal bytes a pixel) from both gradients; answers the
  /// number of edge pixels.
  static unsigned int sobelFilter(OxImage const& image, unsigned char* out);
  static unsigned int sobelFilter(OxImage const& image, unsigned char* out, unsigned int offset);
  static unsigned int edgeFilter(OxImage const& image, unsigned char* out);

  /// Marks bright (polarity true) or dark spots in place: each processed
  /// pixel becomes (0, v, 0).
  static bool pointFilter(OxImage& image, bool polarity);
  /// The diagonal form; answers the number of detected pixels.
  static unsigned int diagonalPointFilter(OxImage& image, bool polarity);

  /// Per-channel maximum over a windowWidth x windowHeight window, into `out`
  /// (3 bytes a pixel) away from the border.
  static bool dilate(OxImage const& image, unsigned int windowWidth, unsigned int windowHeight,
                     unsigned char* out);
  /// Smooths and halves into `out`: width/2 pixels a row, (height-1)/2 rows,
  /// 3 bytes a pixel. False, nothing written, below 3 columns or rows.
  static bool reduce2(OxImage const& image, unsigned char* out);

  /// Fills the blocks (clipped to the image) with the colour; any bytes per
  /// pixel, at most four of them coloured. False with a message for an
  /// empty image.
  static bool fillBlocks(OxImage& image, OxXmlVectorType<OxImageBlock> const& blocks, OxColor const& color);

  /// Canny edges of a one-byte image into a one-byte image of its size
  /// (aperture 3). False unless the input has one byte a pixel.
  static bool cannyEdge(OxImage const& in, OxImage& out, double threshold1, double threshold2);

  /// Edge, block-fill and Canny steps on the sample images of the data folder,
  /// shown in windows.
  bool selfTest() const;
};

#endif
