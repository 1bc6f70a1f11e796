#ifndef OX_SENSCORE_PROCESSING_OXIMAGEDRAWING_H
#define OX_SENSCORE_PROCESSING_OXIMAGEDRAWING_H

#include <vector>

#include "xml/oxXmlVectorType.h"

class OxImage;
class OxPlanarVector;

/// Draws lines, rectangles, rings and polygon outlines into images. x runs
/// along a row, y down the rows; real coordinates become pixels by truncation
/// toward zero; angles in radians. A pixel of 1 or 2 bytes receives the red
/// byte, of 3 or more than 4 bytes red, green and blue, of 4 bytes all four.
class OxImageDrawing {
public:
  /// From (x1, y1) up to, not including, (x2, y2). False, nothing drawn, when
  /// an end point lies outside the image (no clipping) or both coincide.
  static bool drawLine(OxImage& image, double x1, double y1, double x2, double y2, unsigned char red,
                       unsigned char green, unsigned char blue, unsigned char alpha);
  /// The line x cos(angle) + y sin(angle) = distance, angle in (-pi/2, pi),
  /// distance >= 0 (else false with a message). True when it misses the image.
  static bool drawLine(OxImage& image, double distance, double angle, unsigned char red, unsigned char green,
                       unsigned char blue, unsigned char alpha);
  /// Edges as bands of 2 (lineWidth / 2) one-pixel lines about the corners'
  /// rows and columns; a band that would start at a negative row or column is
  /// skipped. False when x1 >= x2 or y1 >= y2.
  static bool drawRect(OxImage& image, int x1, int y1, int x2, int y2, unsigned int lineWidth,
                       unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha);
  /// A ring of the width about the radius; pixels outside the image are skipped.
  /// False, with a message and nothing drawn, for a figure too large to count
  /// out pixel by pixel (a size from 2^53 on, or infinite); so also below.
  static bool drawCircle(OxImage& image, double centerX, double centerY, double radius, double ringWidth,
                         unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha);
  /// A ring about the ellipse of semi-axes a (along x before the rotation) and
  /// b, rotated by the angle.
  static bool drawEllipse(OxImage& image, double centerX, double centerY, double a, double b, double angle,
                          double ringWidth, unsigned char red, unsigned char green, unsigned char blue,
                          unsigned char alpha);
  /// The closed outline through the vertices, lineWidth wide; `filled` has no
  /// effect. Each pixel gets the first min(bytes per pixel, colour size) bytes.
  static bool drawPolygon(OxImage& image, OxXmlVectorType<OxPlanarVector> const& vertices, double lineWidth,
                          bool filled, std::vector<unsigned char> const& color);

  /// Draws sample figures and shows them in a window; always true.
  bool selfTest() const;
};

#endif
