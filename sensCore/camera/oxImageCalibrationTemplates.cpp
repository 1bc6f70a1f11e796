// The template matching of the calibration toolbox.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/camera/oxImageCalibration.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/processing/oxImageFilter.h"

namespace {

// Finds a printed target in a camera image by sliding a scaled and rotated template over it, or by
// measuring texture window by window. The support image selects the method through one type code
// and also carries the template drawing. A geometric search runs in passes: each pass sets a scan
// area, tries scales and angles, scores the positions through scanMultiplyROI and
// multiplySubImage, and may hand its best row to the next pass. The work buffer is shared down
// this chain, and its first byte must hold the mode before a scan starts. Positions refer to the
// searched image, which is half the scene size for wide cameras.
char const* const NoTemplateMessage = "No template available to match target type. \n";

// Numbers the overlay files of every search of the run; atomic so that
// searches on several threads never share a number.
std::atomic<int> imgCounter{-1};

// A rectangle in pixels of the searched image, with (x, y) as its top-left corner. It says where
// the template is drawn in the support image, not where it is looked for.
struct Region {
  unsigned int x, y, w, h;
};

// Width 2048 is halved too but has no geometric template, so only textureMatch gets to search such
// a scene.
bool isHalvedWidth(unsigned int width) { return width == 2048 || width == 3064 || width == 3072; }

/// The image searched for `scene`: halved for the wide cameras, else a copy.
OxImage searchedImage(OxImage const& scene) {
  if (!isHalvedWidth(scene.imageWidth())) return scene;
  // The integer division drops an odd last row, so a support image must be sized to the
  // rounded-down height.
  OxImage halved(scene.multibytesPerValue(), 0, scene.imageWidth() / 2, scene.imageHeight() / 2);
  OxImageFilter::reduce2(scene, halved.multibytePointer());
  return halved;
}

/// The type code in the green byte of support pixel (10, 10), the pixel
/// stepped by the scene's bytes per value; false, with a message, when the
/// support image is too small to hold it.
bool supportType(OxImage const& support, unsigned int bytesPerValue, int& type) {
  // For a support 1532 wide and 3 bytes per value this is (1532 * 10 + 10) * 3 + 1 = 45991. The
  // step comes from the scene, but the bound below is the support's own byte count, so the read
  // stays inside the support even when the two formats differ.
  std::size_t const at = (std::size_t(support.imageWidth()) * 10 + 10) * bytesPerValue + 1;
  std::size_t const size =
      std::size_t(support.imageWidth()) * support.imageHeight() * support.multibytesPerValue();
  if (at >= size) {
    Ox::Print::instance().write(4, "The support image (%u x %u) holds no type code at pixel (10, 10)\n",
                                support.imageWidth(), support.imageHeight());
    return false;
  }
  type = support.multibytePointer()[at];
  return true;
}

// The corners run top-left, top-right, bottom-right, bottom-left. pairsOf relies on this order: it
// takes corners 0 and 3 as the left edge.
OxDetectedComponent::Outline box(int x0, int y0, int x1, int y1) {
  return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

/// P, P + L (c, s), P + L (c, s) + 55 (-s, c), P + 55 (-s, c), truncated.
OxDetectedComponent::Outline slanted(double px, double py, double length, double c, double s) {
  auto vertex = [](double x, double y) {
    return OxDetectedComponentVertex{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
  };
  return {{vertex(px, py), vertex(px + length * c, py + length * s),
           vertex(px + length * c - 55 * s, py + length * s + 55 * c), vertex(px - 55 * s, py + 55 * c)}};
}

/// A pair of type-10 components: the angle of the line joining them and
/// the row of its first end.
struct Pair {
  bool valid = false;
  double angle = 0.0;
  int row = 0;
};

// Component i of the first half belongs with component i of the second half. A type-20 search into
// an empty list leaves this layout: seven hits of the left template, then seven of the right one.
// At most 7 pairs are made, one for each type-10 pass, and the last component of an odd count is
// ignored.
std::vector<Pair> pairsOf(OxDetectedComponents const& components) {
  std::size_t const n = components.size() / 2;
  std::vector<Pair> pairs(std::min<std::size_t>(n, 7));
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    OxDetectedComponent const& a = components[i];
    OxDetectedComponent const& b = components[i + n];
    // A skipped pair keeps its slot as invalid, so the index of a pair still equals the number of
    // its pass. Type-20 passes without a hit carry a negative confidence and are dropped here.
    if (!(a.confidence > 0 && b.confidence > 0) || a.outlines.empty() || b.outlines.empty()) continue;
    OxDetectedComponent::Outline const& A = a.outlines.front();
    OxDetectedComponent::Outline const& B = b.outlines.front();
    // The sign is turned because rows grow downwards, so a line rising to the right has a positive
    // angle. With left edges centred on row 320 at column 100 and row 300 at column 1100, this
    // gives 0.71 * atan2(20, 1000), about 0.0142 radians.
    double angle =
        0.71 * std::atan2(-double((B[0].y + B[3].y) / 2 - (A[0].y + A[3].y) / 2), double(B[0].x - A[0].x));
    // The limit is 3.75 degrees. A steeper line loses only its angle: the pair stays valid and is
    // searched level.
    if (std::fabs(angle) > 0.06544959508517174) angle = 0.0;
    // Moves the row to where the sloped line lies 194 columns further left or right. In the
    // example above, with A[0].y = 300, the result is 300 - 2.75, truncated to 297.
    pairs[i] = {true, angle, static_cast<int>(A[0].y - 194 * std::sin(angle))};
  }
  return pairs;
}

}  // namespace

float OxImageCalibration::projectTemplateAndCompare(OxImage&, int&, int&, OxImage&, unsigned char*, float,
                                                    float, float, float, std::string const&, bool) {
  return -1.0f;
}

// Checks the inputs, turns the support's red bytes into a grey template, then runs the passes.
// Each pass goes through four steps: choose the scan area, clip it, try the scales and angles, and
// append a component. The components are appended even if a later pass finds nothing, and the
// return value speaks for the last pass alone.
float OxImageCalibration::projectTemplateAndCompare(OxImage& texture, OxImage& scene,
                                                    OxDetectedComponents& components, OxImage& support,
                                                    unsigned char* work, float r1, float r2, float r3,
                                                    std::string const& directory, bool writeFiles) {
  // The counter starts at -1, so the first call gets number 0. A call that fails below still uses
  // up its number.
  int const imageNumber = imgCounter.fetch_add(1) + 1;
  unsigned int const W = scene.imageWidth(), H = scene.imageHeight(), b = scene.multibytesPerValue();
  int type = 0;
  if (!supportType(support, b, type)) return -1.0f;
  if (type == 30)
    return textureMatch(texture, scene, components, support, work, r1, r2, r3, directory, writeFiles);

  // The pairs are read before any component is appended, because pairsOf splits the list by its
  // current size.
  std::vector<Pair> const pairs = type == 10 ? pairsOf(components) : std::vector<Pair>();
  bool const templateWidth = W == 1532 || W == 3064 || W == 3072;
  if (!templateWidth || (type != 10 && type != 20 && type != 0)) {
    Ox::Print::instance().write(
        4, W == 384 && type == 0 ? "Template support image is outdated. \n" : NoTemplateMessage);
    return -1.0f;
  }
  // Template positions are in the searched size, after halving, which is why the support must have
  // that size.
  Region region = type == 10 ? Region{80, 326, 1340, 60} : Region{274, 432, 188, 56};
  int centreX = 274, centreY = 510, halfX = 8, halfY = 500;

  OxImage searched = searchedImage(scene);
  unsigned int const width = searched.imageWidth(), height = searched.imageHeight();
  // A scene 3064 wide needs a support 1532 wide, and one 3072 wide needs 1536.
  if (support.imageWidth() != width || support.imageHeight() != height) {
    Ox::Print::instance().write(4, "Prescaled fgndImg size does not match bgndImg size. \n");
    return -1.0f;
  }
  if (work == nullptr) {
    Ox::Print::instance().write(4, "The template search needs a work buffer\n");
    return -1.0f;
  }
  // Only the red bytes hold the drawing; the green byte of one pixel holds the type code. Copying
  // red into all three channels keeps that code out of the template.
  OxImage templ(3, 0, width, height);
  {
    unsigned char const* from = static_cast<OxImage const&>(support).multibytePointer();
    unsigned char* to = templ.multibytePointer();
    unsigned int const step = support.multibytesPerValue();
    for (std::size_t k = 0; k < std::size_t(width) * height; ++k)
      to[3 * k] = to[3 * k + 1] = to[3 * k + 2] = from[step * k];
  }
  // Laid out like the grey template, whatever the scene's pixels: the
  // region operations fill them with its 3-byte pixels.
  OxImage scaled(3, 0, width, height), rotated(3, 0, width, height);
  int const mx = std::max(8u, width / 40), my = std::max(8u, height / 40);
  // Type 20 makes seven passes down the left template column and seven down the right one. Type 10
  // makes one pass for each possible pair.
  int const passes = type == 20 ? 14 : 7;
  float const stopScale = 1.0f;
  // Carries the best row from one pass to the next; -1 means the pass had no hit.
  int previousBestY = -1;
  float best = -1.0f;

  for (int pass = 0; pass < passes; ++pass) {
    // Scales 0.98, 1.00 and 1.02 are combined with angles of -1, 0 and 1 degree unless the pass
    // narrows them. Angles are in degrees here and are divided by 57.296 for rotateROI.
    float scaleFrom = 0.98f, scaleTo = 1.02f, scaleStep = 0.02f;
    float angleFrom = -1.0f, angleTo = 1.0f, angleStep = 1.0f;
    bool const validPair = type == 10 && pass < int(pairs.size()) && pairs[pass].valid;
    int left = 0, right = 0, top = 0, bottom = 0;
    bool boxSet = false;
    if (type == 10) {
      if (validPair) {
        centreX = 87, halfX = 10, centreY = pairs[pass].row, halfY = 2;
        // Both ranges are shorter than their step, so a known pair is tried once, at full size and
        // at its own angle.
        scaleFrom = 1.0f, scaleTo = 1.01f;
        angleFrom = float(57.296 * pairs[pass].angle), angleTo = angleFrom + 0.2f, angleStep = 0.25f;
      } else {
        // A start above the end keeps the scale loop from running, so a pass without a valid pair
        // scores -1. If that is the last pass, the whole call returns -1.
        scaleFrom = 1.02f, scaleTo = 1.01f;
      }
    } else if (pass == 0) {
      centreX = 274, centreY = 92, halfX = 12, halfY = 87;
    } else if (pass < 7) {
      // The next target is expected 119 rows below the previous hit. A hit at row 100 gives rows
      // 163 to 275; after a pass without a hit, the -1 gives rows 62 to 174.
      centreX = 274, halfX = 12, centreY = static_cast<int>(previousBestY + 119), halfY = 56;
    } else {
      // The right-hand template takes over. Pass 7 starts again at the top, over the same rows as
      // pass 0, since the previous row belongs to the foot of the left column.
      region = {1082, 436, 182, 56};
      left = 1070, right = 1094;
      if (pass == 7) {
        top = 5, bottom = 179;
      } else {
        top = previousBestY + 119 - 56, bottom = previousBestY + 119 + 56;
      }
      boxSet = true;
    }
    if (!boxSet)
      left = centreX - halfX, right = centreX + halfX, top = centreY - halfY, bottom = centreY + halfY;
    int x0 = std::max(mx, left), y0 = std::max(my, top);
    int const rightLimit = std::min(right, int(W) - mx - int(region.w));
    int const bottomLimit = std::min(bottom, int(H) - my - int(region.h));
    // Counts scan steps of 2 pixels, hence the halving here and the factor 2 in the scan call. For
    // a type-10 pair, columns 77 to 97 and five rows give sx = 10 and sy = 2, so 20 positions.
    int sx = std::max(0, (rightLimit - x0) / 2), sy = std::max(0, (bottomLimit - y0) / 2);
    if (sx < 1 || sy < 1) {
      Ox::Print::instance().write(4, "\n Srch params extend out of bounds in Template1 Pass1 \n");
      sx = sy = 2;
      // With no room for a single step, the pass falls back to 2 x 2 positions next to the image
      // centre.
      x0 = int(width / 2) - 2, y0 = int(height / 2) - 2;
    }

    float passBest = -1.0f, bestAngle = -1.0f;
    int bestX = -1, bestY = -1;
    bool stop = false;
    for (float s = scaleFrom; s <= scaleTo && !stop; s += scaleStep) {
      scaleROI(templ, scaled.multibytePointer(), s, region.x, region.y, region.w, region.h);
      // Rounds the scaled size to the nearest pixel: 188 x 56 at 0.98 becomes 184 x 55.
      unsigned int const nw = static_cast<unsigned int>(region.w * s + 0.5f);
      unsigned int const nh = static_cast<unsigned int>(region.h * s + 0.5f);
      for (float d = angleFrom; d <= angleTo; d += angleStep) {
        unsigned int ox = 0, oy = 0, ow = 0, oh = 0;
        if (!rotateROI(scaled, rotated.multibytePointer(), d / 57.296f, region.x, region.y, nw, nh, ox, oy,
                       ow, oh))
          continue;
        int angleSx = sx, angleSy = sy;
        // The rotated box can be larger than the region the scan area was clipped for, so the
        // steps are cut again for each angle. Working on copies leaves sx and sy intact for the
        // other angles.
        if (x0 + 2 * angleSx + int(ow) >= int(width)) angleSx = (int(width) - (int(ow) + x0) - 1) / 2;
        if (y0 + 2 * angleSy + int(oh) >= int(height)) angleSy = (int(height) - (int(oh) + y0) - 1) / 2;
        if (angleSx < 1 || angleSy < 1) break;
        // multiplySubImage reads its mode from this byte. Scans from here start at column 8 or
        // further right, so the product pictures do not overwrite it.
        work[0] = static_cast<unsigned char>(type);
        int bx = -1, by = -1;
        float const score = scanMultiplyROI(searched, x0, y0, ox, oy, ow, oh, 2 * angleSx, 2 * angleSy, 2, 2,
                                            bx, by, rotated.multibytePointer(), work, directory, writeFiles);
        // The position decides whether there is a hit, because scanMultiplyROI returns a weak
        // score together with position -1.
        if (bx > 0 && score > passBest) {
          // The tint goes onto a copy, since the later scans must see the untouched image.
          OxImage overlay = searched;
          overlayROI(overlay, rotated.multibytePointer(), ox, oy, bx, by, ow, oh, 0, 250, 250, 0.5f);
          if (writeFiles)
            OxImageReaderWriter::write(overlay, directory + "/overlayImg_tmpl1p1_" +
                                                    std::to_string(imageNumber) + "_rgn" +
                                                    std::to_string(pass) + ".jpg");
          bestX = bx, bestY = by, passBest = score, bestAngle = d / 57.296f;
        }
        if (d >= 1.5f && s >= stopScale && passBest >= 0.13f) {
          stop = true;
          break;
        }
      }
      // Once the angles at full size have been tried, a best score of 0.13 is enough and the
      // larger scale is left out. A score reached at 0.98 counts as well, but does not end the
      // search before scale 1.00 has run.
      if (s >= stopScale && passBest >= 0.13f) stop = true;
    }

    OxDetectedComponent found;
    found.type = type;
    // A score of 0.13 gives 0.325, and scores from 0.38 up give 0.95. A pass without a hit gives
    // -2.5, which marks its component as not found.
    found.confidence = std::min(2.5f * passBest, 0.95f);
    found.angle = bestAngle;
    int const x = bestX, y = bestY;
    // Type 20 appends a component on every pass, hit or not, so that hits of the left and right
    // columns keep matching positions in the list.
    if (type == 20) {
      if (pass >= passes / 2) {
        found.outlines = {box(x, y, x + 50, y + 48), box(x + 129, y - 3, x + 187, y + 47)};
      } else {
        found.outlines = {box(x, y, x + 59, y + 48), box(x + 138, y - 3, x + 184, y + 49)};
      }
      components.push_back(found);
    } else if (validPair) {
      // The angle is negated because it counts upwards while rows grow downwards.
      double const c = std::cos(-double(bestAngle)), sn = std::sin(-double(bestAngle));
      int const d1 = static_cast<int>(332 * c), d2 = static_cast<int>(1134 * c);
      // At angle 0 the three outlines cover columns x to x + 256, x + 332 to x + 1054 and x + 1134
      // to x + 1344.
      found.outlines = {slanted(x, y, 256, c, sn), slanted(x + d1, y + static_cast<int>(d1 * sn), 722, c, sn),
                        slanted(x + d2, y + static_cast<int>(d2 * sn), 210, c, sn)};
      components.push_back(found);
    }
    previousBestY = bestY;
    best = passBest;
  }
  return best;
}

float OxImageCalibration::textureMatch(OxImage& texture, OxImage& scene, OxDetectedComponents& components,
                                       OxImage& support, unsigned char*, float, float, float,
                                       std::string const&, bool) {
  int type = 0;
  if (!supportType(support, scene.multibytesPerValue(), type)) return -1.0f;
  if (texture.imageWidth() < scene.imageWidth() || texture.imageHeight() < scene.imageHeight()) {
    Ox::Print::instance().write(
        4, "textureMatch: the texture image (%u x %u) is smaller than the scene (%u x %u)\n",
        texture.imageWidth(), texture.imageHeight(), scene.imageWidth(), scene.imageHeight());
    return -1.0f;
  }
  if (scene.multibytesPerValue() != 3) return 1.0f;
  if (texture.multibytesPerValue() != 3) {
    Ox::Print::instance().write(4, "textureMatch: the texture image has %u bytes per value, not 3\n",
                                texture.multibytesPerValue());
    return -1.0f;
  }
  OxImage const searched = searchedImage(scene), textured = searchedImage(texture);
  long long const width = searched.imageWidth(), height = searched.imageHeight();
  // The texture image may be wider than the scene, so its rows are stepped by its own width.
  long long const textureWidth = textured.imageWidth();
  long long const mx = std::max(8LL, width / 40), my = std::max(8LL, height / 40);
  unsigned char const* sceneBytes = searched.multibytePointer();
  unsigned char const* textureBytes = textured.multibytePointer();
  // Windows overlap by half. The limits are signed, so an image smaller than a window gives an
  // empty loop rather than a wrapped bound.
  for (long long y = my; y < std::min(height - 33, height - my); y += 16)
    for (long long x = mx; x < std::min(width - 33, width - mx); x += 16) {
      unsigned int greens = 0;
      for (long long i = 0; i < 32; ++i)
        for (long long j = 0; j < 32; ++j) greens += sceneBytes[3 * ((y + i) * width + x + j) + 1];
      // 1024 is the pixel count of a window. Mean greens from 36 to 119 pass; darker and brighter
      // windows are skipped.
      unsigned int const mean = greens / 1024;
      if (mean <= 35 || mean > 119) continue;
      std::vector<int> values;
      for (long long i = 0; i < 32; ++i)
        for (long long j = 0; j < 32; ++j) {
          // The scene's dark pixels act as a mask: only under them is the texture image sampled,
          // and only greens from 65 to 191 count.
          if (sceneBytes[3 * ((y + i) * width + x + j) + 1] > 31) continue;
          int const g = textureBytes[3 * ((y + i) * textureWidth + x + j) + 1];
          if (g > 64 && g <= 191) values.push_back(g);
        }
      // A window without a contributing pixel shows no texture.
      if (values.empty()) continue;
      long long sum = 0;
      for (int g : values) sum += g;
      // The mean is truncated to a whole number, which makes the variance slightly larger. Values
      // 100 and 105 give mean 102, squares 4 + 9 and variance 6.5, so the window is kept with
      // confidence 0.065.
      long long const valueMean = sum / static_cast<long long>(values.size());
      double squares = 0.0;
      for (int g : values) squares += double(g - valueMean) * double(g - valueMean);
      double const variance = squares / values.size();
      if (variance <= 2.7) continue;
      OxDetectedComponent found;
      found.type = type;
      found.confidence = float(std::min(variance, 99.9) / 100.0);
      found.angle = 0.0f;
      found.outlines = {box(int(x), int(y), int(x + 32), int(y + 32))};
      components.push_back(found);
    }
  return 1.0f;
}

// Scores each position in two stages, a cheap test on a corner of the template and then the full
// product. The block map made first serves only the picture: it does not influence which positions
// are scored.
float OxImageCalibration::scanMultiplyROI(OxImage& image, unsigned int x0, unsigned int y0, unsigned int tx,
                                          unsigned int ty, unsigned int tw, unsigned int th,
                                          unsigned int scanWidth, unsigned int scanHeight, unsigned int stepX,
                                          unsigned int stepY, int& bestX, int& bestY, unsigned char* templ,
                                          unsigned char* work, std::string const& directory, bool writeMap) {
  OxImage marked = image;
  unsigned int const width = image.imageWidth(), height = image.imageHeight();
  bool const small = width == 384;
  unsigned int const blockWidth = small ? 8 : 12, blockHeight = small ? 10 : 18, threshold = small ? 24 : 18;
  long long const nbx = width / blockWidth, nby = height / blockHeight;
  // Starts at zero because prescanForEdges leaves the counts alone for an image without 3 bytes
  // per value.
  std::vector<unsigned int> counts(std::size_t(std::max(0LL, nbx * nby)), 0);
  prescanForEdges(image, blockWidth, blockHeight, threshold, counts.data());
  // Each block takes the largest count among itself, its right neighbour and the two rows below.
  // Working in place is correct in this order, since the blocks still to be read have not been
  // changed yet. The last three rows and last two columns keep their own counts.
  for (long long by = 0; by + 3 < nby; ++by)
    for (long long bx = 0; bx + 2 < nbx; ++bx) {
      unsigned int& count = counts[by * nbx + bx];
      for (long long r = 0; r < 3; ++r)
        for (long long c = 0; c < 2; ++c) count = std::max(count, counts[(by + r) * nbx + bx + c]);
    }
  // About 8 % of a block: 16 of the 216 pixels in a 12 x 18 block, 6 of the 80 in an 8 x 10 block.
  unsigned int const enough = static_cast<unsigned int>(blockWidth * blockHeight * 0.078125);
  for (long long by = 0; by < nby; ++by)
    for (long long bx = 0; bx < nbx; ++bx) {
      bool const busy = counts[by * nbx + bx] > enough;
      markImage(marked, bx * blockWidth, by * blockHeight, 2, busy ? 200 : 255, busy ? 200 : 0, 0);
    }
  if (writeMap) OxImageReaderWriter::write(marked, directory + "/blockMarkedImg.jpg");

  // This exit leaves bestX and bestY unwritten, so callers must preset them, as
  // projectTemplateAndCompare does with -1.
  if (image.multibytesPerValue() != 3 || templ == nullptr || work == nullptr) return 0.0f;
  if (scanHeight == 0) {
    bestX = bestY = -1;
    return 0.0f;
  }
  if (stepX == 0 || stepY == 0) {
    Ox::Print::instance().write(4, "scanMultiplyROI: a scan step of 0\n");
    bestX = bestY = -1;
    return 0.0f;
  }
  float best = 0.0f;
  long long foundX = -1, foundY = -1;
  for (unsigned long long r = 0; r < scanHeight; r += stepY)
    for (unsigned long long c = 0; c < scanWidth; c += stepX) {
      // The sums are formed in 64 bits, so a start near the unsigned limit does not wrap back into
      // the image.
      unsigned long long const x = x0 + c, y = y0 + r;
      if (x >= width || y >= height) continue;
      // Tests the left fifth of the bottom quarter first. For a 188 x 56 template that is 37 x 14
      // pixels starting at row 42.
      float const quick =
          multiplySubImage(image, x, y + th - th / 4, tx, ty + th - th / 4, tw / 5, th / 4, templ, work);
      // Written as a negated comparison so that a NaN from the quick test also skips the position.
      if (!(quick > 0.032f)) continue;
      float const score = multiplySubImage(image, x, y, tx, ty, tw, th, templ, work);
      if (score > best) best = score, foundX = x, foundY = y;
      unsigned char const mark = static_cast<unsigned char>(score / 256 > 0 ? score / 256 : 0);
      unsigned char* p = work + 3 * (y * width + x);
      p[0] = p[1] = p[2] = mark;
    }
  // The low score is still returned; only the position tells the caller that there is no match.
  if (best < 0.025f) {
    bestX = bestY = -1;
  } else {
    bestX = static_cast<int>(foundX), bestY = static_cast<int>(foundY);
  }
  return best;
}

// Adds rewards where image and template agree and penalties where the image is bright on a dark
// template part, then divides by the summed template brightness.
float OxImageCalibration::multiplySubImage(OxImage& image, unsigned int x, unsigned int y, unsigned int tx,
                                           unsigned int ty, unsigned int w, unsigned int h,
                                           unsigned char* templ, unsigned char* work) {
  if (image.multibytesPerValue() != 3 || templ == nullptr || work == nullptr) return 0.0f;
  unsigned long long const width = image.imageWidth(), height = image.imageHeight();
  unsigned char const* bytes = static_cast<OxImage const&>(image).multibytePointer();
  // Read before the loop, because a region at the image origin overwrites this byte with its first
  // product. The mode must then be set again before the next call.
  int const mode = work[0];
  long double values = 0.0L, templateSum = 0.0L;
  if (mode != 10 && mode != 20) return std::nanf("");
  for (unsigned long long i = 0; i < h; i += 2) {
    if (y + i >= height || ty + i >= height) break;
    for (unsigned long long j = 0; j < w; j += 2) {
      if (x + 1 + j >= width || tx + 1 + j >= width) break;
      double const l = bytes[3 * ((y + i) * width + x + 1 + j)];
      double const m = templ[3 * ((ty + i) * width + tx + 1 + j)];
      double v = 0.0;
      if (mode == 20) {
        // Bright on bright earns the product: 200 on 128 gives 100. Bright on dark costs a quarter
        // of the image value: 200 on 10 gives -50.
        v = (l > 20 && m > 16 ? l * m / 256 : 0.0) + (l > 32 && m < 16 ? -0.25 * l : 0.0);
      } else {
        // Here dark on dark is the main reward: 30 on 10 gives 60 * 80 / 256 = 18.75. Bright on
        // bright earns a flat 50, and bright on dark costs 0.35 of the image value, so 200 on 10
        // gives -70.
        v = (l < 90 && m < 90 ? (90 - l) * (90 - m) / 256 : 0.0) +
            (l > 90 ? (m > 90 ? 50.0 : 0.0) + (m < 90 ? -0.35 * l : 0.0) : 0.0);
      }
      values += v;
      templateSum += m;
      unsigned char const product = static_cast<unsigned char>(std::min(255.0, std::max(0.0, std::trunc(v))));
      // Columns are packed by two while rows keep their spacing, so the product picture is half as
      // wide as the region.
      unsigned char* p = work + 3 * ((y + i) * width + x + j / 2);
      p[0] = p[1] = p[2] = product;
    }
  }
  // A region without samples divides 0 by 0. The resulting NaN fails the comparisons in
  // scanMultiplyROI and so counts as no match.
  return static_cast<float>(values / templateSum);
}

// The caller provides (width / blockWidth) * (height / blockHeight) counts. Pixels beyond the last
// whole block are not counted: at width 1532, blocks of 12 give 127 columns and leave 8 pixels
// over.
bool OxImageCalibration::prescanForEdges(OxImage& image, unsigned int blockWidth, unsigned int blockHeight,
                                         unsigned int threshold, unsigned int* counts) {
  if (image.multibytesPerValue() != 3 || blockWidth == 0 || blockHeight == 0 || counts == nullptr)
    return true;
  unsigned long long const width = image.imageWidth();
  unsigned long long const nbx = width / blockWidth, nby = image.imageHeight() / blockHeight;
  unsigned char const* bytes = static_cast<OxImage const&>(image).multibytePointer();
  for (unsigned long long by = 0; by < nby; ++by)
    for (unsigned long long bx = 0; bx < nbx; ++bx) {
      unsigned int count = 0;
      for (unsigned long long y = by * blockHeight; y < (by + 1) * blockHeight; ++y)
        for (unsigned long long x = bx * blockWidth; x < (bx + 1) * blockWidth; ++x) {
          unsigned char const* p = bytes + 3 * (y * width + x);
          if (p[0] > threshold || p[1] > threshold || p[2] > threshold) ++count;
        }
      counts[by * nbx + bx] = count;
    }
  return true;
}
