/*
 * Draws a line of text into an image with FreeType. addText runs the steps in a fixed order, each
 * relying on members the previous one set: open the engine and face, map the text to glyph
 * indexes, size the rasters, render the glyphs, copy the result. In grey mode a glyph is rendered
 * alone into a small raster and merged as levels 0 to 4 into a raster of the image's size. Both
 * rasters start at the bottom row, and insertPixmap turns the rows round. Engine and face live for
 * one addText call, so calls on the same tool must not overlap.
 */
#include "sensCore/text/oxTextRenderingTool.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BITMAP_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "render/oxSimpleWindow.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/oxSensCoreTokens.h"
#include "sensCore/text/oxTextDescriptor.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// Maps the OR of two grey levels back into 0..4.
unsigned char const bounded_palette[8] = {0, 1, 2, 3, 4, 4, 4, 4};

/// Coverage 0..255 as the five grey levels 0..4.
struct GreyLevels {
  // Adding 127 rounds to the nearest level: coverage 31 gives 251 / 255 = 0, 32 gives 255 / 255 =
  // 1, and level 4 starts at 224 (1023 / 255).
  GreyLevels() {
    for (int c = 0; c < 256; ++c) level[c] = static_cast<unsigned char>((4 * c + 127) / 255);
  }
  unsigned char level[256];
};
GreyLevels const greyLevels;

/// Floor of a 26.6 value in whole pixels.
long floorPixels(long v) { return v >= 0 ? v / 64 : -((-v + 63) / 64); }

}  // namespace

// Ends in slashes because loadFontMap appends the file name directly; the default folder below
// does not, and gets its slash there.
char const* const OxTextRenderingTool::m_SystemFontPath = "//fonts//";
char const* const OxTextRenderingTool::m_DefaultFontPath = "//default//fonts//ttf";
// The font identifier of a descriptor is the index into this table, so reordering the names
// changes the font of descriptors already stored.
char const* const OxTextRenderingTool::m_TheFontNameTable[6] = {"times.ttf", "arial.ttf",  "arialnb.ttf",
                                                                "cour.ttf",  "gothic.ttf", "tahoma.ttf"};

OxTextRenderingTool::OxTextRenderingTool() = default;

// Copies the base part alone. Sharing m_engine would make two destructors release the same
// library; a copy needs none, as addText opens its own.
OxTextRenderingTool::OxTextRenderingTool(OxTextRenderingTool const& other) : OxXmlCompoundType(other) {}

OxTextRenderingTool& OxTextRenderingTool::operator=(OxTextRenderingTool const& other) {
  if (this != &other) OxXmlCompoundType::operator=(other);
  return *this;
}

OxTextRenderingTool::~OxTextRenderingTool() { releaseEngine(); }

OxXmlObject* OxTextRenderingTool::clone() const { return new OxTextRenderingTool(*this); }

OxXmlObject* OxTextRenderingTool::newObject() const { return new OxTextRenderingTool(); }

bool OxTextRenderingTool::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxTextRenderingTool const*>(other);
}

void OxTextRenderingTool::registerComponents() {}

// Only the round trip and the copies decide the result. The six lines of text are drawn in
// different fonts and sizes to be looked at in the window.
bool OxTextRenderingTool::selfTest() const {
  OxTextRenderingTool const sample;
  bool result =
      OxXml::roundTripSelfTest(sample, "OxTextRenderingTool.xml", OxSensorCore::OxTextRenderingToolToken);
  OxTextRenderingTool assigned;
  assigned = sample;
  OxTextRenderingTool const copied(sample);
  result = result && assigned == sample && copied == sample;

  OxImage image(1, 0, 500, 500);
  OxTextDescriptor descriptor = OxTextDescriptor::testObject();
  descriptor.setText("The quick brown fox jumps over the lazy dog 0123456789");
  struct Line {
    unsigned int pointSize, font, x, y;
  } const lines[] = {{14, 1, 50, 100}, {14, 4, 50, 150}, {12, 0, 50, 250},
                     {16, 3, 50, 300}, {14, 5, 50, 350}, {16, 2, 50, 400}};
  OxTextRenderingTool tool;
  for (Line const& line : lines) {
    descriptor.setPointSize(line.pointSize);
    descriptor.setFont(line.font);
    descriptor.setTextPosition(OxPixel(line.x, line.y));
    tool.addText(descriptor, image);
  }
  OxSimpleWindow::displayImage(image, 10.0, "", 0, 0);
  return result;
}

// FT_Done_FreeType also destroys the faces opened from the library, so m_face is just cleared; a
// separate release afterwards would touch freed memory. Clearing both makes a second call
// harmless, as when the destructor follows addText.
void OxTextRenderingTool::releaseEngine() {
  if (m_engine != nullptr) FT_Done_FreeType(m_engine);
  m_engine = nullptr;
  m_face = nullptr;
}

// Returns 0 on every path, so failures show only in the messages. Glyphs collect in the display
// raster, and the image stays untouched until insertPixmap.
int OxTextRenderingTool::addText(OxTextDescriptor const& descriptor, OxImage& image) {
  if (FT_Init_FreeType(&m_engine) != 0) {
    m_engine = nullptr;
    Ox::Print::instance().write(4, "OxTextRenderingTool::addText -- FreeType could not be started\n");
    return 0;
  }
  // A face without a Unicode map, or a refused size, draws nothing: the
  // glyph indexes or the raster sizes would mean nothing.
  if (loadFontMap(descriptor.font())) {
    m_numCharMaps = m_face->num_charmaps;
    if (setUnicodeArray(descriptor.text())) {
      // Must be set before initializeSmallBitmap, which allocates the small raster in grey mode
      // only.
      m_gray = true;
      initDisplay(m_gray, image);
      if (initializeSmallBitmap(descriptor.pointSize())) {
        // The baseline counts rows from the bottom. With height 500 and y 100 it is 400, which
        // insertPixmap puts at image row 500 - 1 - 400 = 99, just above row 100.
        long pen = descriptor.textPosition().x();
        long const baseline = static_cast<long>(image.imageHeight()) - descriptor.textPosition().y();
        // One load per glyph both reports a failure and draws: loading is
        // deterministic, and drawing shows only once the raster is copied,
        // so the messages and the image are those of a checking pass
        // followed by a drawing pass, at half the loads.
        for (unsigned int index : m_glyphIndexes) {
          // A glyph that fails to load is left out without moving the pen, so the next one takes
          // its place.
          if (LoadTrueTypeChar(index, false) != 0) {
            Ox::Print::instance().write(4, "LoadTrueTypeChar failed");
            continue;
          }
          // The clamps keep the casts to int in range for extreme positions or a long run of
          // advances.
          Render_Single_Glyph(m_gray, m_face->glyph, static_cast<int>(std::clamp(pen, -(1L << 30), 1L << 30)),
                              static_cast<int>(std::clamp(baseline, -(1L << 30), 1L << 30)));
          // The advance is in 1/64 pixel and its fraction is dropped: 600 moves the pen by 9, not
          // 9.375. Glyphs thus start on whole pixels.
          pen += m_advance / 64;
        }
        insertPixmap(image);
      }
    }
  }
  releaseEngine();
  return 0;
}

void OxTextRenderingTool::Clear_Display() { std::fill(m_display.bitmap.begin(), m_display.bitmap.end(), 0); }

// Fills the face's single glyph slot, which the next load overwrites, so a glyph has to be
// rendered before another is loaded. Returns the FreeType error, 0 for success.
int OxTextRenderingTool::LoadTrueTypeChar(unsigned int glyphIndex, bool hint) {
  if (m_face == nullptr) return FT_Err_Invalid_Face_Handle;
  FT_Int32 const flags = hint ? FT_LOAD_DEFAULT : FT_LOAD_NO_HINTING;
  FT_Error const error = FT_Load_Glyph(m_face, glyphIndex & 0xFFFFu, flags);
  if (error != 0) return error;
  FT_GlyphSlot const glyph = m_face->glyph;
  FT_BBox box = {0, 0, 0, 0};
  if (glyph->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Get_CBox(&glyph->outline, &box);
  m_xMin = box.xMin;
  m_yMin = box.yMin;
  m_xMax = box.xMax;
  m_yMax = box.yMax;
  m_advance = glyph->advance.x;
  return 0;
}

// Takes the first Unicode map of the face, then looks up each byte as a character code from 0 to
// 255. Text beyond m_OxMAXSTRLEN is cut off. A character absent from the font gets index 0, the
// font's missing-glyph shape.
bool OxTextRenderingTool::setUnicodeArray(std::string const& text) {
  m_glyphIndexes.clear();
  FT_CharMap unicode = nullptr;
  for (int i = 0; m_face != nullptr && i < m_face->num_charmaps && unicode == nullptr; ++i) {
    FT_CharMap const map = m_face->charmaps[i];
    if ((map->platform_id == 3 && map->encoding_id == 1) || (map->platform_id == 0 && map->encoding_id == 0))
      unicode = map;
  }
  if (unicode == nullptr || FT_Set_Charmap(m_face, unicode) != 0) {
    Ox::Print::instance().write(4, "Sorry, but this font doesn't contain any Unicode mapping table\n");
    return false;
  }
  std::size_t const n = std::min<std::size_t>(text.size(), m_OxMAXSTRLEN);
  m_glyphIndexes.resize(n);
  // The cast to unsigned char stops bytes from 0x80 upwards turning into negative codes: 0xE9 has
  // to look up 233.
  for (std::size_t i = 0; i < n; ++i)
    m_glyphIndexes[i] = FT_Get_Char_Index(m_face, static_cast<unsigned char>(text[i])) & 0xFFFFu;
  return true;
}

// Tries the folder under linux_base first, then the default one. An identifier past the table
// falls back to the first name instead of failing.
bool OxTextRenderingTool::loadFontMap(unsigned int fontId) {
  char const* const name = m_TheFontNameTable[fontId > Tahoma ? 0u : fontId];
  m_face = nullptr;
  if (m_engine == nullptr) return false;
  // Without linux_base only the fallback folder is searched.
  if (char const* const base = std::getenv("linux_base")) {
    std::string const path = std::string(base) + m_SystemFontPath + name;
    if (FT_New_Face(m_engine, path.c_str(), 0, &m_face) == 0) return true;
    m_face = nullptr;
  }
  std::string const fallback = std::string(m_DefaultFontPath) + "/" + name;
  if (FT_New_Face(m_engine, fallback.c_str(), 0, &m_face) == 0) return true;
  m_face = nullptr;
  Ox::Print::instance().write(4, "OxTextBenderingTool::loadFontMap-->Could not open face\n");
  return false;
}

int OxTextRenderingTool::initDisplay(bool gray, OxImage const& image) {
  m_display.rows = static_cast<int>(std::min(image.imageHeight(), 1u << 30));
  m_display.width = static_cast<int>(std::min(image.imageWidth(), 1u << 30));
  m_display.flow = 1;
  // Rows are padded to 4 bytes in grey and to whole bytes at one bit a pixel: a width of 10 gives
  // 12 or 2.
  m_display.cols = gray ? (m_display.width + 3) & ~3 : (m_display.width + 7) / 8;
  m_display.bitmap.assign(static_cast<std::size_t>(m_display.rows) * m_display.cols, 0);
  Clear_Display();
  return 0;
}

// Leaves 32 pixels beyond the nominal glyph size for shapes that exceed it. The row length is the
// width rounded up to a multiple of 4: 19 gives width 51 and 52 bytes.
void OxTextRenderingTool::Init_Small(int horizontalPpem, int verticalPpem) {
  m_small.width = horizontalPpem + 32;
  m_small.cols = (horizontalPpem + 35) & ~3;
  m_small.rows = verticalPpem + 32;
  m_small.flow = 1;
  m_small.bitmap.assign(static_cast<std::size_t>(m_small.rows) * m_small.cols, 0);
}

void OxTextRenderingTool::Clear_Small() { std::fill(m_small.bitmap.begin(), m_small.bitmap.end(), 0); }

// At 96 dpi, 12 points become 12 * 96 / 72 = 16 pixels. The small raster is sized from what
// FreeType reports, so this has to follow the opening of the face and precede rendering.
bool OxTextRenderingTool::initializeSmallBitmap(unsigned int pointSize) {
  bool result = true;
  // 96 dpi keeps the pixel sizes of the points that callers chose.
  if (pointSize > m_maxPointSize || m_face == nullptr ||
      FT_Set_Char_Size(m_face, 0, static_cast<FT_F26Dot6>(pointSize) * 64, 96, 96) != 0) {
    Ox::Print::instance().write(4, "initializeSmallBitmap::ERROR could not get instance");
    if (pointSize > m_maxPointSize || m_face == nullptr) return false;
    result = false;
  }
  m_xPpem = m_face->size != nullptr ? m_face->size->metrics.x_ppem : 0;
  m_yPpem = m_face->size != nullptr ? m_face->size->metrics.y_ppem : 0;
  if (m_gray) {
    Init_Small(m_xPpem, m_yPpem);
    Clear_Small();
  }
  return result;
}

int OxTextRenderingTool::Render_Single_Glyph(bool gray, FT_GlyphSlotRec_* glyph, int x, int y) {
  if (glyph == nullptr || m_engine == nullptr) return FT_Err_Invalid_Argument;
  if (glyph->format != FT_GLYPH_FORMAT_OUTLINE) return FT_Err_Invalid_Glyph_Format;
  FT_Outline& outline = glyph->outline;
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  if (!gray) {
    if (m_display.bitmap.empty()) return 0;
    FT_Bitmap target;
    FT_Bitmap_Init(&target);
    target.rows = static_cast<unsigned int>(m_display.rows);
    target.width = static_cast<unsigned int>(m_display.width);
    target.pitch = -m_display.cols;  // rows from the bottom
    target.buffer = m_display.bitmap.data();
    target.pixel_mode = FT_PIXEL_MODE_MONO;
    target.num_grays = 2;
    FT_Pos const dx = static_cast<FT_Pos>(x) * 64, dy = static_cast<FT_Pos>(y) * 64;
    // The outline is moved to the pen for drawing and moved back afterwards, so the slot is left
    // as it was loaded.
    FT_Outline_Translate(&outline, dx, dy);
    FT_Error const error = FT_Outline_Get_Bitmap(m_engine, &outline, &target);
    FT_Outline_Translate(&outline, -dx, -dy);
    return error;
  }
  if (m_small.bitmap.empty()) return 0;
  // Masking with -64 rounds down to whole pixels for negative values too: -70 becomes -128, two
  // pixels left of the pen.
  long const xMin = box.xMin & -64, yMin = box.yMin & -64, xMax = box.xMax, yMax = box.yMax;
  Clear_Small();
  FT_Bitmap small;
  FT_Bitmap_Init(&small);
  small.rows = static_cast<unsigned int>(m_small.rows);
  small.width = static_cast<unsigned int>(m_small.width);
  small.pitch = -m_small.cols;  // rows from the bottom
  small.buffer = m_small.bitmap.data();
  small.pixel_mode = FT_PIXEL_MODE_GRAY;
  small.num_grays = 256;
  // Puts the lower left of the glyph's box at the raster's origin, since parts at negative
  // coordinates would be clipped. The shift is in whole pixels, which leaves the anti-aliasing
  // unchanged.
  FT_Outline_Translate(&outline, -xMin, -yMin);
  FT_Error const error = FT_Outline_Get_Bitmap(m_engine, &outline, &small);
  FT_Outline_Translate(&outline, xMin, yMin);
  if (error != 0) return error;

  long left = x + xMin / 64, bottom = y + yMin / 64;
  long right = x + floorPixels(xMax + 63), top = y + floorPixels(yMax + 63);
  if (left >= m_display.width || bottom >= m_display.rows || right < 0 || top < 0) return 0;
  // Limits the box to what the small raster holds. This must precede the clipping below: measured
  // from a left already moved to 0, the limit would let the copy read past the row.
  right = std::min(right, left + m_small.width - 1);
  top = std::min(top, bottom + m_small.rows - 1);
  long skipRows = 0, skipColumns = 0;
  if (bottom < 0) {
    skipRows = -bottom;
    bottom = 0;
  }
  top = std::min(top, static_cast<long>(m_display.rows) - 1);
  // What is cut off on the left is skipped in the source as well: with left at -3, display column
  // 0 takes small column 3.
  if (left < 0) {
    skipColumns = -left;
    left = 0;
  }
  right = std::min(right, static_cast<long>(m_display.width) - 1);
  // The box can still be empty here, when the size limit ended it before column or row 0.
  if (bottom > top || left > right) return 0;
  for (long r = bottom; r <= top; ++r) {
    unsigned char* d = m_display.bitmap.data() + r * m_display.cols;
    unsigned char const* s = m_small.bitmap.data() + (skipRows + r - bottom) * m_small.cols + skipColumns;
    // Neighbouring glyphs may overlap, so levels are merged, not overwritten. The OR can exceed
    // the scale, as 3 | 4 = 7, and the palette brings it back to 4.
    for (long c = left; c <= right; ++c) d[c] = bounded_palette[(d[c] | greyLevels.level[s[c - left]]) & 7];
  }
  return 0;
}

// Writes the first byte of each covered pixel and leaves its other bytes alone. Levels 1 and 2
// become 100 and 200; 3 and 4 are capped at 255.
void OxTextRenderingTool::insertPixmap(OxImage& image) {
  unsigned int const rows = std::min<unsigned int>(m_display.rows, image.imageHeight());
  unsigned int const width = std::min<unsigned int>(m_display.width, image.imageWidth());
  std::size_t const step = image.multibytesPerValue(), imageWidth = image.imageWidth();
  if (step == 0) return;
  // The image is un-shared only when a pixel is set.
  unsigned char* bytes = nullptr;
  for (unsigned int r = 0; r < rows; ++r) {
    unsigned char const* row = m_display.bitmap.data() + static_cast<std::size_t>(r) * m_display.cols;
    std::size_t const y = rows - 1 - r;
    // Text covers little of the raster: blank runs are skipped a word at a
    // time, and the pixels of the others are merged without a branch each,
    // glyph edges being too irregular to predict.
    for (unsigned int i = 0; i < width; i += 8) {
      unsigned int const n = std::min(8u, width - i);
      std::uint64_t word = 0;
      // Copies just the n bytes left in the row: at width 500 the last group starts at 496 and has
      // 4. The rest of the word stays 0 and cannot fake content.
      std::memcpy(&word, row + i, n);
      if (word == 0) continue;
      if (bytes == nullptr) bytes = image.multibytePointer();
      unsigned char* o = bytes + (y * imageWidth + i) * step;
      for (unsigned int j = 0; j < n; ++j, o += step) {
        unsigned int const level = row[i + j];
        // All ones for level 0, which keeps the image byte, and 0 otherwise, which replaces it.
        unsigned int const keep = 0u - static_cast<unsigned int>(level == 0);
        *o = static_cast<unsigned char>((*o & keep) | std::min(255u, 100 * level));
      }
    }
  }
}

// Works in place, and values from 5 upwards stay. Afterwards the raster no longer holds the levels
// that insertPixmap and the merging of glyphs expect.
void OxTextRenderingTool::Convert_To_Display_Palette() {
  for (unsigned char& d : m_display.bitmap)
    if (d < 5) d = m_displayPalette[d];
}
