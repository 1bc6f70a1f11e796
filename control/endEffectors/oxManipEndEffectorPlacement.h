#ifndef OX_CONTROL_ENDEFFECTORS_OXMANIPENDEFFECTORPLACEMENT_H
#define OX_CONTROL_ENDEFFECTORS_OXMANIPENDEFFECTORPLACEMENT_H

#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxEndEffector;
class OxEndEffectorRelativeLinkData;
class OxIndividualManipulator;
class OxManipulatorActivePositionState;

/// The desired (or computed) frames of all end-effectors of one manipulator,
/// entry i for end-effector i of its set. A frame is in system coordinates,
/// except for an end-effector with relative-link data, whose frame is given
/// in its relative link's primary frame; guideFrameInSystem converts.
class OxManipulatorEndEffectorPlacement : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxCoordinateSystemTransformation> FrameVector;

  OxManipulatorEndEffectorPlacement() = default;
  OxManipulatorEndEffectorPlacement(OxManipulatorEndEffectorPlacement const& other);
  OxManipulatorEndEffectorPlacement& operator=(OxManipulatorEndEffectorPlacement const& other);
  ~OxManipulatorEndEffectorPlacement() override = default;

  bool operator==(OxManipulatorEndEffectorPlacement const& other) const;
  bool operator!=(OxManipulatorEndEffectorPlacement const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual unsigned int size() const { return m_offsetTransformations.size(); }
  virtual FrameVector const& offsetTransformations() const { return m_offsetTransformations; }
  virtual void setOffsetTransformations(FrameVector const& frames) { m_offsetTransformations = frames; }
  virtual void addOffsetTransformation(OxCoordinateSystemTransformation const& frame) {
    m_offsetTransformations.pushBack(frame);
  }
  /// New frames are identities; frames beyond the size are dropped.
  virtual void setOffsetTransformationSize(unsigned int n) { m_offsetTransformations.resize(n); }
  virtual unsigned int numEndEffectors() const { return m_offsetTransformations.size(); }
  /// false with "OxManipulatorEndEffectorPlacement::setOffsetInSystem(), bad
  /// index (%d)." when i is not below the number of frames.
  virtual bool setOffsetInSystem(unsigned int i, OxCoordinateSystemTransformation const& frame);
  /// The desired frame of end-effector i in system coordinates: frame i, or
  /// for relative-link data the relative link's primary frame * frame i. A
  /// bad index or a relative identifier naming no link gives a warning and
  /// the identity.
  virtual OxCoordinateSystemTransformation guideFrameInSystem(unsigned int i,
                                                              OxEndEffector const& endEffector,
                                                              OxIndividualManipulator const& manipulator,
                                                              OxManipulatorActivePositionState& state) const;
  /// The same, reporting the failure: false (frame unchanged) for a bad
  /// index or a relative link that cannot be resolved, so that a caller can
  /// hold the end-effector instead of steering it to the identity.
  virtual bool guideFrameInSystem(unsigned int i, OxEndEffectorRelativeLinkData const& relative,
                                  OxIndividualManipulator const& manipulator,
                                  OxManipulatorActivePositionState& state,
                                  OxCoordinateSystemTransformation& frame) const;
  /// This record at s between a and b, frame by frame; false, unchanged,
  /// when they hold different numbers of frames.
  virtual bool linearInterpolation(OxManipulatorEndEffectorPlacement const& a,
                                   OxManipulatorEndEffectorPlacement const& b, double const& s);
  virtual void resize(unsigned int n) { m_offsetTransformations.resize(n); }

  static OxManipulatorEndEffectorPlacement nullObject() { return OxManipulatorEndEffectorPlacement(); }
  /// Two sample transformations.
  static OxManipulatorEndEffectorPlacement testObject();
  static OxXmlObject* creator() { return new OxManipulatorEndEffectorPlacement(); }

private:
  FrameVector m_offsetTransformations;
};

#endif
