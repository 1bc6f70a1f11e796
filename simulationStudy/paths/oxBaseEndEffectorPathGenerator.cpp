/*
 * Gives the abstract generator base its out-of-line virtual destructor, with default behaviour.
 */
#include "simulationStudy/paths/oxBaseEndEffectorPathGenerator.h"

OxBaseEndEffectorPathGenerator::~OxBaseEndEffectorPathGenerator() = default;
