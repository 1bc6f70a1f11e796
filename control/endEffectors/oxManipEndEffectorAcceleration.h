#ifndef OX_CONTROL_ENDEFFECTORS_OXMANIPENDEFFECTORACCELERATION_H
#define OX_CONTROL_ENDEFFECTORS_OXMANIPENDEFFECTORACCELERATION_H

#include <vector>

#include "control/endEffectors/oxEndEffectorValueLists.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlCompoundType.h"

/// One list of acceleration values per end-effector of one manipulator, in
/// the order of its set; list i holds end-effector i's doc() values in its
/// kind's row layout (the record does not check the lengths).
/// Also one frame per end-effector, kept as many as the lists.
class OxManipulatorEndEffectorAcceleration : public OxXmlCompoundType {
public:
  typedef OxEndEffectorValueLists::Values Values;
  typedef OxEndEffectorValueLists::Lists Lists;
  typedef OxXmlVectorType<OxCoordinateSystemTransformation> FrameVector;

  OxManipulatorEndEffectorAcceleration() = default;
  OxManipulatorEndEffectorAcceleration(OxManipulatorEndEffectorAcceleration const& other);
  OxManipulatorEndEffectorAcceleration& operator=(OxManipulatorEndEffectorAcceleration const& other);
  ~OxManipulatorEndEffectorAcceleration() override = default;

  bool operator==(OxManipulatorEndEffectorAcceleration const& other) const;
  bool operator!=(OxManipulatorEndEffectorAcceleration const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual Lists const& generalEndEffectorAccelerations() const { return m_generalEndEffectorAccelerations; }
  virtual Lists& generalEndEffectorAccelerations() { return m_generalEndEffectorAccelerations; }
  /// Replaces the lists, then makes the frames as many (new ones identities).
  virtual void setGeneralEndEffectorAccelerations(Lists const& lists);
  /// All lists one after the other, end-effector 0 first.
  virtual void getSingleVector(std::vector<double>& out) const;
  /// The sum of the lengths of all lists.
  virtual unsigned int doc() const;
  virtual FrameVector const& offsetTransformations() const { return m_offsetTransformations; }
  /// Replaces the frames; the lists stay.
  virtual void setOffsetTransformations(FrameVector const& frames) { m_offsetTransformations = frames; }

  static OxManipulatorEndEffectorAcceleration nullObject() { return OxManipulatorEndEffectorAcceleration(); }
  /// Two lists of two values 2.0 and two sample frames.
  static OxManipulatorEndEffectorAcceleration testObject();
  static OxXmlObject* creator() { return new OxManipulatorEndEffectorAcceleration(); }

private:
  FrameVector m_offsetTransformations;
  Lists m_generalEndEffectorAccelerations;
};

#endif
