/*
 * Creates a private folder under the system's temporary directory, writes patterned BMP files into
 * it and removes it with its contents on destruction. If the folder cannot be made, m_folder stays
 * empty, and both writing and removal check for that.
 */
#include "tests/rendCore/oxRendCoreTestImages.h"

#include <stdlib.h>

#include <system_error>

#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"

OxTestImageFolder::OxTestImageFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "oxRendCoreImages.XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) m_folder = pattern;
}

OxTestImageFolder::~OxTestImageFolder() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
}

std::string OxTestImageFolder::writeImage(std::string const& name, unsigned int width,
                                          unsigned int height) const {
  if (m_folder.empty()) return std::string();
  OxImage image(3, 0, width, height);
  for (unsigned int y = 0; y < height; ++y)
    for (unsigned int x = 0; x < width; ++x)
      for (unsigned int c = 0; c < 3; ++c)
        image.setMultibyteValue(x, y, c, static_cast<unsigned char>((7 * x + 13 * y + 60 * c) % 256));
  std::string const path = (m_folder / name).string();
  return OxImageReaderWriter::writeBmp(image, path) ? path : std::string();
}
