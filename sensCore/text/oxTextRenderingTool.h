#ifndef OX_SENSCORE_TEXT_OXTEXTRENDERINGTOOL_H
#define OX_SENSCORE_TEXT_OXTEXTRENDERINGTOOL_H

#include <string>
#include <vector>

#include "xml/oxXmlCompoundType.h"

class OxImage;
class OxTextDescriptor;
struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_GlyphSlotRec_;

/// Draws a descriptor's line of text into byte 0 of an image's pixels with
/// TrueType fonts found in "$linux_base//fonts//" or else in the fallback
/// folder. Sizes are in points at 96 dpi. Coverage becomes five grey levels,
/// written as 100, 200 or 255; uncovered pixels keep their value. Text bytes
/// are Latin-1 code points. The XML form is an empty element; the working
/// buffers are never copied, compared or written, and a tool serves one call
/// at a time.
class OxTextRenderingTool : public OxXmlCompoundType {
public:
  enum OxFontType { Times = 0, Arial = 1, ArialNarrow = 2, Courier = 3, Gothic = 4, Tahoma = 5 };

  /// The most characters taken from a text.
  static unsigned int const m_OxMAXSTRLEN = 128;
  /// Sizes above this are refused: the glyph raster grows with their square.
  static unsigned int const m_maxPointSize = 1000;
  static char const* const m_SystemFontPath;
  static char const* const m_DefaultFontPath;
  static char const* const m_TheFontNameTable[6];

  OxTextRenderingTool();
  OxTextRenderingTool(OxTextRenderingTool const& other);
  OxTextRenderingTool& operator=(OxTextRenderingTool const& other);
  ~OxTextRenderingTool() override;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// Draws the text; 0 in every case, failures show as messages only.
  virtual int addText(OxTextDescriptor const& descriptor, OxImage& image);
  virtual void Clear_Display();
  /// FreeType's error code; the index is taken as 16 bits.
  virtual int LoadTrueTypeChar(unsigned int glyphIndex, bool hint);
  /// Selects the face's Unicode map and takes the glyph indexes of at most
  /// m_OxMAXSTRLEN characters; false, with a message, without such a map.
  virtual bool setUnicodeArray(std::string const& text);

  /// Opens the face of the font identifier (above 5: times.ttf).
  bool loadFontMap(unsigned int fontId);
  /// Sizes the display raster to the image; 0.
  int initDisplay(bool gray, OxImage const& image);
  void Init_Small(int horizontalPpem, int verticalPpem);
  void Clear_Small();
  /// False, with a message, when the size is refused.
  bool initializeSmallBitmap(unsigned int pointSize);
  /// Draws the glyph with its origin at raster column x, row y (rows from the
  /// bottom), clipped to the raster; FreeType's error code.
  int Render_Single_Glyph(bool gray, FT_GlyphSlotRec_* glyph, int x, int y);
  /// Raster level d sets byte 0 of its image pixel to min(255, 100 d).
  void insertPixmap(OxImage& image);
  void Convert_To_Display_Palette();

  bool operator==(OxTextRenderingTool const& other) const { return OxXmlCompoundType::operator==(other); }
  bool operator!=(OxTextRenderingTool const& other) const { return !(*this == other); }

  static OxTextRenderingTool nullObject() { return OxTextRenderingTool(); }
  static OxTextRenderingTool testObject() { return OxTextRenderingTool(); }
  static OxXmlObject* creator() { return new OxTextRenderingTool(); }

private:
  /// Rows from the bottom (flow 1): row r starts at byte r * cols.
  struct RasterMap {
    int rows = 0;
    int cols = 0;
    int width = 0;
    int flow = 1;
    std::vector<unsigned char> bitmap;
  };

  void releaseEngine();

  std::vector<unsigned int> m_glyphIndexes;
  FT_LibraryRec_* m_engine = nullptr;
  FT_FaceRec_* m_face = nullptr;
  long m_xMin = 0, m_yMin = 0, m_xMax = 0, m_yMax = 0, m_advance = 0;
  int m_numCharMaps = 0;
  int m_xPpem = 0, m_yPpem = 0;
  bool m_gray = false;
  unsigned char m_displayPalette[5] = {0, 1, 2, 3, 4};
  RasterMap m_display;
  RasterMap m_small;
};

#endif
