#ifndef OX_GRASPING_OXHANDGRASPINGMODULE_H
#define OX_GRASPING_OXHANDGRASPINGMODULE_H

#include "grasping/oxBaseHandGraspingModule.h"

/// The hand grasping module ("handGraspingModule"): its decision tree
/// installs the pipeline for the object's shape in the object grasping
/// module, which then computes the grasp; the outputs are that module's.
class OxHandGraspingModule : public OxBaseHandGraspingModule {
public:
  OxHandGraspingModule() = default;
  OxHandGraspingModule(OxHandGraspingModule const& other) = default;
  OxHandGraspingModule& operator=(OxHandGraspingModule const& other) = default;
  ~OxHandGraspingModule() override;

  bool operator==(OxHandGraspingModule const& other) const {
    return OxBaseHandGraspingModule::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxHandGraspingModule(*this); }
  OxXmlObject* newObject() const override { return new OxHandGraspingModule(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxHandGraspingModule.xml" with copies.
  bool selfTest() const override;

  /// The tree's search, then, when it found a pipeline, that pipeline's
  /// grasp. Whatever the result, reports (type 4) which stages the object
  /// grasping module holds.
  bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                      unsigned int objectIndex, OxStatedSystem const& handSystem,
                      unsigned int handIndex) override;
  OxEndEffectorSet& endEffectorSet(double progress, bool& changed) override;
  OxEndEffectorSet& endEffectorSetForForceControl() override;
  OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress) override;
  OxManipulatorEndEffectorPlacement& endEffectorPositionsForForceControl() override;
  OxGraspForces& graspForces() override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxHandGraspingModule(); }
  static OxHandGraspingModule nullObject() { return OxHandGraspingModule(); }
  /// Described "left" (with the right hand's links, as the sample has always
  /// been), with the factory's hand tree.
  static OxHandGraspingModule testObject();
};

#endif
