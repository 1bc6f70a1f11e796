#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXDATACAPTURETYPE_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXDATACAPTURETYPE_H

#include <algorithm>
#include <cstddef>
#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxSystemSimulation;
struct OxCaptureSources;

/// One recorded quantity of a running simulation, with a fixed number of
/// columns, one label per column and a level: 0 a manipulator (or its base),
/// 1 one link or joint, 2 one end-effector. Column i is disabled when flag i
/// exists and is true; missing flags mean active, flags past the data size
/// have no effect. Only the flags and labels are written; the last captured
/// values are copied and compared but not written.
class OxDataCaptureType : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<bool> > Flags;
  typedef OxXmlVectorType<OxXmlBasicType<std::string> > Labels;
  typedef OxXmlVectorType<OxXmlBasicType<double> > Values;

  /// Levels told by `type()`.
  enum Level : unsigned int { manipulatorLevel = 0, linkLevel = 1, endEffectorLevel = 2 };

  OxDataCaptureType() = default;
  OxDataCaptureType(OxDataCaptureType const& other);
  OxDataCaptureType& operator=(OxDataCaptureType const& other);
  ~OxDataCaptureType() override;

  /// Flags, labels and the last captured values.
  bool operator==(OxDataCaptureType const& other) const;
  bool operator!=(OxDataCaptureType const& other) const { return !(*this == other); }

  virtual Flags const& disableFlags() const { return m_disableFlags; }
  virtual void setDisableFlags(Flags const& flags) { m_disableFlags = flags; }
  /// Label i, or an empty string when there is none.
  virtual std::string const& label(unsigned int i) const;
  virtual OxToken token() const = 0;
  virtual std::string const& description() const = 0;
  /// Resets the data to zeros, then records the kind's values of manipulator
  /// `manipulatorIndex` (and link or end-effector `subIndex`, by level) from
  /// the simulation. False, without a message, when a source is missing;
  /// the simulation is not changed.
  virtual bool captureData(OxSystemSimulation const& simulation, unsigned int const& manipulatorIndex,
                           unsigned int const& subIndex);
  /// The same from sources already gathered from a simulation (one gather
  /// serves a whole row).
  virtual bool captureFrom(OxCaptureSources const& sources, unsigned int manipulatorIndex,
                           unsigned int subIndex) = 0;
  virtual unsigned int dataSize() const = 0;
  /// The number of columns that are not disabled.
  virtual unsigned int activeDataSize() const;
  /// One of `Level`.
  virtual unsigned int type() const = 0;
  virtual Values const& data() const { return m_data; }
  /// Writes the active values in column order into `row` from position
  /// `next`, never at or past `rowSize`; the position after the last one
  /// written.
  /// Inline: a row calls it for every type it holds.
  std::size_t copyActiveValues(OxXmlBasicType<double>* row, std::size_t next, std::size_t rowSize) const {
    // The members, not the virtual accessors.
    Values::Container const& data = m_data.Values::vectorContainer();
    Flags::Container const& flags = m_disableFlags.Flags::vectorContainer();
    std::size_t const count = data.size();
    if (flags.empty()) {
      std::size_t const n = next < rowSize ? std::min(count, rowSize - next) : 0;
      OxXmlBasicType<double> const* in = data.data();
      OxXmlBasicType<double>* out = row + next;
      for (std::size_t k = 0; k < n; ++k) out[k].value() = in[k].value();
      return next + n;
    }
    std::size_t const flagged = std::min(flags.size(), count);
    for (std::size_t k = 0; k < count && next < rowSize; ++k)
      if (k >= flagged || !flags[k].value()) row[next++].value() = data[k].value();
    return next;
  }

  void registerComponents() override;

protected:
  /// For the kinds' constructors: the column labels, and the data sized to
  /// `dataSize` zeros.
  void setLabelsAndSize(Labels const& labels, unsigned int dataSize);
  Values& dataValues() { return m_data; }

private:
  Flags m_disableFlags;
  Labels m_dataLabels;
  Values m_data;
};

#endif
