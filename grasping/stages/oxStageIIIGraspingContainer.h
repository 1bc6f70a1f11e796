#ifndef OX_GRASPING_STAGES_OXSTAGEIIIGRASPINGCONTAINER_H
#define OX_GRASPING_STAGES_OXSTAGEIIIGRASPINGCONTAINER_H

#include "grasping/stages/oxBaseStageIIIGraspingModule.h"
#include "xml/oxXmlVariableElementType.h"

/// Holds at most one stage-III module ("stageIIIGraspingContainer"), owned,
/// written as one child named by its kind and created from that name (the pass-through).
class OxStageIIIGraspingContainer : public OxXmlVariableElementType<OxBaseStageIIIGraspingModule> {
public:
  OxStageIIIGraspingContainer() = default;
  OxStageIIIGraspingContainer(OxStageIIIGraspingContainer const& other) = default;
  OxStageIIIGraspingContainer& operator=(OxStageIIIGraspingContainer const& other) = default;
  ~OxStageIIIGraspingContainer() override;

  bool operator==(OxStageIIIGraspingContainer const& other) const {
    return OxXmlVariableElementType<OxBaseStageIIIGraspingModule>::operator==(other);
  }
  bool operator!=(OxStageIIIGraspingContainer const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxStageIIIGraspingContainer(*this); }
  OxXmlObject* newObject() const override { return new OxStageIIIGraspingContainer(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxStageIIIGraspingContainer.xml" with copies.
  bool selfTest() const override;
  /// Hands the precursor to the held module; nothing when empty.
  virtual void setPrecursorPointer(OxBaseStageIIGraspingModule* precursor);

  /// False when the container is empty, else the held module's answer.
  virtual bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                              unsigned int objectIndex, OxStatedSystem const& handSystem,
                              unsigned int handIndex);
  /// The held module's outputs; an empty container hands out empty objects
  /// of its own.
  virtual OxEndEffectorSet& endEffectorSet(double progress, bool& changed);
  virtual OxEndEffectorSet& endEffectorSetForForceControl();
  virtual OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress);
  virtual OxManipulatorEndEffectorPlacement& endEffectorPositionsForForceControl();
  virtual OxGraspForces& graspForces();

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxStageIIIGraspingContainer(); }
  static OxStageIIIGraspingContainer nullObject() { return OxStageIIIGraspingContainer(); }
  /// Holds a pass-through.
  static OxStageIIIGraspingContainer testObject();

private:
  OxEmptyGraspOutputs m_empty;
};

#endif
