#ifndef OX_MANIPULATOR_OXCONTACTREGION_H
#define OX_MANIPULATOR_OXCONTACTREGION_H

#include "geometry/elements/oxPlane.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// The estimated contact patch of one body at a contact: a frame (origin on
/// the patch, axes as its maker sets them, in the body's primary frame) and
/// the patch's moments for the frame's three axes.
///
/// Final: the patch response reads both regions of every contact, and only
/// calls bound at compile time cost nothing.
class OxContactRegion final : public OxXmlCompoundType {
public:
  OxContactRegion() = default;
  OxContactRegion(OxContactRegion const& other);
  OxContactRegion& operator=(OxContactRegion const& other);
  ~OxContactRegion() override;

  /// Frames and moments compared exactly.
  bool operator==(OxContactRegion const& other) const;
  bool operator!=(OxContactRegion const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// The contact frame becomes t * frame (t applied after it); the moments
  /// stay. Returns this region.
  virtual OxContactRegion& transformBy(OxCoordinateSystemTransformation const& t);
  virtual OxCoordinateSystemTransformation const& contactFrame() const { return m_contactFrame; }
  virtual void setContactFrame(OxCoordinateSystemTransformation const& frame) { m_contactFrame = frame; }
  virtual void setContactFrameTranslation(OxVector const& t) { m_contactFrame.setTranslation(t); }
  virtual void setContactFrameOrientation(OxOrientation const& q) { m_contactFrame.setOrientation(q); }
  virtual double momentX() const { return m_momentX.value(); }
  virtual void setMomentX(double m) { m_momentX.value() = m; }
  virtual double momentY() const { return m_momentY.value(); }
  virtual void setMomentY(double m) { m_momentY.value() = m; }
  virtual double momentZ() const { return m_momentZ.value(); }
  virtual void setMomentZ(double m) { m_momentZ.value() = m; }
  /// The plane through the frame's origin normal to the frame's x axis.
  virtual OxPlane principalPlane() const;
  /// Frames equal within tol (the transformation's own test) and each
  /// moment within tol.
  virtual bool approxEq(OxContactRegion const& other, double tol) const;

  static OxToken const& classToken();
  static OxContactRegion nullObject() { return OxContactRegion(); }
  /// The transformation's sample as frame, moments 3, 2 and 1.
  static OxContactRegion testObject();
  static OxXmlObject* creator() { return new OxContactRegion(); }

private:
  OxCoordinateSystemTransformation m_contactFrame;
  OxXmlBasicType<double> m_momentX{0.0};
  OxXmlBasicType<double> m_momentY{0.0};
  OxXmlBasicType<double> m_momentZ{0.0};
};

#endif
