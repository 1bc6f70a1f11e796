#include "grasping/oxBaseHandGraspingModule.h"

OxBaseHandGraspingModule::~OxBaseHandGraspingModule() = default;
