/*
 * Turns figures into pixels by walking along them in double coordinates and stamping one colour at
 * each sample. The polar drawLine and drawRect reduce to the end-point drawLine, which refuses a
 * line with an end outside the image; that function, the rings and the polygon write through a
 * Canvas, which drops single points that fall outside. Each drawing call builds its own Canvas, so
 * calls share nothing but the image's bytes. Nothing is blended: a later figure overwrites an
 * earlier one, and alpha is just a fourth byte.
 */
#include "sensCore/processing/oxImageDrawing.h"

#include <cmath>
#include <cstdint>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "render/oxSimpleWindow.h"
#include "sensCore/image/oxImage.h"

namespace {

/// The pixel bytes an image receives and where they go.
class Canvas {
public:
  // Keeps plain pointers to the colour and the image's bytes, so both must outlive the canvas and
  // the image must not be re-created meanwhile. colorBytes may exceed neither the colour's length
  // nor the bytes of a pixel.
  Canvas(OxImage& image, unsigned char const* color, unsigned int colorBytes)
      : m_width(image.imageWidth()),
        m_height(image.imageHeight()),
        m_step(image.multibytesPerValue()),
        m_count(colorBytes),
        m_color(color),
        m_bytes(image.multibytePointer()) {
    // A count of 0 turns every plot() into a no-op, so callers need no check for an image without
    // pixels.
    if (m_bytes == nullptr || image.multibyteArraySize() == 0) m_count = 0;
  }

  unsigned int width() const { return m_width; }
  unsigned int height() const { return m_height; }

  /// Truncates toward zero; points whose truncation leaves the image are skipped.
  void plot(double x, double y) {
    // The test comes before the casts because converting a negative or too large double to
    // std::size_t is undefined. The bound is -1 rather than 0 since -0.5 truncates to column 0.
    // Written as a negation, it also skips NaN.
    if (m_count == 0 || !(x > -1.0 && x < m_width && y > -1.0 && y < m_height)) return;
    unsigned char* p =
        m_bytes + (static_cast<std::size_t>(y) * m_width + static_cast<std::size_t>(x)) * m_step;
    for (unsigned int c = 0; c < m_count; ++c) p[c] = m_color[c];
  }

private:
  // m_step is the distance between pixels and m_count the bytes written in each; where m_count is
  // smaller, the pixel's remaining bytes keep their values.
  unsigned int m_width, m_height, m_step, m_count;
  unsigned char const* m_color;
  unsigned char* m_bytes;
};

// The result exceeds neither bytesPerValue nor the four bytes of the callers' colour arrays, which
// keeps plot() within both.
unsigned int colorBytesFor(unsigned int bytesPerValue) {
  if (bytesPerValue == 0) return 0;
  if (bytesPerValue <= 2) return 1;
  return bytesPerValue == 4 ? 4 : 3;
}

double const pi = 3.14159265358979323846;

/// Whether a loop counting by ones through [-bound, bound] ends: from 2^53 on
/// adding 1 no longer moves the counter, and an infinity is never reached (a
/// NaN bound stops such a loop at once).
bool countable(double bound) { return !(std::fabs(bound) >= 9007199254740992.0); }

/// Refuses a figure whose loops could not be counted out, with a message.
bool tooLarge(char const* figure) {
  // Returns false in every case, so that callers can report and refuse in one return statement.
  Ox::Print::instance().write(4, "OxImageDrawing::%s(): the figure is too large to draw.\n", figure);
  return false;
}

}  // namespace

bool OxImageDrawing::drawLine(OxImage& image, double x1, double y1, double x2, double y2, unsigned char red,
                              unsigned char green, unsigned char blue, unsigned char alpha) {
  // Subtracting in double makes the limit -1 for an empty image, which the range test then
  // refuses; in unsigned arithmetic it would wrap to a huge width.
  double const wm = static_cast<double>(image.imageWidth()) - 1.0;
  double const hm = static_cast<double>(image.imageHeight()) - 1.0;
  if (!(x1 >= 0.0 && x1 <= wm && x2 >= 0.0 && x2 <= wm && y1 >= 0.0 && y1 <= hm && y2 >= 0.0 && y2 <= hm))
    return false;
  double const dx = x2 - x1, dy = y2 - y1;
  double const length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0) return false;
  unsigned char const color[4] = {red, green, blue, alpha};
  Canvas canvas(image, color, colorBytesFor(image.multibytesPerValue()));
  // t is the distance walked from the start. From (0, 0) to (3, 4) the length is 5, and t = 0 to 4
  // hits pixels (0, 0) twice, then (1, 1), (1, 2) and (2, 3).
  for (double t = 0.0; t < length; t += 1.0) canvas.plot(x1 + dx * t / length, y1 + dy * t / length);
  return true;
}

bool OxImageDrawing::drawLine(OxImage& image, double distance, double angle, unsigned char red,
                              unsigned char green, unsigned char blue, unsigned char alpha) {
  Ox::Print& print = Ox::Print::instance();
  if (!(angle > -pi / 2.0 && angle < pi && distance >= 0.0)) {
    print.write(4, "OxImageDrawing::drawLine() angle or distance out of range\n");
    return false;
  }
  double const wm = static_cast<double>(image.imageWidth()) - 1.0;
  double const hm = static_cast<double>(image.imageHeight()) - 1.0;
  double const s = std::sin(angle), c = std::cos(angle);
  // A sine this small occurs only near angle 0, as just below pi it is still above 1e-16. So the
  // line is the column x = distance, and the division by s further down is avoided.
  if (angle == 0.0 || std::fabs(s) < 1e-16) {
    if (distance > wm) {
      print.write(4, "OxImageDrawing::drawLine() distance out of range\n");
      return false;
    }
    return drawLine(image, distance, 0.0, distance, hm, red, green, blue, alpha);
  }
  // Likewise only near +pi/2, where the line is the row y = distance and c is too small to divide
  // by.
  if (angle == pi / 2.0 || std::fabs(c) < 1e-16) {
    if (distance > hm) {
      print.write(4, "OxImageDrawing::drawLine() distance out of range\n");
      return false;
    }
    return drawLine(image, 0.0, distance, wm, distance, red, green, blue, alpha);
  }
  // The line equation solved for x at the first and last row; yLeft and yRight below solve it for
  // y at the first and last column.
  double const xTop = distance / c, xBottom = (distance - hm * s) / c;
  if ((xTop < 0.0 && xBottom < 0.0) || (xTop > wm && xBottom > wm)) return true;
  double const yLeft = distance / s, yRight = (distance - wm * c) / s;
  if ((yLeft < 0.0 && yRight < 0.0) || (yLeft > hm && yRight > hm)) return true;
  // Starts with the crossings of the top and bottom rows and moves an end that lies beyond a side
  // to the crossing with that side. For distance 50 and angle pi/4 in a 256 x 320 image, xTop is
  // 70.7 and xBottom -248.3, so the line runs from (70.7, 0) to (0, 70.7).
  double sx = xTop, sy = 0.0, ex = xBottom, ey = hm;
  if (xTop < 0.0) {
    sx = 0.0;
    sy = yLeft;
  } else if (xTop > wm) {
    sx = wm;
    sy = yRight;
  }
  // Both ends cannot move to the same side, because that case has already returned as a miss.
  if (xBottom < 0.0) {
    ex = 0.0;
    ey = yLeft;
  } else if (xBottom > wm) {
    ex = wm;
    ey = yRight;
  }
  return drawLine(image, sx, sy, ex, ey, red, green, blue, alpha);
}

bool OxImageDrawing::drawRect(OxImage& image, int x1, int y1, int x2, int y2, unsigned int lineWidth,
                              unsigned char red, unsigned char green, unsigned char blue,
                              unsigned char alpha) {
  if (x1 >= x2 || y1 >= y2) return false;
  // Signed and 64 bits wide, so that corner - h can go negative instead of wrapping. Width 5 gives
  // h = 2, and a corner row of 10 then gets rows 8 to 11.
  long long const h = lineWidth / 2;
  // A band that would start before row or column 0 is left out whole, and so
  // is every horizontal line that would start before column 0.
  bool const horizontalFits = x1 >= h;
  for (long long corner : {static_cast<long long>(y1), static_cast<long long>(y2)}) {
    if (!horizontalFits || corner < h) continue;
    // The result of drawLine is ignored: a row below the image is dropped alone, but an x2 + h
    // past the last column drops all horizontal lines.
    for (long long j = corner - h; j < corner + h; ++j)
      drawLine(image, static_cast<double>(x1 - h), static_cast<double>(j), static_cast<double>(x2 + h),
               static_cast<double>(j), red, green, blue, alpha);
  }
  for (long long corner : {static_cast<long long>(x1), static_cast<long long>(x2)}) {
    if (corner < h) continue;
    for (long long i = corner - h; i < corner + h; ++i)
      drawLine(image, static_cast<double>(i), y1, static_cast<double>(i), y2, red, green, blue, alpha);
  }
  return true;
}

bool OxImageDrawing::drawCircle(OxImage& image, double centerX, double centerY, double radius,
                                double ringWidth, unsigned char red, unsigned char green, unsigned char blue,
                                unsigned char alpha) {
  double const half = ringWidth / 2.0;
  // Twice the outer circumference, so neighbouring samples lie at most half a pixel apart and
  // leave no gaps. Radius 50 and width 5 give 659.7, hence 660 angles with radii 47.5 to 52.5.
  double const steps = 4.0 * pi * (radius + half);
  if (!(steps > 0.0)) return true;
  if (!countable(steps) || !countable(radius - half) || !countable(radius + half))
    return tooLarge("drawCircle");
  unsigned char const color[4] = {red, green, blue, alpha};
  Canvas canvas(image, color, colorBytesFor(image.multibytesPerValue()));
  for (double k = 0.0; k < steps; k += 1.0) {
    double const theta = 2.0 * pi * k / steps;
    double const c = std::cos(theta), s = std::sin(theta);
    // A negative rho would land on the opposite side of the centre, so it is skipped when the ring
    // is wider than its diameter.
    for (double rho = radius - half; rho <= radius + half; rho += 1.0)
      if (rho >= 0.0) canvas.plot(centerX + rho * c, centerY + rho * s);
  }
  return true;
}

bool OxImageDrawing::drawEllipse(OxImage& image, double centerX, double centerY, double a, double b,
                                 double angle, double ringWidth, unsigned char red, unsigned char green,
                                 unsigned char blue, unsigned char alpha) {
  double const half = ringWidth / 2.0;
  double const steps = 4.0 * pi * (a + half);
  if (!(steps > 0.0)) return true;
  double const width = image.imageWidth(), height = image.imageHeight();
  // The offset of the ellipse's centre from the image's. For centre (120, 200) in a 256 x 320
  // image, d is about 40.8 and reach about 204.9.
  double const ox = centerX - width / 2.0, oy = centerY - height / 2.0;
  double const d = std::sqrt(ox * ox + oy * oy);
  std::uint32_t const w = image.imageWidth(), hgt = image.imageHeight();
  double const reach = std::sqrt(static_cast<double>(static_cast<std::uint32_t>(w * w + hgt * hgt))) / 2.0;
  if (d < b - reach || d > a + reach) return true;
  // The rings' radii lie within max(|a|, |b|) of 0, their widths within |half|.
  if (!countable(steps) || !countable(std::fabs(a) + std::fabs(b) + std::fabs(half)))
    return tooLarge("drawEllipse");
  unsigned char const color[4] = {red, green, blue, alpha};
  Canvas canvas(image, color, colorBytesFor(image.multibytesPerValue()));
  double const c = std::cos(angle), s = std::sin(angle);
  for (double k = 0.0; k < steps; k += 1.0) {
    double const theta = 2.0 * pi * k / steps;
    double const px = a * std::cos(theta), py = b * std::sin(theta);
    // Rotates the point from the x axis towards the y axis, which is clockwise on screen as y runs
    // down.
    double const x = px * c - py * s, y = px * s + py * c;
    double const r = std::sqrt(x * x + y * y);
    double const p = OxMath::nonZeroPos(r);
    // The width is measured along the ray from the centre, not across the curve, so the ring looks
    // thinner where the two directions differ.
    for (double rho = r - half; rho <= r + half; rho += 1.0)
      if (rho >= 0.0) canvas.plot(centerX + rho * x / p, centerY + rho * y / p);
  }
  return true;
}

bool OxImageDrawing::drawPolygon(OxImage& image, OxXmlVectorType<OxPlanarVector> const& vertices,
                                 double lineWidth, bool /*filled*/, std::vector<unsigned char> const& color) {
  std::size_t const count = vertices.size();
  if (count == 0 || color.empty()) return true;
  // Unlike the other figures, the caller's colour has any length, so both sizes limit the copy.
  unsigned int const n =
      static_cast<unsigned int>(std::min<std::size_t>(image.multibytesPerValue(), color.size()));
  // Every edge is checked before any is drawn, so that a refused outline
  // leaves the image as it was.
  if (!countable(2.0 * lineWidth)) return tooLarge("drawPolygon");
  for (std::size_t i = 0; i < count; ++i) {
    // Vertex 0 is joined to the last one, which closes the outline. A single vertex gives an edge
    // of length 0 and draws nothing.
    OxPlanarVector const& previous = vertices[i == 0 ? count - 1 : i - 1];
    double const ex = vertices[i][0] - previous[0], ey = vertices[i][1] - previous[1];
    if (!countable(2.0 * std::sqrt(ex * ex + ey * ey))) return tooLarge("drawPolygon");
  }
  Canvas canvas(image, color.data(), n);
  double const half = lineWidth / 2.0;
  for (std::size_t i = 0; i < count; ++i) {
    OxPlanarVector const& previous = vertices[i == 0 ? count - 1 : i - 1];
    OxPlanarVector const& current = vertices[i];
    double const px = previous[0], py = previous[1];
    double const ex = current[0] - px, ey = current[1] - py;
    double const length = std::sqrt(ex * ex + ey * ey);
    double nx = 0.0, ny = 0.0;
    if (length > 0.0) {
      // The unit normal, the edge's direction turned by a quarter; it stays 0 for coinciding
      // vertices, whose loop below has no steps.
      nx = -ey / length;
      ny = ex / length;
    }
    double const offsetX = half * nx, offsetY = half * ny;
    double const steps = 2.0 * length;
    for (double k = 0.0; k < steps; k += 1.0) {
      double const x = px + (k / steps) * ex, y = py + (k / steps) * ey;
      // Samples across the edge half a pixel apart, with `across` going from -1 up to, not
      // including, 1. For width 4 and the edge (20, 30) to (100, 30), y goes from 28 to 31.5,
      // filling rows 28 to 31.
      for (double o = 0.0; o < 2.0 * lineWidth; o += 1.0) {
        double const across = 2.0 * (o / (2.0 * lineWidth)) - 1.0;
        canvas.plot(x + across * offsetX, y + across * offsetY);
      }
    }
  }
  return true;
}

// Compares nothing and ignores the drawing results; the figures are judged by eye.
bool OxImageDrawing::selfTest() const {
  OxImage lines(3, 0, 256, 320);
  drawLine(lines, 50.0, pi / 4.0, 200, 0, 0, 255);
  drawLine(lines, 100.0, pi / 2.0, 100, 200, 250, 255);
  OxSimpleWindow::displayImage(lines, 0.4, "OxSimpleWindow", 0, 0);

  OxImage figures(3, 0, 256, 320);
  drawCircle(figures, 120, 200, 50, 5, 220, 20, 20, 255);
  drawCircle(figures, 150, 120, 100, 2, 100, 200, 250, 255);
  // Reaches past the left and top borders, so it exercises the skipping in plot().
  drawCircle(figures, 50, 10, 75, 12, 10, 250, 20, 15);
  drawEllipse(figures, 120, 200, 100, 50, 0.0, 3, 250, 250, 0, 255);
  drawEllipse(figures, 120, 200, 100, 50, pi / 3.0, 3, 250, 250, 100, 255);
  drawEllipse(figures, 120, 200, 100, 50, 2.0 * pi / 3.0, 3, 250, 250, 200, 255);
  OxXmlVectorType<OxPlanarVector> triangle;
  triangle.pushBack(OxPlanarVector(20, 30));
  triangle.pushBack(OxPlanarVector(100, 30));
  triangle.pushBack(OxPlanarVector(60, 80));
  drawPolygon(figures, triangle, 4, true, {250, 150, 150, 255});
  OxSimpleWindow::displayImage(figures, 0.8, "OxSimpleWindow", 0, 0);
  return true;
}
