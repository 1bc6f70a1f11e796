#include "simulation/control/oxBaseJointControllerSystem.h"

OxBaseJointControllerSystem::~OxBaseJointControllerSystem() = default;

OxBaseJointControllerSystem& OxBaseJointControllerSystem::operator=(
    OxBaseJointControllerSystem const& other) {
  if (this != &other) OxBaseExpressionTreeElement::operator=(other);
  return *this;
}
