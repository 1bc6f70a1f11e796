#ifndef OX_GRASPING_STAGES_OXSTAGEIIGRASPINGPASSTHROUGH_H
#define OX_GRASPING_STAGES_OXSTAGEIIGRASPINGPASSTHROUGH_H

#include "grasping/stages/oxBaseStageIIGraspingModule.h"

/// The stage-II module that adds nothing ("stageIIGraspingPassThrough",
/// an empty element): requests go to the precursor and its results come
/// back unchanged. Unlinked, calculateGrasp is false and the outputs are
/// empty objects of its own.
class OxStageIIGraspingPassThrough : public OxBaseStageIIGraspingModule {
public:
  OxStageIIGraspingPassThrough() = default;
  OxStageIIGraspingPassThrough(OxStageIIGraspingPassThrough const& other) = default;
  OxStageIIGraspingPassThrough& operator=(OxStageIIGraspingPassThrough const& other) = default;
  ~OxStageIIGraspingPassThrough() override;

  bool operator==(OxStageIIGraspingPassThrough const& other) const {
    return OxBaseStageIIGraspingModule::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxStageIIGraspingPassThrough(*this); }
  OxXmlObject* newObject() const override { return new OxStageIIGraspingPassThrough(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxStageIIGraspingPassThrough.xml" with copies.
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
  static OxXmlObject* creator() { return new OxStageIIGraspingPassThrough(); }
  static OxStageIIGraspingPassThrough nullObject() { return OxStageIIGraspingPassThrough(); }
  static OxStageIIGraspingPassThrough testObject() { return OxStageIIGraspingPassThrough(); }

private:
  OxEmptyGraspOutputs m_empty;
};

#endif
