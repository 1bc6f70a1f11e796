#ifndef OX_IMAGESENSOR_OXIMAGESENSOR_H
#define OX_IMAGESENSOR_OXIMAGESENSOR_H

#include <string>

#include "imageSensor/oxSensorNoiseVector.h"
#include "manipulator/model/oxLinkAttachment.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxIndividualManipulator;
class OxManipulatorActiveState;

/// A camera fixed to a link of a manipulator: image size (pixels) and
/// channels, frame rate, field of view, its mount (manipulator index, link
/// label, frame in the link's primary frame) and its noise models, whose
/// tables are precomputed for the image size. The tables are brought up to
/// date only when the sensor is read and when a noise vector is set:
/// changing the size later leaves them as they are. Held by the image
/// sensor vector under its kind's element name.
class OxImageSensor : public OxXmlCompoundType {
public:
  /// 1 x 1 pixel, 1 channel, frame rate 1, field of view 0.15, no noise.
  OxImageSensor() = default;
  OxImageSensor(unsigned int width, unsigned int height, double frameRate);
  OxImageSensor(OxImageSensor const& other) = default;
  OxImageSensor& operator=(OxImageSensor const& other) = default;
  ~OxImageSensor() override;
  /// Equal compound bases and every member, the noise models element by element.
  bool operator==(OxImageSensor const& other) const;
  bool operator!=(OxImageSensor const& other) const { return !(*this == other); }

  void registerComponents() override;
  /// The compound read, then the noise tables prepared for what was read
  /// (whatever the read gave); false when either failed.
  bool read(OxXmlReader& reader) override;

  /// The kind's element name.
  virtual OxToken token() const = 0;
  /// Set by the kind's constructors and by reading only.
  virtual std::string const& displayType() const { return m_displayType.value(); }
  virtual std::string const& label() const { return m_label.value(); }
  virtual void setLabel(std::string const& label) { m_label.value() = label; }
  /// setWidth(), then setHeight().
  virtual void setImageSize(unsigned int width, unsigned int height);
  virtual unsigned int width() const { return m_width.value(); }
  virtual void setWidth(unsigned int width) { m_width.value() = width; }
  virtual unsigned int height() const { return m_height.value(); }
  virtual void setHeight(unsigned int height) { m_height.value() = height; }
  virtual unsigned int numChannels() const { return m_numChannels.value(); }
  virtual void setNumChannels(unsigned int channels) { m_numChannels.value() = channels; }
  virtual double frameRate() const { return m_frameRate.value(); }
  virtual void setFrameRate(double rate) { m_frameRate.value() = rate; }
  virtual unsigned int manipulatorIndex() const { return m_linkAttachment.manipulatorIndex(); }
  virtual void setManipulatorIndex(unsigned int index) { m_linkAttachment.setManipulatorIndex(index); }
  virtual std::string const& linkIdentifier() const { return m_linkAttachment.linkIdentifier(); }
  virtual void setLinkIdentifier(std::string const& label) { m_linkAttachment.setLinkIdentifier(label); }
  /// The sensor frame in the link's primary frame.
  virtual OxCoordinateSystemTransformation const& frame() const { return m_linkAttachment.frame(); }
  virtual void setFrame(OxCoordinateSystemTransformation const& frame) { m_linkAttachment.setFrame(frame); }
  virtual double fieldOfView() const { return m_fieldOfView.value(); }
  virtual void setFieldOfView(double fieldOfView) { m_fieldOfView.value() = fieldOfView; }
  virtual OxSensorNoiseVector const& sensorNoiseVector() const { return m_sensorNoiseVector; }
  /// A deep copy, then initSensorNoiseVector().
  virtual void setSensorNoiseVector(OxSensorNoiseVector const& models);
  /// Whether a renderer should apply the noise models.
  virtual bool isNoiseApplicable() const = 0;
  /// The sensor's placement in the system frame: the primary frame of the
  /// link of `manipulator` that carries the attachment's label (from the
  /// state's position cache) composed with the sensor frame. A label that
  /// names no link is reported and leaves `frame` as it was.
  virtual void calculateFrame(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                              OxCoordinateSystemTransformation& frame) const;
  /// Has every noise model, in order, prepare its tables for this sensor;
  /// false when one of them refused (it says why).
  virtual bool initSensorNoiseVector();

protected:
  /// The kinds set their own display type and channel count.
  void setDisplayType(std::string const& displayType) { m_displayType.value() = displayType; }

private:
  OxXmlBasicType<std::string> m_displayType;
  OxXmlBasicType<std::string> m_label;
  OxXmlBasicType<unsigned int> m_width{1u};
  OxXmlBasicType<unsigned int> m_height{1u};
  OxXmlBasicType<unsigned int> m_numChannels{1u};
  OxXmlBasicType<double> m_frameRate{1.0};
  OxLinkAttachment m_linkAttachment;
  OxXmlBasicType<double> m_fieldOfView{0.15};
  OxSensorNoiseVector m_sensorNoiseVector;
};

#endif
