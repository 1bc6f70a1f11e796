/*
 * Paints the heights of a cell into a picture of three bytes per pixel and hands it to the image
 * writer. makeImage tests each post with waterBlock first and asks heightColor only for posts that
 * are not water. The cell must have been read successfully, since its counts size the picture and
 * its heights fill it.
 */
#include "convert/dted/oxDtedTexture.h"

#include "convert/dted/oxDtedCell.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"

namespace {

// Adding 0.5 before the truncation rounds to the nearest: 239.4 gives 239, 197.8 gives 198. The
// value must lie in 0 to 255.
unsigned char channel(double value) { return static_cast<unsigned char>(value + 0.5); }

OxDtedTexture::Rgb rgb(double red, double green, double blue) {
  return {channel(red), channel(green), channel(blue)};
}

/// Water only where the post and the three others of its block (forwards,
/// backwards at the last line or post) are all of height 0, so that a lone
/// post at sea level on land keeps its colour.
bool waterBlock(OxDtedCell const& cell, unsigned line, unsigned post) {
  // Stepping back at the edge needs two lines and two posts, which a successful read ensures; with
  // one, the unsigned 0 - 1 would wrap.
  unsigned const otherLine = line + 1 < cell.lonUsed() ? line + 1 : line - 1;
  unsigned const otherPost = post + 1 < cell.latUsed() ? post + 1 : post - 1;
  return cell.height(line, post) == 0 && cell.height(line, otherPost) == 0 &&
         cell.height(otherLine, otherPost) == 0 && cell.height(otherLine, post) == 0;
}

}  // namespace

OxDtedTexture::Rgb OxDtedTexture::heightColor(int h) {
  if (h < -100) return rgb(210, 90, 50);
  if (h <= -51) {
    // Neighbouring bands meet: at -100, e is -50 and red is 240 - 30 = 210, the flat colour below.
    double const e = h + 50;
    return rgb(240 + 30 * e / 50, 200 + 110 * e / 50, 190 + 140 * e / 50);
  }
  if (h <= -1) return rgb(140 - 100.0 * h / 50, 230 + 30.0 * h / 50, 40 - 150.0 * h / 50);
  if (h <= 1000) return rgb(140 - 40.0 * h / 1000, 230 - 70.0 * h / 1000, 40 - 20.0 * h / 1000);
  if (h <= 2000) {
    double const d = h - 1000;
    return rgb(100 + 40 * d / 1000, 160 - 40 * d / 1000, 20 + 40 * d / 1000);
  }
  if (h <= 5000) {
    double const d = h - 2000;
    return rgb(140 + 115 * d / 3000, 120 + 135 * d / 3000, 60 + 195 * d / 3000);
  }
  return rgb(255, 255, 255);
}

void OxDtedTexture::makeImage(OxDtedCell const& cell, OxImage& image) {
  unsigned const width = cell.lonUsed();
  unsigned const height = cell.latUsed();
  image = OxImage(3, 0, width, height);
  unsigned char* bytes = image.multibytePointer();
  for (unsigned l = 0; l < width; ++l)
    for (unsigned p = 0; p < height; ++p) {
      Rgb const colour = waterBlock(cell, l, p) ? Rgb{0, 0, 255} : heightColor(cell.height(l, p));
      // Posts run from the south but rows from the north: with 4 lines and 3 posts, post (1, 0)
      // starts at byte 3 * (2 * 4 + 1) = 27.
      unsigned char* pixel = bytes + 3 * (std::size_t(height - 1 - p) * width + l);
      pixel[0] = colour.red;
      pixel[1] = colour.green;
      pixel[2] = colour.blue;
    }
}

bool OxDtedTexture::write(OxDtedCell const& cell, std::string const& fileName) {
  OxImage image;
  makeImage(cell, image);
  return OxImageReaderWriter::write(image, fileName);
}
