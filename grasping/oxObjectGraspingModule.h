#ifndef OX_GRASPING_OXOBJECTGRASPINGMODULE_H
#define OX_GRASPING_OXOBJECTGRASPINGMODULE_H

#include "grasping/stages/oxStageIGraspingContainer.h"
#include "grasping/stages/oxStageIIGraspingContainer.h"
#include "grasping/stages/oxStageIIIGraspingContainer.h"
#include "xml/oxXmlCompoundType.h"

/// The grasping pipeline configured for one kind of object
/// ("objectGraspingModule"): three stage containers. calculateGrasp links
/// stage II to the held stage-I module and stage III to the held stage-II
/// module, then asks stage III; the outputs come from stage III and read the
/// results of the last calculateGrasp.
///
/// Copies, assigned modules and modules read from XML are unlinked until
/// their next calculateGrasp; since equality compares the links, a linked
/// module and an unlinked copy compare unequal. Unlinked, the outputs are
/// empty objects held by the stages.
class OxObjectGraspingModule : public OxXmlCompoundType {
public:
  OxObjectGraspingModule() = default;
  OxObjectGraspingModule(OxObjectGraspingModule const& other);
  OxObjectGraspingModule& operator=(OxObjectGraspingModule const& other);
  ~OxObjectGraspingModule() override;

  bool operator==(OxObjectGraspingModule const& other) const;
  bool operator!=(OxObjectGraspingModule const& other) const { return !(*this == other); }

  void registerComponents() override;
  /// Reading replaces the stage modules, so the stages end unlinked.
  bool read(OxXmlReader& reader) override;
  OxXmlObject* clone() const override { return new OxObjectGraspingModule(*this); }
  OxXmlObject* newObject() const override { return new OxObjectGraspingModule(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxObjectGraspingModule.xml" with copies.
  bool selfTest() const override;

  virtual OxToken token() const { return classToken(); }
  virtual OxStageIGraspingContainer const& stageIGraspingContainer() const { return m_stageI; }
  /// The setters store a copy and unlink the stage above, whose precursor
  /// was the module just replaced.
  virtual void setStageIGraspingContainer(OxStageIGraspingContainer const& container);
  virtual OxStageIIGraspingContainer const& stageIIGraspingContainer() const { return m_stageII; }
  virtual void setStageIIGraspingContainer(OxStageIIGraspingContainer const& container);
  virtual OxStageIIIGraspingContainer const& stageIIIGraspingContainer() const { return m_stageIII; }
  virtual void setStageIIIGraspingContainer(OxStageIIIGraspingContainer const& container);
  /// Links the stages, then stage III's answer: true only when all three
  /// stages are filled and the stage-I calculator succeeded.
  virtual bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                              unsigned int objectIndex, OxStatedSystem const& handSystem,
                              unsigned int handIndex);
  virtual OxEndEffectorSet& endEffectorSet(double progress, bool& changed);
  virtual OxEndEffectorSet& endEffectorSetForForceControl();
  virtual OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress);
  virtual OxManipulatorEndEffectorPlacement& endEffectorPositionsForForceControl();
  virtual OxGraspForces& graspForces();

  static OxToken const& classToken();
  static OxObjectGraspingModule nullObject() { return OxObjectGraspingModule(); }
  /// The test objects of the three containers.
  static OxObjectGraspingModule testObject();

private:
  void unlink();

  OxStageIGraspingContainer m_stageI;
  OxStageIIGraspingContainer m_stageII;
  OxStageIIIGraspingContainer m_stageIII;
};

#endif
