/*
 * Defines the interface's destructor; its operations are pure virtual or inline.
 */
#include "grasping/stages/oxBaseStageIGraspingModule.h"

OxBaseStageIGraspingModule::~OxBaseStageIGraspingModule() = default;
