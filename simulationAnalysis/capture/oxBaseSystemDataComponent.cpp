/*
 * Defines only the destructor; the other member functions are defaulted or pure virtual.
 */
#include "simulationAnalysis/capture/oxBaseSystemDataComponent.h"

OxBaseSystemDataComponent::~OxBaseSystemDataComponent() = default;
