#ifndef OX_MANIPULATOR_OXDAMPERPROPERTIES_H
#define OX_MANIPULATOR_OXDAMPERPROPERTIES_H

#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxIndividualManipulator;
class OxManipulatorActiveState;
class OxVelocityState;

/// A damper on a link's joint, working on a weighted sum of the joint rates
/// of the same manipulator named by their link labels. Term i is
/// (weight i, joint label i); the two lists are parallel.
class OxDamperProperties : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealVector;
  typedef OxXmlVectorType<OxXmlBasicType<std::string> > LabelVector;

  OxDamperProperties() = default;
  OxDamperProperties(OxDamperProperties const& other);
  OxDamperProperties& operator=(OxDamperProperties const& other);
  ~OxDamperProperties() override;

  bool operator==(OxDamperProperties const& other) const;
  bool operator!=(OxDamperProperties const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxXmlBasicType<double> const& damperConstant() const { return m_damperConstant; }
  virtual void setDamperConstant(double c) { m_damperConstant.value() = c; }
  virtual RealVector const& weightingFactors() const { return m_weightingFactors; }
  virtual void setWeightingFactors(RealVector const& w) { m_weightingFactors = w; }
  virtual LabelVector const& associatedJoints() const { return m_associatedJoints; }
  virtual void setAssociatedJoints(LabelVector const& labels) { m_associatedJoints = labels; }
  /// c times the weighted sum of the joint rates; a label the manipulator
  /// lacks drops its term with a message; unequal list sizes give 0 with a
  /// message.
  virtual double torque(OxIndividualManipulator const& manipulator, OxVelocityState const& state) const;

  static OxDamperProperties nullObject() { return OxDamperProperties(); }
  /// c 2, one term (1, "testLabel1").
  static OxDamperProperties testObject();

  /// The torque for the active state's velocity state.
  virtual double torque(OxIndividualManipulator const& manipulator,
                        OxManipulatorActiveState const& state) const;

private:
  OxXmlBasicType<double> m_damperConstant{0.0};
  RealVector m_weightingFactors;
  LabelVector m_associatedJoints;
};

#endif
