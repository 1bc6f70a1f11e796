/*
 * Turns image files of a folder into camera data. Each request builds the path list afresh, reads
 * every path and appends the images that load to the data inherited from OxCameraInterface. With
 * the increment flag, that set is then cut down to one image chosen by a running index. The index
 * is copied and compared but not registered, so a document does not carry the playback position.
 */
#include "sensCore/camera/oxCameraDataFromFile.h"

#include <dirent.h>

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/oxSensCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// The length test comes first because the subtraction would wrap for a name shorter than the
// suffix.
bool endsWith(std::string const& name, std::string const& suffix) {
  return name.size() >= suffix.size() &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

OxCameraDataFromFile::OxCameraDataFromFile()
    : m_inputDirectory(std::string()), m_imageFilenameExtension(std::string()), m_incrementImageFlag(false) {}

OxCameraDataFromFile::OxCameraDataFromFile(OxCameraDataFromFile const& other)
    : OxCameraInterface(other),
      m_inputDirectory(other.m_inputDirectory),
      m_imageFilenames(other.m_imageFilenames),
      m_imageFilenameExtension(other.m_imageFilenameExtension),
      m_incrementImageFlag(other.m_incrementImageFlag),
      m_imageIndex(other.m_imageIndex) {}

OxCameraDataFromFile& OxCameraDataFromFile::operator=(OxCameraDataFromFile const& other) {
  if (this != &other) {
    OxCameraInterface::operator=(other);
    m_inputDirectory = other.m_inputDirectory;
    m_imageFilenames = other.m_imageFilenames;
    m_imageFilenameExtension = other.m_imageFilenameExtension;
    m_incrementImageFlag = other.m_incrementImageFlag;
    m_imageIndex = other.m_imageIndex;
  }
  return *this;
}

OxCameraDataFromFile::~OxCameraDataFromFile() = default;

OxToken const& OxCameraDataFromFile::classToken() { return OxSensorCore::OxCameraDataFromFileToken; }

OxCameraDataFromFile OxCameraDataFromFile::inFolder(std::string const& folder) {
  OxCameraDataFromFile camera;
  camera.setInputDirectory(folder);
  return camera;
}

bool OxCameraDataFromFile::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxCameraDataFromFile const*>(other);
}

bool OxCameraDataFromFile::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxCameraDataFromFile.xml", classToken());
}

void OxCameraDataFromFile::registerComponents() {
  OxCameraInterface::registerComponents();
  registerComponent(OxSensorCore::OxInputDirectoryToken, &m_inputDirectory);
  registerComponent(OxSensorCore::OxImageFilenamesToken, &m_imageFilenames);
  registerComponent(OxSensorCore::OxImageFilenameExtensionToken, &m_imageFilenameExtension);
  registerComponent(OxSensorCore::OxIncrementImageFlagToken, &m_incrementImageFlag);
}

std::vector<std::string> OxCameraDataFromFile::filePaths() const {
  std::string const folder = inputDirectory().empty() ? std::string(".") : inputDirectory();
  std::vector<std::string> paths;
  // Explicit names win over a listing: they keep their given order, and neither the extension nor
  // the existence of the file is checked here.
  if (m_imageFilenames.size() > 0) {
    for (unsigned int i = 0; i < m_imageFilenames.size(); ++i) {
      paths.push_back(folder + "/" + m_imageFilenames[i].value());
      Ox::Print::instance().write(0, "Next file name is %s\n", paths.back().c_str());
    }
    return paths;
  }
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return paths;
  // The dot is part of the suffix: for the extension "png", "a.png" matches and "apng" does not.
  std::string const suffix = "." + imageFilenameExtension();
  // With an empty extension even the entries "." and ".." get into the list; getCameraData leaves
  // out whatever does not read as an image.
  while (dirent const* entry = readdir(listing)) {
    std::string const name = entry->d_name;
    if (imageFilenameExtension().empty() || endsWith(name, suffix)) paths.push_back(folder + "/" + name);
  }
  closedir(listing);
  return paths;
}

OxCameraData& OxCameraDataFromFile::getCameraData(bool clear) {
  // Without `clear` the new images are appended behind those still held from earlier calls.
  if (clear) m_cameraData.clear();
  for (std::string const& path : filePaths()) {
    OxImage image;
    if (OxImageReaderWriter::read(image, path)) {
      Ox::Print::instance().write(0, "OxCameraDataFromFile: reading image %s\n", path.c_str());
      m_cameraData.pushBack(image);
    } else {
      Ox::Print::instance().write(0, "OxCameraDataFromFile: skipping file %s\n", path.c_str());
    }
  }
  if (incrementImageFlag()) {
    // This has to be a copy, because the next line empties the vector it is taken from.
    OxCameraData::ImageVector const images = m_cameraData.vImage();
    m_cameraData.clear();
    // The index counts images that loaded, not files. With three readable images and `clear` set,
    // successive calls deliver images 0, 1 and 2; the fourth finds 3 < 3 false, returns no image
    // and leaves the index at 3.
    if (m_imageIndex < images.size()) {
      m_cameraData.pushBack(images[m_imageIndex]);
      ++m_imageIndex;
    }
  }
  return m_cameraData;
}

bool OxCameraDataFromFile::operator==(OxCameraDataFromFile const& other) const {
  return OxCameraInterface::operator==(other) && inputDirectory() == other.inputDirectory() &&
         m_imageFilenames == other.m_imageFilenames &&
         imageFilenameExtension() == other.imageFilenameExtension() &&
         incrementImageFlag() == other.incrementImageFlag() && m_imageIndex == other.m_imageIndex;
}
