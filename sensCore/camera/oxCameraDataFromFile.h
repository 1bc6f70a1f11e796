#ifndef OX_SENSCORE_CAMERA_OXCAMERADATAFROMFILE_H
#define OX_SENSCORE_CAMERA_OXCAMERADATAFROMFILE_H

#include <string>
#include <vector>

#include "sensCore/camera/oxCameraInterface.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// A camera that plays back image files of a folder: the named files, or
/// every entry of the folder (optionally only those with one extension) in
/// the order the platform lists them. With the increment flag it delivers
/// one image per call, the next one each time, until none is left.
class OxCameraDataFromFile : public OxCameraInterface {
public:
  typedef OxXmlVectorType<OxXmlBasicType<std::string> > FileNames;

  OxCameraDataFromFile();
  OxCameraDataFromFile(OxCameraDataFromFile const& other);
  OxCameraDataFromFile& operator=(OxCameraDataFromFile const& other);
  ~OxCameraDataFromFile() override;

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxCameraDataFromFile(*this); }
  OxXmlObject* newObject() const override { return new OxCameraDataFromFile(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  /// Reads the files and fills the camera data; a file that is not a
  /// readable image is reported and left out, a folder that cannot be
  /// opened gives no images. The camera identifier is left alone.
  OxCameraData& getCameraData(bool clear) override;
  /// The folder of the files; empty stands for ".".
  virtual std::string const& inputDirectory() const { return m_inputDirectory.value(); }
  virtual void setInputDirectory(std::string const& folder) { m_inputDirectory = folder; }
  /// Names relative to the input folder; empty lists the folder.
  virtual FileNames const& imageFilenames() const { return m_imageFilenames; }
  virtual void setImageFilenames(FileNames const& names) { m_imageFilenames = names; }
  /// Without the dot; empty takes every entry of a listed folder.
  virtual std::string const& imageFilenameExtension() const { return m_imageFilenameExtension.value(); }
  virtual void setImageFilenameExtension(std::string const& extension) {
    m_imageFilenameExtension = extension;
  }
  virtual bool const& incrementImageFlag() const { return m_incrementImageFlag.value(); }
  virtual void setIncrementImageFlag(bool increment) { m_incrementImageFlag = increment; }

  bool operator==(OxCameraDataFromFile const& other) const;
  bool operator!=(OxCameraDataFromFile const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxCameraDataFromFile(); }
  static OxCameraDataFromFile testObject() { return inFolder("../../../data"); }
  static OxCameraDataFromFile testObjectLighting() { return inFolder("../../../data/lighting"); }
  static OxCameraDataFromFile testObjectBridgeCalibration() {
    return inFolder("../../../data/bridgeCalibration");
  }
  static OxCameraDataFromFile testObjectCalibration() { return inFolder("../../../data/calibration"); }

private:
  static OxCameraDataFromFile inFolder(std::string const& folder);
  /// The paths of the files to read, in playback order.
  std::vector<std::string> filePaths() const;

  OxXmlBasicType<std::string> m_inputDirectory;
  FileNames m_imageFilenames;
  OxXmlBasicType<std::string> m_imageFilenameExtension;
  OxXmlBasicType<bool> m_incrementImageFlag;
  unsigned int m_imageIndex = 0;
};

#endif
