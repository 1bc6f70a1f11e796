#ifndef OX_SENSCORE_TEXT_OXTEXTDESCRIPTOR_H
#define OX_SENSCORE_TEXT_OXTEXTDESCRIPTOR_H

#include <string>

#include "sensCore/image/oxPixel.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// What a line of text in an image is: the text, a font identifier, a point
/// size, a rendering mode (kept, not used for drawing) and the pixel on whose
/// row the baseline lies, one row above it.
class OxTextDescriptor : public OxXmlCompoundType {
public:
  OxTextDescriptor();
  OxTextDescriptor(std::string const& text, OxPixel const& position);
  OxTextDescriptor(OxTextDescriptor const& other);
  OxTextDescriptor& operator=(OxTextDescriptor const& other);
  ~OxTextDescriptor() override;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual unsigned int const& renderingMode() const;
  virtual void setRenderingMode(unsigned int mode);
  virtual unsigned int const& font() const;
  virtual void setFont(unsigned int font);
  virtual std::string const& text() const;
  virtual void setText(std::string const& text);
  virtual OxPixel const& textPosition() const;
  virtual void setTextPosition(OxPixel const& position);
  virtual unsigned int const& pointSize() const;
  virtual void setPointSize(unsigned int pointSize);

  bool operator==(OxTextDescriptor const& other) const;
  bool operator!=(OxTextDescriptor const& other) const { return !(*this == other); }

  static OxTextDescriptor nullObject() { return OxTextDescriptor(); }
  /// "test" at (0, 50), 8 points.
  static OxTextDescriptor testObject();
  static OxXmlObject* creator() { return new OxTextDescriptor(); }

private:
  OxXmlBasicType<unsigned int> m_renderingMode;
  OxXmlBasicType<unsigned int> m_fontId;
  OxXmlBasicType<std::string> m_text;
  OxPixel m_position;
  OxXmlBasicType<unsigned int> m_pointSize;
};

#endif
