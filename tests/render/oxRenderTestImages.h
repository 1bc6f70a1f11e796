#ifndef OX_TESTS_RENDER_OXRENDERTESTIMAGES_H
#define OX_TESTS_RENDER_OXRENDERTESTIMAGES_H

#include <filesystem>

#include "sensCore/image/oxImage.h"

/// An image whose every pixel differs from its neighbours: channel c of
/// (x, y) is (7 x + 13 y + 60 c) mod 256, so that a shifted, mirrored or
/// scaled copy cannot match it.
OxImage oxPatternImage(unsigned int bytesPerPixel, unsigned int width, unsigned int height);

/// Writes a dot target "sensor/cal_target.tif" (160 x 120 RGB, dark dots on
/// white) below `dataFolder`; false when it cannot be written.
bool oxWriteCalibrationTarget(std::filesystem::path const& dataFolder);

/// While it lives, the data folder (OX_DATA_DIRECTORY) is a fresh folder
/// holding the dot target, and the working folder a fresh one too.
class OxCalibrationTargetFolder {
public:
  OxCalibrationTargetFolder();
  ~OxCalibrationTargetFolder();
  OxCalibrationTargetFolder(OxCalibrationTargetFolder const&) = delete;
  OxCalibrationTargetFolder& operator=(OxCalibrationTargetFolder const&) = delete;

  bool ready() const { return m_ready; }

private:
  std::filesystem::path m_previous;
  std::filesystem::path m_folder;
  bool m_ready = false;
};

#endif
