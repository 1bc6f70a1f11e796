#ifndef OX_CONTROL_ENDEFFECTORS_OXMANIPENDEFFECTORVELOCITY_H
#define OX_CONTROL_ENDEFFECTORS_OXMANIPENDEFFECTORVELOCITY_H

#include <vector>

#include "control/endEffectors/oxEndEffectorValueLists.h"
#include "xml/oxXmlCompoundType.h"

/// One list of velocity values per end-effector of one manipulator, in
/// the order of its set; list i holds end-effector i's doc() values in its
/// kind's row layout (the record does not check the lengths).
class OxManipulatorEndEffectorVelocity : public OxXmlCompoundType {
public:
  typedef OxEndEffectorValueLists::Values Values;
  typedef OxEndEffectorValueLists::Lists Lists;

  OxManipulatorEndEffectorVelocity() = default;
  explicit OxManipulatorEndEffectorVelocity(Lists const& lists) : m_generalEndEffectorVelocities(lists) {}
  OxManipulatorEndEffectorVelocity(OxManipulatorEndEffectorVelocity const& other);
  OxManipulatorEndEffectorVelocity& operator=(OxManipulatorEndEffectorVelocity const& other);
  ~OxManipulatorEndEffectorVelocity() override = default;

  bool operator==(OxManipulatorEndEffectorVelocity const& other) const;
  bool operator!=(OxManipulatorEndEffectorVelocity const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual Lists const& generalEndEffectorVelocities() const { return m_generalEndEffectorVelocities; }
  virtual Lists& generalEndEffectorVelocities() { return m_generalEndEffectorVelocities; }
  virtual void setGeneralEndEffectorVelocities(Lists const& lists) { m_generalEndEffectorVelocities = lists; }
  /// Replaces list i; false when i is not below the number of lists.
  virtual bool setGeneralEndEffectorVelocity(unsigned int i, Values const& values);
  /// All lists one after the other, end-effector 0 first.
  virtual void getSingleVector(std::vector<double>& out) const;
  /// The listed end-effectors' lists in the order of the index list.
  virtual void getSingleVector(std::vector<unsigned int> const& indices, std::vector<double>& out) const;
  /// The sum of the lengths of all lists.
  virtual unsigned int doc() const;
  /// The sum of the lengths of the listed lists; 0 for an empty list.
  virtual unsigned int doc(std::vector<unsigned int> const& indices) const;

  static OxManipulatorEndEffectorVelocity nullObject() { return OxManipulatorEndEffectorVelocity(); }
  /// Two lists of two values 2.0.
  static OxManipulatorEndEffectorVelocity testObject();
  static OxXmlObject* creator() { return new OxManipulatorEndEffectorVelocity(); }

private:
  Lists m_generalEndEffectorVelocities;
};

#endif
