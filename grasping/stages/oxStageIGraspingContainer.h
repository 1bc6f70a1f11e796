#ifndef OX_GRASPING_STAGES_OXSTAGEIGRASPINGCONTAINER_H
#define OX_GRASPING_STAGES_OXSTAGEIGRASPINGCONTAINER_H

#include "grasping/stages/oxBaseStageIGraspingModule.h"
#include "xml/oxXmlVariableElementType.h"

/// Holds at most one stage-I module ("stageIGraspingContainer"), owned,
/// written as one child named by its kind and created from that name (the five calculators of the right
/// hand).
class OxStageIGraspingContainer : public OxXmlVariableElementType<OxBaseStageIGraspingModule> {
public:
  OxStageIGraspingContainer() = default;
  OxStageIGraspingContainer(OxStageIGraspingContainer const& other) = default;
  OxStageIGraspingContainer& operator=(OxStageIGraspingContainer const& other) = default;
  ~OxStageIGraspingContainer() override;

  bool operator==(OxStageIGraspingContainer const& other) const {
    return OxXmlVariableElementType<OxBaseStageIGraspingModule>::operator==(other);
  }
  bool operator!=(OxStageIGraspingContainer const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxStageIGraspingContainer(*this); }
  OxXmlObject* newObject() const override { return new OxStageIGraspingContainer(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxStageIGraspingContainer.xml" with copies.
  bool selfTest() const override;

  /// False when the container is empty, else the held module's answer.
  virtual bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                              unsigned int objectIndex, OxStatedSystem const& handSystem,
                              unsigned int handIndex);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxStageIGraspingContainer(); }
  static OxStageIGraspingContainer nullObject() { return OxStageIGraspingContainer(); }
  /// Holds the sphere calculator's test object.
  static OxStageIGraspingContainer testObject();
};

#endif
