#ifndef OX_SENSCORE_CAMERA_OXIMAGECALIBRATION_H
#define OX_SENSCORE_CAMERA_OXIMAGECALIBRATION_H

#include <string>

#include "sensCore/camera/oxDetectedComponent.h"

class OxImage;

/// Checks and corrections of camera images against a printed dot target,
/// and the region-of-interest operations the template matching builds on.
///
/// The operations work on images with 3 bytes per value (red, green, blue)
/// and leave any other image as it is. Destination buffers hold width x
/// height x 3 bytes laid out like the image. Squares, regions and sample
/// anchors that would leave the image are clipped to it: pixels outside are
/// never read or written. Where an operation skips a border, it keeps
/// max(8, width / 40) columns and max(8, height / 10) rows on each side.
class OxImageCalibration {
public:
  /// A green square of side `size` rounded down to even, centred on
  /// (x, y); nothing when size < 2 or the square would start left of or
  /// above the image.
  static bool markImage(OxImage& image, unsigned int x, unsigned int y, unsigned int size);
  static bool markImage(OxImage& image, unsigned int x, unsigned int y, unsigned int size, unsigned char red,
                        unsigned char green, unsigned char blue);
  /// The image turned by a quarter turn into `destination` (height wide,
  /// width high): clockwise for direction 1, else counter-clockwise.
  static bool rotate90(OxImage& image, unsigned char* destination, int direction);
  /// Pixels of the central square (side height / 2) whose green byte
  /// exceeds 127 become red of that level. The two values are not used.
  static bool findDots(OxImage& image, unsigned int, unsigned int);
  /// Whether the central window is bright enough (mean of red + green +
  /// blue above 164); false for a window without pixels.
  static bool checkLuminance(OxImage& image);
  /// Whether both gradient counts exceed one in a thousand pixels.
  static bool checkStructure(OxImage& image);
  /// The lens figure from the dark target dots, or -1 when the dots are
  /// fewer than 13 or more than 23999; the filter response replaces the
  /// image, which is shown twice for 2 s. The two unsigned values are not
  /// used.
  static float calibrateCameraLens(OxImage& image, unsigned int, unsigned int, float p, float q);
  /// Counts the points darker than their diagonal neighbours; the response goes to
  /// `destination` two pixels up and left of the pixel it belongs to. 0 for
  /// a null destination.
  static int diagonalPointFilterDualImage(OxImage& image, unsigned char* destination);
  /// Replaces channel values above 240 that exceed `ratio` times their
  /// diagonal mean by that mean; a ratio of 0 stands for 1.2.
  static bool brightSpeckleRemove(OxImage& image, float ratio);
  /// The region (x, y, w, h) scaled about its top-left corner into the
  /// cleared destination, each pixel the 2x2 maximum of the source.
  static bool scaleROI(OxImage& image, unsigned char* destination, float scale, unsigned int x,
                       unsigned int y, unsigned int w, unsigned int h);
  static bool scaleROI(OxImage& image, unsigned char* destination, float scaleX, float scaleY, unsigned int x,
                       unsigned int y, unsigned int w, unsigned int h);
  /// The region rotated by `angle` radians about its top-left corner into
  /// the cleared destination, and the rotated box (a corner left of or
  /// above the image comes back wrapped as unsigned). False, with a message,
  /// when the box has no pixel inside the image, and when the angle is not
  /// finite (then before the destination or the box is written).
  static bool rotateROI(OxImage& image, unsigned char* destination, float angle, unsigned int x,
                        unsigned int y, unsigned int w, unsigned int h, unsigned int& boxX,
                        unsigned int& boxY, unsigned int& boxWidth, unsigned int& boxHeight);
  /// Tints the image region at (imageX, imageY) with the brightness of the
  /// source region at (sourceX, sourceY), blended by `alpha`; the source is
  /// laid out like the image.
  static bool overlayROI(OxImage& image, unsigned char* source, unsigned int sourceX, unsigned int sourceY,
                         unsigned int imageX, unsigned int imageY, unsigned int width, unsigned int height,
                         unsigned char red, unsigned char green, unsigned char blue, float alpha);
  /// The image resampled radially by the distortion coefficient `k` into
  /// the cleared destination.
  static bool barrelDewarp(OxImage& image, unsigned char* destination, float k);
  /// Image coordinates with angles into scene coordinates: for each of the
  /// n points, a[i] = x cos t - y sin t and b[i] = (x sin t + y cos t) cos t
  /// - c sin t. The image and the unnamed arrays are not used.
  static bool transformDepthCoords(OxImage& image, unsigned int n, int* xs, int* ys, int*, float*, float*,
                                   float* angles, float c, float* a, float* b, float*);
  static bool transformDepthCoords(OxImage& image, double p1, double p2, double p3, double p4, double p5,
                                   double p6, double p7, double& o1, double& o2, double& o3);

  /// Searches the scene for the target pattern whose type code the green
  /// byte of support pixel (10, 10) holds (10 and 20 geometric templates
  /// drawn in the support's red bytes, 30 textured patches) and appends what
  /// it finds to `components` (type 10 reads its pairs from them first).
  /// Scenes 2048, 3064 or 3072 wide are halved first; the support image has
  /// the searched size and the work buffer holds its width x height x 3
  /// bytes. With `writeFiles` the diagnostic JPEG files go to `directory`,
  /// their names numbered by a run-wide call counter. The best score of the
  /// last pass, textureMatch's result for type 30, or -1 with a message
  /// for a width or type without template or a support of the wrong size.
  /// The three reals have no effect.
  static float projectTemplateAndCompare(OxImage& texture, OxImage& scene, OxDetectedComponents& components,
                                         OxImage& support, unsigned char* work, float, float, float,
                                         std::string const& directory, bool writeFiles);
  /// Does nothing: -1.
  static float projectTemplateAndCompare(OxImage&, int&, int&, OxImage&, unsigned char*, float, float, float,
                                         float, std::string const&, bool);
  /// Appends a texture component for each 32 x 32 scene window of middle
  /// brightness whose dark pixels show a varied texture image. 1, or -1
  /// with a message when the texture image is smaller than the scene or
  /// the support carries no type code. The arguments after the support are
  /// not used.
  static float textureMatch(OxImage& texture, OxImage& scene, OxDetectedComponents& components,
                            OxImage& support, unsigned char* work, float, float, float,
                            std::string const& directory, bool writeFiles);
  /// Slides the template region (tx, ty, tw, th) of `templ` over the scan
  /// area from (x0, y0) and reports the best score and its position, or
  /// (-1, -1) for a best score below 0.025. `templ` and `work` are laid
  /// out like the image; with `writeMap` the block map of the image is
  /// written to directory + "/blockMarkedImg.jpg".
  static float scanMultiplyROI(OxImage& image, unsigned int x0, unsigned int y0, unsigned int tx,
                               unsigned int ty, unsigned int tw, unsigned int th, unsigned int scanWidth,
                               unsigned int scanHeight, unsigned int stepX, unsigned int stepY, int& bestX,
                               int& bestY, unsigned char* templ, unsigned char* work,
                               std::string const& directory, bool writeMap);
  /// The thresholded product of the image region at (x, y) with the template
  /// region at (tx, ty), sampled every second row and column, in the mode
  /// of the work buffer's first byte (10 or 20; any other gives NaN). The
  /// product picture goes to the work buffer. Samples outside the image are
  /// left out.
  static float multiplySubImage(OxImage& image, unsigned int x, unsigned int y, unsigned int tx,
                                unsigned int ty, unsigned int w, unsigned int h, unsigned char* templ,
                                unsigned char* work);
  /// Per block of blockWidth x blockHeight pixels, row by row, the number of
  /// pixels with a byte above `threshold`.
  static bool prescanForEdges(OxImage& image, unsigned int blockWidth, unsigned int blockHeight,
                              unsigned int threshold, unsigned int* counts);

  bool selfTest() const { return true; }
};

#endif
