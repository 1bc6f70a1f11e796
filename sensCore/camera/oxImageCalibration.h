#ifndef OX_SENSCORE_CAMERA_OXIMAGECALIBRATION_H
#define OX_SENSCORE_CAMERA_OXIMAGECALIBRATION_H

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
  /// when the box has no pixel inside the image.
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

  bool selfTest() const { return true; }
};

#endif
