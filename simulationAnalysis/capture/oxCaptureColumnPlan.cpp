#include "simulationAnalysis/capture/oxCaptureColumnPlan.h"

namespace {

std::size_t byteSpan(void const* begin, void const* end) {
  return static_cast<std::size_t>(static_cast<char const*>(end) - static_cast<char const*>(begin));
}

}  // namespace

void OxCaptureColumnPlan::add(OxDataCaptureType const& type) {
  // The members the type's own copy reads; flags change only through the
  // owner, which drops the plan, so a type without flags stays so.
  std::size_t const size = type.OxDataCaptureType::data().Values::vectorContainer().size();
  if (!type.OxDataCaptureType::disableFlags().OxDataCaptureType::Flags::vectorContainer().empty())
    m_flagged = true;
  m_types.push_back(PlannedType{&type, size});
  m_columns += size;
}

std::size_t OxCaptureColumnPlan::copyActiveValues(OxXmlBasicType<double>* row, std::size_t rowSize) const {
  if (m_flagged || m_columns > rowSize) return copyEachFrom(0, row, 0, rowSize);
  // No flags and the layout's columns fit: while every type still holds its
  // laid-out count, its values are all active and end within the row, so
  // neither the flags nor the row's end need a look per type.
  OxXmlBasicType<double>* out = row;
  PlannedType const* const begin = m_types.data();
  PlannedType const* const end = begin + m_types.size();
  for (PlannedType const* planned = begin; planned != end; ++planned) {
    Values::Container const& data = planned->type->OxDataCaptureType::data().Values::vectorContainer();
    std::size_t const n = planned->size;
    OxXmlBasicType<double> const* in = data.data();
    // The count compared in bytes, which spares the division of `size()`.
    if (byteSpan(in, in + data.size()) != n * sizeof(OxXmlBasicType<double>))
      return copyEachFrom(static_cast<std::size_t>(planned - begin), row, static_cast<std::size_t>(out - row),
                          rowSize);
    // Most types of a row are one joint's single value.
    if (n == 1)
      out->value() = in->value();
    else
      for (std::size_t k = 0; k < n; ++k) out[k].value() = in[k].value();
    out += n;
  }
  return static_cast<std::size_t>(out - row);
}

std::size_t OxCaptureColumnPlan::copyEachFrom(std::size_t first, OxXmlBasicType<double>* row,
                                              std::size_t next, std::size_t rowSize) const {
  for (std::size_t t = first; t < m_types.size(); ++t)
    next = m_types[t].type->copyActiveValues(row, next, rowSize);
  return next;
}
