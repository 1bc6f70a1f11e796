#ifndef OX_SENSCORE_PROCESSING_OXIMAGEMANIP_H
#define OX_SENSCORE_PROCESSING_OXIMAGEMANIP_H

#include <vector>

class OxImage;
class OxImageBlock;
class OxImageRectangle;
class OxPixel;
class OxReArray;

/// Joins, statistics, thresholds, histograms and the Radon transform of
/// images. Bytes count as 0..255. Statistics of an empty block or rectangle
/// (after clipping to the image), of an image without pixels or without
/// bytes a pixel are 0. The block statistics and `nonmatchingPixelCount`
/// read a current bottom-up copy in place, without refreshing the image.
class OxImageManip {
public:
  /// Every byte becomes 255 when it is at least (above) or at most (!above)
  /// the level, else 0.
  static bool threshold(OxImage& image, double level, bool above);
  static double sum(OxImage const& image);
  /// Mean of the pixel's channel bytes.
  static double pixelMean(OxImage const& image, OxPixel const& pixel);
  static double norm(OxImage const& image);
  /// `lower` below `upper`: the widest width, the most bytes and bits a pixel;
  /// what an input lacks stays 0.
  static OxImage joinBottom(OxImage const& upper, OxImage const& lower);
  /// `right` beside `left`, likewise.
  static OxImage joinRight(OxImage const& left, OxImage const& right);
  static double blockNorm(OxImage const& image, OxImageBlock const& block);
  static double blockMean(OxImage const& image, OxImageBlock const& block);
  /// A one-byte mask: 255 where the first channel meeting its threshold is
  /// found (codes 0 <, 1 <=, 2 ==, 3 >=, 4 >, 5 !=; others match nothing).
  /// False, `out` untouched, unless there is one threshold a channel.
  static bool threshold(OxImage const& image, std::vector<unsigned char> const& thresholds, unsigned int code,
                        OxImage& out);
  /// Mean of the pixels' channel means weighted by their area inside the
  /// rectangle.
  static double rectangleMean(OxImage const& image, OxImageRectangle const& rectangle);
  /// Projections of the non-zero pixels of a one-byte image (y up, about the
  /// centre pixel) onto 2k + 3 bins by one column per angle, k the ceiling of
  /// the half diagonal; linear between neighbouring bins.
  static bool radon(OxImage const& image, std::vector<double> const& angles, OxReArray& out);
  /// Pixels whose first min(bytes, reference size) bytes differ from the
  /// reference.
  static unsigned int nonmatchingPixelCount(OxImage const& image, std::vector<unsigned int> const& reference);
  /// 256 counts of the bytes of a one-byte image without bits.
  static bool histogram(OxImage const& image, std::vector<unsigned int>& counts);

  bool selfTest() const;
};

#endif
