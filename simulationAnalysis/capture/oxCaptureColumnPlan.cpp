#include "simulationAnalysis/capture/oxCaptureColumnPlan.h"

void OxCaptureColumnPlan::add(OxDataCaptureType const& type) {
  // The members the type's own copy reads; flags change only through the
  // owner, which drops the plan, so a type without flags stays plain.
  Values::Container const& data = type.OxDataCaptureType::data().Values::vectorContainer();
  bool const plain =
      type.OxDataCaptureType::disableFlags().OxDataCaptureType::Flags::vectorContainer().empty();
  m_types.push_back(PlannedType{&type, plain ? &data : nullptr, data.size()});
}

std::size_t OxCaptureColumnPlan::copyActiveValues(OxXmlBasicType<double>* row, std::size_t rowSize) const {
  std::size_t next = 0;  // never past rowSize
  for (PlannedType const& planned : m_types) {
    if (planned.plainData != nullptr) {
      Values::Container const& data = *planned.plainData;
      std::size_t const n = planned.size;
      if (data.size() == n && n <= rowSize - next) {
        OxXmlBasicType<double> const* in = data.data();
        OxXmlBasicType<double>* out = row + next;
        // Most types of a row are one joint's single value.
        if (n == 1)
          out->value() = in->value();
        else
          for (std::size_t k = 0; k < n; ++k) out[k].value() = in[k].value();
        next += n;
        continue;
      }
    }
    // Flags, a value count that changed since the layout, or the row's end.
    next = planned.type->copyActiveValues(row, next, rowSize);
  }
  return next;
}
