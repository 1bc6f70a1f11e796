/*
 * Builds the images that render tests draw or load, and a temporary data folder holding a
 * calibration target. The folder object changes the working directory and OX_DATA_DIRECTORY for
 * the whole process and undoes both when destroyed, so two of them should not overlap in time.
 */
#include "tests/render/oxRenderTestImages.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "sensCore/files/oxImageReaderWriter.h"

OxImage oxPatternImage(unsigned int bytesPerPixel, unsigned int width, unsigned int height) {
  OxImage image(bytesPerPixel, 0, width, height);
  for (unsigned int y = 0; y < height; ++y) {
    for (unsigned int x = 0; x < width; ++x) {
      for (unsigned int c = 0; c < bytesPerPixel; ++c) {
        // The channels are offset by 60 so that swapped ones show up. Pixel (1, 2) has 7 + 26 + 60
        // = 93 in channel 1.
        image.setMultibyteValue(x, y, c, static_cast<unsigned char>((7 * x + 13 * y + 60 * c) % 256));
      }
    }
  }
  return image;
}

bool oxWriteCalibrationTarget(std::filesystem::path const& dataFolder) {
  unsigned int const width = 160;
  unsigned int const height = 120;
  OxImage target(3, 0, width, height);
  target.setTo(255);
  // Centres at x 20 to 140 and y 15 to 105 give 4 x 4 dots. Each lies at least 6 pixels inside the
  // image, so the unsigned bounds below cannot wrap.
  for (unsigned int cy = 15; cy < height; cy += 30) {
    for (unsigned int cx = 20; cx < width; cx += 40) {
      for (unsigned int y = cy - 6; y <= cy + 6; ++y) {
        for (unsigned int x = cx - 6; x <= cx + 6; ++x) {
          // Signed, because the difference is negative left of the centre.
          int const dx = static_cast<int>(x) - static_cast<int>(cx);
          int const dy = static_cast<int>(y) - static_cast<int>(cy);
          if (dx * dx + dy * dy <= 36) {
            for (unsigned int c = 0; c < 3; ++c) {
              target.setMultibyteValue(x, y, c, static_cast<unsigned char>(20 + 10 * c));
            }
          }
        }
      }
    }
  }
  std::error_code error;
  std::filesystem::create_directories(dataFolder / "sensor", error);
  // The error code is tested because create_directories also returns false for a folder that
  // already exists.
  return !error && OxImageReaderWriter::write(target, (dataFolder / "sensor" / "cal_target.tif").string());
}

OxCalibrationTargetFolder::OxCalibrationTargetFolder() : m_previous(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "oxRenderData.XXXXXX").string();
  // mkdtemp replaces the X characters in place. If it fails, m_folder stays empty and the
  // destructor has nothing to undo.
  if (mkdtemp(pattern.data()) == nullptr) {
    return;
  }
  m_folder = pattern;
  std::filesystem::create_directories(m_folder / "work");
  std::filesystem::current_path(m_folder / "work");
  setenv("OX_DATA_DIRECTORY", (m_folder / "data").c_str(), 1);
  m_ready = oxWriteCalibrationTarget(m_folder / "data");
}

OxCalibrationTargetFolder::~OxCalibrationTargetFolder() {
  if (m_folder.empty()) {
    return;
  }
  unsetenv("OX_DATA_DIRECTORY");
  std::error_code ignored;
  // Leaves the folder before deleting it. The error codes keep exceptions out of the destructor.
  std::filesystem::current_path(m_previous, ignored);
  std::filesystem::remove_all(m_folder, ignored);
}
