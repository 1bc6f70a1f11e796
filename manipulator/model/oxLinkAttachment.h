#ifndef OX_MANIPULATOR_OXLINKATTACHMENT_H
#define OX_MANIPULATOR_OXLINKATTACHMENT_H

#include <cstdint>
#include <string>

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxIndividualManipulator;
class OxManipulatorActiveState;
class OxManipulatorLink;

/// A frame fixed to one link: the manipulator's index in the system (for the
/// caller, which picks the manipulator it passes), the link's label and the
/// frame's pose in the link's primary frame. It holds no pointer into the
/// model and finds the link by label on every call, in the manipulator it is
/// given; the link's caches in the active state do the work.
///
/// Element "linkAttachment" with "manipulatorId", "linkId" and "frame".
class OxLinkAttachment : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealVector;

  OxLinkAttachment() = default;
  OxLinkAttachment(OxLinkAttachment const& other);
  OxLinkAttachment& operator=(OxLinkAttachment const& other);
  ~OxLinkAttachment() override;
  bool operator==(OxLinkAttachment const& other) const;
  bool operator!=(OxLinkAttachment const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  virtual OxToken token() const;
  virtual unsigned int manipulatorIndex() const { return m_manipulatorId.value(); }
  virtual void setManipulatorIndex(unsigned int index) { m_manipulatorId.value() = index; }
  virtual std::string const& linkIdentifier() const { return m_linkId.value(); }
  virtual void setLinkIdentifier(std::string const& label) { m_linkId.value() = label; }
  virtual OxCoordinateSystemTransformation const& frame() const { return m_frame; }
  virtual void setFrame(OxCoordinateSystemTransformation const& frame) { m_frame = frame; }

  /// The attached frame in the system. A label that names no link writes a
  /// message and leaves `out` as it was.
  virtual void calculatePlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                                  OxCoordinateSystemTransformation& out) const;
  /// Velocity of the attached frame's origin in system axes: linear part at
  /// out[offset..offset+2], angular part at out[offset+3..offset+5]. `out`
  /// grows to offset + 6 entries when it is shorter and is never cut back,
  /// so several attachments can share one vector. Zeros when the label names
  /// no link.
  virtual void calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                                 RealVector& out, unsigned int offset) const;
  /// Acceleration of the attached frame's origin (linear) and of its axes
  /// (angular), in system axes, stored as calculateVelocity() stores.
  virtual void calculateAcceleration(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                                     RealVector& out, unsigned int offset) const;

  static OxToken const& classToken();
  static OxXmlObject* creator();
  static OxLinkAttachment nullObject() { return OxLinkAttachment(); }
  /// Manipulator 0, link "testString", the transformation's test object.
  static OxLinkAttachment testObject();

private:
  static void store(RealVector& out, unsigned int offset, OxVector const& linear, OxVector const& angular);

  OxXmlBasicType<unsigned int> m_manipulatorId{0u};
  OxXmlBasicType<std::string> m_linkId;
  OxCoordinateSystemTransformation m_frame;
};

#endif
