#ifndef OX_SENSCORE_CAMERA_OXCAMERADATA_H
#define OX_SENSCORE_CAMERA_OXCAMERADATA_H

#include <cstdint>

#include "sensCore/image/oxImage.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// What a camera delivers: its identifier and a sequence of images. Neither
/// member is written to documents, so the document form is an empty element
/// and reading one leaves the object as it was.
class OxCameraData : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxImage> ImageVector;

  OxCameraData() = default;
  OxCameraData(OxCameraData const& other);
  OxCameraData& operator=(OxCameraData const& other);
  ~OxCameraData() override;

  OxXmlObject* clone() const override { return new OxCameraData(*this); }
  OxXmlObject* newObject() const override { return new OxCameraData(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  /// Appends a copy of `image`.
  virtual void pushBack(OxImage const& image);
  virtual ImageVector const& vImage() const { return m_images; }
  virtual ImageVector& vImage() { return m_images; }
  virtual void reserve(unsigned int count);
  virtual void clear();
  virtual unsigned int size() const { return m_images.size(); }
  virtual std::uint16_t cameraId() const { return m_cameraId; }
  virtual void setCameraId(std::uint16_t id) { m_cameraId = id; }

  /// No bounds test: `index` must be below size().
  OxImage const& operator[](unsigned int index) const { return m_images[index]; }
  OxImage& operator[](unsigned int index) { return m_images[index]; }

  bool operator==(OxCameraData const& other) const;
  bool operator!=(OxCameraData const& other) const { return !(*this == other); }

  static OxCameraData testObject() { return OxCameraData(); }
  static OxXmlObject* creator() { return new OxCameraData(); }

private:
  ImageVector m_images;
  std::uint16_t m_cameraId = 0;
};

#endif
