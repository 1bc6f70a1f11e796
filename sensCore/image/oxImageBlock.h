#ifndef OX_SENSCORE_IMAGE_OXIMAGEBLOCK_H
#define OX_SENSCORE_IMAGE_OXIMAGEBLOCK_H

#include <iosfwd>

#include "sensCore/image/oxPixel.h"
#include "xml/oxXmlCompoundType.h"

/// A block of whole pixels between two corner pixels, both included. Nothing
/// orders the corners: callers keep the top-left one at or above and left of
/// the bottom-right one. Sizes are unsigned 32-bit, so a block whose corners
/// are reversed has a wrapped width (a block (5, 0)-(4, 0) has width 0).
class OxImageBlock : public OxXmlCompoundType {
public:
  OxImageBlock() = default;
  OxImageBlock(OxPixel const& topLeft, OxPixel const& bottomRight);
  OxImageBlock(OxImageBlock const& other);
  OxImageBlock& operator=(OxImageBlock const& other);
  ~OxImageBlock() override;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxPixel const& topLeft() const;
  virtual void setTopLeft(OxPixel const& pixel);
  virtual OxPixel const& bottomRight() const;
  virtual void setBottomRight(OxPixel const& pixel);
  virtual void set(OxPixel topLeft, OxPixel bottomRight);
  /// bottom-right x - top-left x + 1.
  virtual unsigned int width() const;
  /// bottom-right y - top-left y + 1.
  virtual unsigned int height() const;
  /// Moves each corner coordinate out to the other block's where that lies beyond.
  virtual void expandSelfToInclude(OxImageBlock const& other);
  virtual unsigned int area() const;
  virtual bool contains(OxPixel const& pixel) const;
  /// Both corners in the pixel's binary form (16 bytes). False, the block
  /// unchanged, on a short read.
  virtual bool readBin(std::istream& in);
  /// Answers the stream's state.
  virtual bool writeBin(std::ostream& out) const;

  bool operator==(OxImageBlock const& other) const;
  bool operator!=(OxImageBlock const& other) const { return !(*this == other); }

  static OxImageBlock nullObject() { return OxImageBlock(); }
  static OxImageBlock testObject() { return OxImageBlock(OxPixel(1, 2), OxPixel(3, 4)); }
  static OxXmlObject* creator() { return new OxImageBlock(); }

private:
  OxPixel m_topLeft;
  OxPixel m_bottomRight;
};

#endif
