#ifndef OX_CONTROL_ENDEFFECTORS_OXMANIPENDEFFECTORFORCE_H
#define OX_CONTROL_ENDEFFECTORS_OXMANIPENDEFFECTORFORCE_H

#include <vector>

#include "control/endEffectors/oxEndEffectorValueLists.h"
#include "xml/oxXmlCompoundType.h"

/// One list of force values per end-effector of one manipulator, in
/// the order of its set; list i holds end-effector i's doc() values in its
/// kind's row layout (the record does not check the lengths).
class OxManipulatorEndEffectorForce : public OxXmlCompoundType {
public:
  typedef OxEndEffectorValueLists::Values Values;
  typedef OxEndEffectorValueLists::Lists Lists;

  OxManipulatorEndEffectorForce() = default;
  OxManipulatorEndEffectorForce(OxManipulatorEndEffectorForce const& other);
  OxManipulatorEndEffectorForce& operator=(OxManipulatorEndEffectorForce const& other);
  ~OxManipulatorEndEffectorForce() override = default;

  bool operator==(OxManipulatorEndEffectorForce const& other) const;
  bool operator!=(OxManipulatorEndEffectorForce const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual Lists const& generalEndEffectorForces() const { return m_generalEndEffectorForces; }
  virtual Lists& generalEndEffectorForces() { return m_generalEndEffectorForces; }
  virtual void setGeneralEndEffectorForces(Lists const& lists) { m_generalEndEffectorForces = lists; }
  /// All lists one after the other, end-effector 0 first.
  virtual void getSingleVector(std::vector<double>& out) const;
  /// The sum of the lengths of all lists.
  virtual unsigned int doc() const;

  static OxManipulatorEndEffectorForce nullObject() { return OxManipulatorEndEffectorForce(); }
  /// Two lists of two values 2.0.
  static OxManipulatorEndEffectorForce testObject();
  static OxXmlObject* creator() { return new OxManipulatorEndEffectorForce(); }

private:
  Lists m_generalEndEffectorForces;
};

#endif
