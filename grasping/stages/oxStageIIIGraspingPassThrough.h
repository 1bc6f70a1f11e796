#ifndef OX_GRASPING_STAGES_OXSTAGEIIIGRASPINGPASSTHROUGH_H
#define OX_GRASPING_STAGES_OXSTAGEIIIGRASPINGPASSTHROUGH_H

#include "grasping/stages/oxBaseStageIIIGraspingModule.h"

/// The stage-III module that adds nothing ("stageIIIGraspingPassThrough",
/// an empty element): requests go to the precursor and its results come
/// back unchanged. Unlinked, calculateGrasp is false and the outputs are
/// empty objects of its own.
class OxStageIIIGraspingPassThrough : public OxBaseStageIIIGraspingModule {
public:
  OxStageIIIGraspingPassThrough() = default;
  OxStageIIIGraspingPassThrough(OxStageIIIGraspingPassThrough const& other) = default;
  OxStageIIIGraspingPassThrough& operator=(OxStageIIIGraspingPassThrough const& other) = default;
  ~OxStageIIIGraspingPassThrough() override;

  bool operator==(OxStageIIIGraspingPassThrough const& other) const {
    return OxBaseStageIIIGraspingModule::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxStageIIIGraspingPassThrough(*this); }
  OxXmlObject* newObject() const override { return new OxStageIIIGraspingPassThrough(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxStageIIIGraspingPassThrough.xml" with copies.
  bool selfTest() const override;

  bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                      unsigned int objectIndex, OxStatedSystem const& handSystem,
                      unsigned int handIndex) override;
  OxEndEffectorSet& endEffectorSet(double progress, bool& changed) override;
  OxEndEffectorSet& endEffectorSetForForceControl() override;
  OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress) override;
  OxManipulatorEndEffectorPlacement& endEffectorPositionsForForceControl() override;
  OxGraspForces& graspForces() override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxStageIIIGraspingPassThrough(); }
  static OxStageIIIGraspingPassThrough nullObject() { return OxStageIIIGraspingPassThrough(); }
  static OxStageIIIGraspingPassThrough testObject() { return OxStageIIIGraspingPassThrough(); }

private:
  OxEmptyGraspOutputs m_empty;
};

#endif
