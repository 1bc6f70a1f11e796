#ifndef OX_GRASPING_OXMANIPULATORGRASPINGMODULE_H
#define OX_GRASPING_OXMANIPULATORGRASPINGMODULE_H

#include <string>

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
  /// "handGraspingModule".
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxManipulatorGraspingModule(*this); }
  OxXmlObject* newObject() const override { return new OxManipulatorGraspingModule(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxManipulatorGraspingModule.xml" with copies.
  bool selfTest() const override;

  /// The first hand whose description equals `description` (case and
  /// blanks count), or null; it points into the list and stays valid while
  /// the list is unchanged.
  virtual OxBaseHandGraspingModule* getGraspingModule(std::string const& description) const;
  /// Appends a copy.
  virtual void pushBackGraspingModule(OxBaseHandGraspingModule const& hand) { pushBack(hand); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxManipulatorGraspingModule(); }
  static OxManipulatorGraspingModule nullObject() { return OxManipulatorGraspingModule(); }
  /// One hand, the hand grasping module's test object.
  static OxManipulatorGraspingModule testObject();
};

#endif
