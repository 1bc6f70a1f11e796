#ifndef OX_TESTS_RENDCORE_OXRENDCORETESTIMAGES_H
#define OX_TESTS_RENDCORE_OXRENDCORETESTIMAGES_H

#include <filesystem>
#include <string>

/// A fresh folder (removed afterwards) for image files that textures read.
class OxTestImageFolder {
public:
  OxTestImageFolder();
  ~OxTestImageFolder();
  OxTestImageFolder(OxTestImageFolder const&) = delete;
  OxTestImageFolder& operator=(OxTestImageFolder const&) = delete;

  /// Writes a BMP of width x height RGB pixels (a pattern whose every pixel
  /// differs from its neighbours) named `name`; its full path, empty when it
  /// cannot be written.
  std::string writeImage(std::string const& name, unsigned int width, unsigned int height) const;

private:
  std::filesystem::path m_folder;
};

#endif
