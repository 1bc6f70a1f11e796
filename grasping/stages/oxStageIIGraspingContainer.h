#ifndef OX_GRASPING_STAGES_OXSTAGEIIGRASPINGCONTAINER_H
#define OX_GRASPING_STAGES_OXSTAGEIIGRASPINGCONTAINER_H

#include "grasping/stages/oxBaseStageIIGraspingModule.h"
#include "xml/oxXmlVariableElementType.h"

/// Holds at most one stage-II module ("stageIIGraspingContainer"), owned,
/// written as one child named by its kind and created from that name (the pass-through).
class OxStageIIGraspingContainer : public OxXmlVariableElementType<OxBaseStageIIGraspingModule> {
public:
  OxStageIIGraspingContainer() = default;
  OxStageIIGraspingContainer(OxStageIIGraspingContainer const& other) = default;
  OxStageIIGraspingContainer& operator=(OxStageIIGraspingContainer const& other) = default;
  ~OxStageIIGraspingContainer() override;

  bool operator==(OxStageIIGraspingContainer const& other) const {
    return OxXmlVariableElementType<OxBaseStageIIGraspingModule>::operator==(other);
  }
  bool operator!=(OxStageIIGraspingContainer const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxStageIIGraspingContainer(*this); }
  OxXmlObject* newObject() const override { return new OxStageIIGraspingContainer(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxStageIIGraspingContainer.xml" with copies.
  bool selfTest() const override;
  /// Hands the precursor to the held module; nothing when empty.
  virtual void setPrecursorPointer(OxBaseStageIGraspingModule* precursor);

  /// False when the container is empty, else the held module's answer.
  virtual bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                              unsigned int objectIndex, OxStatedSystem const& handSystem,
                              unsigned int handIndex);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxStageIIGraspingContainer(); }
  static OxStageIIGraspingContainer nullObject() { return OxStageIIGraspingContainer(); }
  /// Holds a pass-through.
  static OxStageIIGraspingContainer testObject();
};

#endif
