#ifndef OX_GRASPING_OXMANIPULATORGRASPINGMODULE_H
#define OX_GRASPING_OXMANIPULATORGRASPINGMODULE_H

#include "grasping/oxBaseHandGraspingModule.h"
#include "xml/oxXmlVariableVectorType.h"

/// The hands of one manipulator: an owning list of hand grasping modules,
/// each written under its kind's element name and created from it. Element
/// "manipulatorGraspingModule". A simulation carries one per manipulator
/// and only stores, copies and compares them.
class OxManipulatorGraspingModule : public OxXmlVariableVectorType<OxBaseHandGraspingModule> {
public:
  OxManipulatorGraspingModule() = default;
  OxManipulatorGraspingModule(OxManipulatorGraspingModule const& other) = default;
  OxManipulatorGraspingModule& operator=(OxManipulatorGraspingModule const& other) = default;
  ~OxManipulatorGraspingModule() override;

  OxToken token() const override { return classToken(); }
  /// Registers the hand kinds; none is built into this library yet.
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxManipulatorGraspingModule(*this); }
  OxXmlObject* newObject() const override { return new OxManipulatorGraspingModule(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxManipulatorGraspingModule.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxManipulatorGraspingModule(); }
  static OxManipulatorGraspingModule nullObject() { return OxManipulatorGraspingModule(); }
  /// No hand yet: the hand kinds arrive with the grasp planners.
  static OxManipulatorGraspingModule testObject() { return OxManipulatorGraspingModule(); }
};

#endif
