#ifndef OX_MANIPULATOR_OXSPRINGPROPERTIES_H
#define OX_MANIPULATOR_OXSPRINGPROPERTIES_H

#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxIndividualManipulator;
class OxManipulatorActiveState;
class OxPositionState;

/// A spring on a link's joint, working on a weighted sum of the joints of
/// the same manipulator named by their link labels, so that coupled joints
/// can share one spring. Term i is (weight i, offset i, joint label i); the
/// three lists are parallel.
class OxSpringProperties : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealVector;
  typedef OxXmlVectorType<OxXmlBasicType<std::string> > LabelVector;

  OxSpringProperties() = default;
  OxSpringProperties(OxSpringProperties const& other);
  OxSpringProperties& operator=(OxSpringProperties const& other);
  ~OxSpringProperties() override;

  bool operator==(OxSpringProperties const& other) const;
  bool operator!=(OxSpringProperties const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxXmlBasicType<double> const& springConstant() const { return m_springConstant; }
  virtual void setSpringConstant(double k) { m_springConstant.value() = k; }
  virtual RealVector const& weightingFactors() const { return m_weightingFactors; }
  virtual void setWeightingFactors(RealVector const& w) { m_weightingFactors = w; }
  virtual RealVector const& springOffsets() const { return m_springOffsets; }
  virtual void setSpringOffsets(RealVector const& o) { m_springOffsets = o; }
  virtual LabelVector const& associatedJoints() const { return m_associatedJoints; }
  virtual void setAssociatedJoints(LabelVector const& labels) { m_associatedJoints = labels; }
  /// k times the weighted sum of (q - offset) over the terms; a label the
  /// manipulator lacks drops its term with a message; unequal list sizes
  /// give 0 with a message.
  virtual double torque(OxIndividualManipulator const& manipulator, OxPositionState const& state) const;

  static OxSpringProperties nullObject() { return OxSpringProperties(); }
  /// k 10, one term (1, 0.5, "testLabel1").
  static OxSpringProperties testObject();

  /// The torque for the active state's position state.
  virtual double torque(OxIndividualManipulator const& manipulator,
                        OxManipulatorActiveState const& state) const;

private:
  OxXmlBasicType<double> m_springConstant{0.0};
  RealVector m_weightingFactors;
  RealVector m_springOffsets;
  LabelVector m_associatedJoints;
};

#endif
