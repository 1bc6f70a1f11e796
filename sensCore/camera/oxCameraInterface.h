#ifndef OX_SENSCORE_CAMERA_OXCAMERAINTERFACE_H
#define OX_SENSCORE_CAMERA_OXCAMERAINTERFACE_H

#include <cstdint>

#include "sensCore/camera/oxCameraData.h"
#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxXmlBasicType.h"

/// A camera as application code reaches it: it turns on and off, reports a
/// status, takes four image parameters (stored and compared, read by no
/// operation) and fills camera data on request. Only the camera identifier
/// ("cameraId") is written to documents.
class OxCameraInterface : public OxBaseExpressionTreeElement {
public:
  OxCameraInterface();
  OxCameraInterface(OxCameraInterface const& other);
  OxCameraInterface& operator=(OxCameraInterface const& other);
  ~OxCameraInterface() override;

  void registerComponents() override;

  virtual std::uint16_t cameraId() const { return m_cameraId.value(); }
  virtual void setCameraId(std::uint16_t id) { m_cameraId = id; }
  /// The status; nothing changes.
  virtual bool turnOnCamera() { return m_status; }
  /// The status; nothing changes.
  virtual bool turnOffCamera() { return m_status; }
  virtual bool status() const { return m_status; }
  virtual void setImageParameters(std::uint32_t first, std::uint32_t second, std::uint32_t third,
                                  std::uint32_t fourth);
  /// The camera data after the camera has filled it; `clear` empties the
  /// images held from earlier calls first.
  virtual OxCameraData& getCameraData(bool clear) = 0;

  bool operator==(OxCameraInterface const& other) const;
  bool operator!=(OxCameraInterface const& other) const { return !(*this == other); }

protected:
  OxCameraData m_cameraData;

private:
  OxXmlBasicType<std::uint16_t> m_cameraId;
  bool m_status = true;
  std::uint32_t m_imageParameters[4] = {0, 0, 0, 0};
};

#endif
