#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXCAPTURECOLUMNPLAN_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXCAPTURECOLUMNPLAN_H

#include <cstddef>
#include <vector>

#include "simulationAnalysis/capture/oxDataCaptureType.h"

/// The types of a system capture in column order, laid out once so that a
/// row is copied from a flat list instead of a walk through the manipulator,
/// link and end-effector captures. It points into its owner's type lists:
/// the owner drops it whenever those lists or their flags change, and lays
/// it out again before the next row. A copy is a dropped plan, as its
/// pointers belong to the original.
class OxCaptureColumnPlan {
public:
  OxCaptureColumnPlan() = default;
  OxCaptureColumnPlan(OxCaptureColumnPlan const&) {}
  OxCaptureColumnPlan& operator=(OxCaptureColumnPlan const&) {
    drop();
    return *this;
  }

  bool isLaidOut() const { return m_laidOut; }
  /// Forgets the types; the list keeps its capacity, so laying the same
  /// columns out again allocates nothing.
  void drop() {
    m_types.clear();
    m_columns = 0;
    m_flagged = false;
    m_laidOut = false;
  }
  /// `forEachType(visit)` calls `visit` with every type in column order.
  template <class ForEachType>
  void layOut(ForEachType forEachType) {
    drop();
    forEachType([this](OxDataCaptureType const& type) { add(type); });
    m_laidOut = true;
  }
  /// Writes the active values of every type into `row` from position 0,
  /// never at or past `rowSize`; the number written. The same as every
  /// type's own `copyActiveValues` in column order.
  std::size_t copyActiveValues(OxXmlBasicType<double>* row, std::size_t rowSize) const;

private:
  typedef OxDataCaptureType::Values Values;
  struct PlannedType {
    OxDataCaptureType const* type;
    /// The value count at the layout.
    std::size_t size;
  };

  void add(OxDataCaptureType const& type);
  /// The types from `first` on, each through its own copy, from position
  /// `next`.
  std::size_t copyEachFrom(std::size_t first, OxXmlBasicType<double>* row, std::size_t next,
                           std::size_t rowSize) const;

  std::vector<PlannedType> m_types;
  /// The sum of the value counts at the layout.
  std::size_t m_columns = 0;
  /// Some type had disable flags at the layout.
  bool m_flagged = false;
  bool m_laidOut = false;
};

#endif
