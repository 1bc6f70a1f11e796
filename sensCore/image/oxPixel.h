#ifndef OX_SENSCORE_IMAGE_OXPIXEL_H
#define OX_SENSCORE_IMAGE_OXPIXEL_H

#include <iosfwd>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// One pixel of an image: unsigned column x and row y, row 0 at the top. Its
/// XML form is one element with the attributes "x" and "y" ("pixel" when
/// written on its own).
class OxPixel : public OxXmlCompoundType {
public:
  OxPixel() = default;
  OxPixel(unsigned int x, unsigned int y) : m_x(x), m_y(y) {}
  OxPixel(OxPixel const& other);
  OxPixel& operator=(OxPixel const& other);
  ~OxPixel() override;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual unsigned int x() const;
  virtual void setX(unsigned int x);
  virtual unsigned int y() const;
  virtual void setY(unsigned int y);
  virtual void set(unsigned int x, unsigned int y);
  /// x for index 0, y for any other index.
  virtual unsigned int& operator[](unsigned int i);
  /// Reads the 8-byte form (x then y, host-order unsigned 32-bit). On a
  /// short read it answers false and leaves the pixel unchanged.
  virtual bool readBin(std::istream& in);
  /// Writes the 8-byte form; answers the stream's state.
  virtual bool writeBin(std::ostream& out) const;
  /// Euclidean distance, the differences taken as reals.
  virtual double distanceTo(OxPixel const& other) const;

  bool operator==(OxPixel const& other) const;
  bool operator!=(OxPixel const& other) const { return !(*this == other); }

  static OxPixel nullObject() { return OxPixel(); }
  static OxPixel testObject() { return OxPixel(1, 2); }
  static OxXmlObject* creator() { return new OxPixel(); }

private:
  OxXmlBasicType<unsigned int> m_x;
  OxXmlBasicType<unsigned int> m_y;
};

#endif
