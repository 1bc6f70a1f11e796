/*
 * Leads an expression from its container to the state of its manipulator. contextOf() comes first,
 * and its result must be tested for null, since activeStateOf() and dofOf() take the context by
 * reference. These two answer with null or 0 when something is absent, and zeroColumn() then
 * supplies a result of the right length.
 */
#include "control/expressions/oxMeasureGradientDetail.h"

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/velocity/oxVelocityControlActiveStates.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"

namespace OxMeasureGradient {

// An element in no container gives null too, as dynamic_cast passes a null pointer through.
OxControlExpressionContainer const* contextOf(OxExpressionElement const& element) {
  return dynamic_cast<OxControlExpressionContainer const*>(element.container());
}

OxManipulatorActiveState* activeStateOf(OxControlExpressionContainer const& context, char const* where) {
  OxVelocityControlSystem const* system = context.velocityControlSystem();
  // Tested apart from the lookup, because the second warning reads the number of active states
  // through this pointer.
  if (system == nullptr) {
    Ox::Print::instance().write(4, "%s: no velocity control system, so no state to differentiate at.\n",
                                where);
    return nullptr;
  }
  OxManipulatorActiveState* state = OxVelocityControlActiveStates::activeState(system, context.index());
  if (state == nullptr)
    Ox::Print::instance().write(4, "%s: manipulator index %u is outside the %u active states.\n", where,
                                context.index(), static_cast<unsigned int>(system->activeStates().size()));
  return state;
}

unsigned int dofOf(OxControlExpressionContainer const& context, bool fixedBase) {
  OxIndividualManipulator const* manipulator = context.individualManipulator();
  if (manipulator == nullptr) return 0;
  // An arm with 7 joints gives 7 on a fixed base and 13 on a free one.
  return fixedBase ? manipulator->jointDof() : manipulator->jointAndBaseDof();
}

void zeroColumn(OxReArray& result, unsigned int rows) { result.setToZeros(rows, 1); }

void copyValues(OxXmlVectorType<OxXmlBasicType<double> > const& values, std::vector<double>& out) {
  // Resizing first also drops surplus entries left from a longer list.
  out.resize(values.size());
  for (unsigned int i = 0; i < out.size(); ++i) out[i] = values[i].value();
}

}  // namespace OxMeasureGradient
