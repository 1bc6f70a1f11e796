/*
 * Lets a document or a caller choose the camera kind at run time while the code using it sees a
 * single type. Storage, comparison and element access come from OxXmlVariableElementType; this
 * class adds the camera calls, each of which looks up the current element anew.
 */
#ifndef OX_SENSCORE_CAMERA_OXCAMERAINTERFACECONTAINER_H
#define OX_SENSCORE_CAMERA_OXCAMERAINTERFACECONTAINER_H

#include <cstdint>

#include "sensCore/camera/oxCameraInterface.h"
#include "xml/oxXmlVariableElementType.h"

/// Holds at most one camera of any kind, created by its element name, and
/// passes every camera operation on to it. Without a camera it is off
/// (false), has identifier 0 and hands out one shared, empty camera data.
class OxCameraInterfaceContainer : public OxXmlVariableElementType<OxCameraInterface> {
public:
  OxCameraInterfaceContainer() = default;
  OxCameraInterfaceContainer(OxCameraInterfaceContainer const& other) = default;
  OxCameraInterfaceContainer& operator=(OxCameraInterfaceContainer const& other) = default;
  ~OxCameraInterfaceContainer() override = default;

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxCameraInterfaceContainer(*this); }
  OxXmlObject* newObject() const override { return new OxCameraInterfaceContainer(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  // These are declared anew and not as overrides, so an operation added to OxCameraInterface is
  // passed on only once it gets its own member here.
  virtual bool turnOnCamera();
  virtual bool turnOffCamera();
  virtual bool status() const;
  virtual std::uint16_t cameraId() const;
  // With a file camera the result refers to that camera's own data, so the next call changes what
  // an earlier caller still refers to.
  virtual OxCameraData& getCameraData(bool clear);
  virtual void setImageParameters(std::uint32_t first, std::uint32_t second, std::uint32_t third,
                                  std::uint32_t fourth);

  bool operator==(OxCameraInterfaceContainer const& other) const {
    return OxXmlVariableElementType<OxCameraInterface>::operator==(other);
  }
  bool operator!=(OxCameraInterfaceContainer const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxCameraInterfaceContainer(); }
  static OxCameraInterfaceContainer testObject();
  static OxCameraInterfaceContainer testObjectLighting();
  static OxCameraInterfaceContainer testObjectBridgeCalibration();
  static OxCameraInterfaceContainer testObjectCalibration();

private:
  // Takes the camera by its base class, so a test object of any kind can be wrapped.
  static OxCameraInterfaceContainer holding(OxCameraInterface const& camera);

  static OxCameraData m_theCameraData;
};

#endif
