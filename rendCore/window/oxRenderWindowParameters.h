#ifndef OX_RENDCORE_WINDOW_OXRENDERWINDOWPARAMETERS_H
#define OX_RENDCORE_WINDOW_OXRENDERWINDOWPARAMETERS_H

#include "sensCore/image/oxPixel.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// The stored description of a render window: size in pixels, position of
/// its upper-left corner on the screen, colour channels, background colour
/// bytes and whether pixel buffers are used.
class OxRenderWindowParameters : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<unsigned char> > ColorBytes;

  /// 128 x 128 at (10, 10), three channels, no background colour, no pixel
  /// buffers.
  OxRenderWindowParameters();
  OxRenderWindowParameters(OxRenderWindowParameters const& other);
  ~OxRenderWindowParameters() override;
  OxRenderWindowParameters& operator=(OxRenderWindowParameters const& other);

  OxXmlObject* clone() const override;
  /// Round trip of the test object through
  /// "./selfTest/OxRenderWindowParameters.xml", then an assigned and a copied
  /// object.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual unsigned int width() const;
  virtual void setWidth(unsigned int width);
  virtual unsigned int height() const;
  virtual void setHeight(unsigned int height);
  virtual OxPixel const& upperLeftCorner() const;
  virtual void setUpperLeftCorner(OxPixel const& corner);
  virtual unsigned int numChannels() const;
  virtual void setNumChannels(unsigned int channels);
  virtual ColorBytes const& backgroundColor() const;
  virtual void setBackgroundColor(ColorBytes const& color);

  bool operator==(OxRenderWindowParameters const& other) const;
  bool operator!=(OxRenderWindowParameters const& other) const { return !(*this == other); }

  static OxRenderWindowParameters nullObject() { return OxRenderWindowParameters(); }
  /// 128 x 128, three channels, background bytes 0, 0, 0.
  static OxRenderWindowParameters testObject();

private:
  OxXmlBasicType<unsigned int> m_width;
  OxXmlBasicType<unsigned int> m_height;
  OxPixel m_upperLeftCorner;
  OxXmlBasicType<unsigned int> m_numChannels;
  ColorBytes m_backgroundColor;
  OxXmlBasicType<bool> m_usePBuffering;
};

#endif
