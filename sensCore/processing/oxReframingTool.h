#ifndef OX_SENSCORE_PROCESSING_OXREFRAMINGTOOL_H
#define OX_SENSCORE_PROCESSING_OXREFRAMINGTOOL_H

#include <vector>

class OxColor;
class OxImage;
class OxImageBlock;
class OxImagePoint;
class OxImageRegion;
class OxPixel;

/// Crops images to their content and resamples a source rectangle into an
/// output of any size, keeping its aspect ratio, centred, the margins filled
/// with a colour. The composite operations call the others virtually, so a
/// derived tool that finds bounds or samples differently changes them too.
/// An image whose bottom-up copy is current is searched in that copy; bounds
/// come back in image rows. Bounds given as two pixels include both.
class OxReframingTool {
public:
  OxReframingTool() = default;
  OxReframingTool(OxReframingTool const&) = default;
  OxReframingTool& operator=(OxReframingTool const&) = default;
  virtual ~OxReframingTool();

  /// Crops `in` to what differs from the background (one byte a channel;
  /// empty: all 0) and resamples that into `out`. `mask`, when given, marks
  /// with a 0 first byte the source pixels replaced by the colour.
  virtual bool reframe(OxImage const& in, OxImage& out, std::vector<unsigned char> const& background,
                       OxImage const* mask, OxColor const& color) const;
  /// As reframe; the block receives the content box even on failure.
  virtual bool reframeAndGetBounds(OxImage const& in, OxImage& out, OxImageBlock& bounds,
                                   std::vector<unsigned char> const& background, OxImage const* mask,
                                   OxColor const& color) const;
  virtual bool reframeAndGetBounds(OxImage const& in, OxImage& out, OxPixel& topLeft, OxPixel& bottomRight,
                                   std::vector<unsigned char> const& background, OxImage const* mask,
                                   OxColor const& color) const;
  /// Resamples the pixels from topLeft to bottomRight, both included.
  virtual bool resample(OxImage const& in, OxImage& out, OxPixel const& topLeft, OxPixel const& bottomRight,
                        OxImage const* mask, OxColor const& color) const;
  /// The box of all content; without content left 0, right 1, top 1,
  /// bottom 0. False only for an image without rows or columns.
  virtual bool getBounds(OxImage const& in, OxPixel& topLeft, OxPixel& bottomRight,
                         std::vector<unsigned char> const& background) const;
  /// The squared box of non-zero content grown from the middle of the window
  /// given in the two pixels, which receive it.
  virtual bool getBounds(OxImage const& in, OxPixel& topLeft, OxPixel& bottomRight) const;
  /// Nearest-sample resampling of the real rectangle into `out` (re-created
  /// with the input's bytes a pixel when they differ), centred with the
  /// rectangle's aspect ratio; samples are clamped to the input. False, `out`
  /// filled with the colour, when the output has no rows, the rectangle no
  /// height or the input no pixels; false with a message for other than 1, 3
  /// or 4 bytes a pixel.
  virtual bool resample(OxImage const& in, OxImage& out, OxImagePoint const& topLeft,
                        OxImagePoint const& bottomRight, OxImage const* mask, OxColor const& color) const;
  /// Copies the pixels under the region's bounding rectangle (its corners
  /// rounded outwards); false, `out` untouched, unless the input holds them.
  virtual bool extractSubimage(OxImage const& in, OxImage& out, OxImageRegion const& region) const;
  virtual bool masking(OxImage const& in, OxImage const* mask) const;
  virtual bool edgeing(OxImage const& in) const;
  virtual bool selfTest() const;

  bool operator==(OxReframingTool const&) const { return true; }
};

#endif
