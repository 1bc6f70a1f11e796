#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXLINKKINEMATICSMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXLINKKINEMATICSMODIFICATION_H

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "simulationStudy/modifications/oxSystemModification.h"

/// Moves the inboard frame of one link's joint by an offset transformation.
/// Values: translation x, y, z, then the rotation as "Angle" and unit axis
/// x, y, z. Element "linkKinematicsModification".
class OxLinkKinematicsModification : public OxSystemModification {
public:
  OxLinkKinematicsModification();
  OxLinkKinematicsModification(OxLinkKinematicsModification const& other);
  OxLinkKinematicsModification& operator=(OxLinkKinematicsModification const& other);
  ~OxLinkKinematicsModification() override;

  bool operator==(OxLinkKinematicsModification const& other) const;
  bool operator!=(OxLinkKinematicsModification const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  void setFromModificationValues() override;
  /// Composes the offset into the top kinematics element of the link, which
  /// keeps its shapes. False for an index out of range, and with a message
  /// for a link without kinematics.
  bool modifyStatedSystem(OxStatedSystem& statedSystem) const override;
  virtual OxCoordinateSystemTransformation const& offset() const { return m_offset; }
  virtual void setOffset(OxCoordinateSystemTransformation const& offset);

  OxXmlObject* clone() const override { return new OxLinkKinematicsModification(*this); }
  OxXmlObject* newObject() const override { return new OxLinkKinematicsModification(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxLinkKinematicsModification.xml", copies, and the
  /// sample applied to the sample simulation (x translation 0.01 at q = 0).
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxLinkKinematicsModification(); }
  static OxLinkKinematicsModification nullObject() { return OxLinkKinematicsModification(); }
  /// Manipulator 0, link 2, an x translation of 0.01.
  static OxLinkKinematicsModification testObject();

private:
  OxCoordinateSystemTransformation m_offset;
};

#endif
