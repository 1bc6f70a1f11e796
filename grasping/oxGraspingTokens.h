#ifndef OX_GRASPING_OXGRASPINGTOKENS_H
#define OX_GRASPING_OXGRASPINGTOKENS_H

#include "xml/oxToken.h"

/// Token constants of the grasping library; its element names share the
/// control namespace.
namespace OxGrasping {

inline std::string const OxGraspingNamespace = OxXml::OxNamespaceBase + "ct#";

// Manipulator and hand grasping modules.
inline OxToken const OxManipulatorGraspingModuleToken = OxGraspingNamespace + "manipulatorGraspingModule";
inline OxToken const OxHandGraspingModuleToken = OxGraspingNamespace + "handGraspingModule";
inline OxToken const OxHandDescriptorToken = OxGraspingNamespace + "handDescription";
inline OxToken const OxLinkIdentifiersToken = OxGraspingNamespace + "linkIdentifiers";
inline OxToken const OxGraspingDecisionTreeToken = OxGraspingNamespace + "graspingDecisionTree";

// The three-stage pipeline.
inline OxToken const OxObjectGraspingModuleToken = OxGraspingNamespace + "objectGraspingModule";
inline OxToken const OxStageIGraspingContainerToken = OxGraspingNamespace + "stageIGraspingContainer";
inline OxToken const OxStageIIGraspingContainerToken = OxGraspingNamespace + "stageIIGraspingContainer";
inline OxToken const OxStageIIIGraspingContainerToken = OxGraspingNamespace + "stageIIIGraspingContainer";
inline OxToken const OxStageIIGraspingPassThroughToken = OxGraspingNamespace + "stageIIGraspingPassThrough";
inline OxToken const OxStageIIIGraspingPassThroughToken = OxGraspingNamespace + "stageIIIGraspingPassThrough";

// Stage-I calculators of the right five-fingered hand.
inline OxToken const OxStageISphereGraspingRhToken = OxGraspingNamespace + "stageISphereGraspingRh";
inline OxToken const OxStageINewSphereGraspingRhToken = OxGraspingNamespace + "stageINewSphereGraspingRh";
inline OxToken const OxStageICapsuleGraspingRhToken = OxGraspingNamespace + "stageICapsuleGraspingRh";
inline OxToken const OxStageIBarbellGraspingRhToken = OxGraspingNamespace + "stageIBarbellGraspingRh";
inline OxToken const OxStageIBoxGraspingRhToken = OxGraspingNamespace + "stageIBoxGraspingRh";

// Decision trees: the container, the branch member, branches and leaves.
inline OxToken const OxGraspingDecisionTreeContainerToken =
    OxGraspingNamespace + "graspingDecisionTreeContainer";
inline OxToken const OxBreakPointToken = OxGraspingNamespace + "breakPoint";
inline OxToken const OxDecisionTreeSphereBranchToken = OxGraspingNamespace + "sphereBranch";
inline OxToken const OxDecisionTreeCapsuleBranchToken = OxGraspingNamespace + "capsuleBranch";
inline OxToken const OxDecisionTreeBoxBranchToken = OxGraspingNamespace + "boxBranch";
inline OxToken const OxDecisionTreeConvexBranchToken = OxGraspingNamespace + "convexBranch";
inline OxToken const OxGraspingDecisionTreeSphereToken = OxGraspingNamespace + "graspingDecisionTreeSphere";
inline OxToken const OxGraspingDecisionTreeCapsuleToken = OxGraspingNamespace + "graspingDecisionTreeCapsule";
inline OxToken const OxGraspingDecisionTreeBarbellToken = OxGraspingNamespace + "graspingDecisionTreeBarbell";
inline OxToken const OxGraspingDecisionTreeBoxToken = OxGraspingNamespace + "graspingDecisionTreeBox";

// Declared for documents of other tools; no class here registers them.
inline OxToken const OxBreakPointTesterToken = OxGraspingNamespace + "breakPointTester";
inline OxToken const OxGraspingDecisionTreeTestContainerToken =
    OxGraspingNamespace + "graspingDecisionTreeTestContainer";

}  // namespace OxGrasping

#endif
