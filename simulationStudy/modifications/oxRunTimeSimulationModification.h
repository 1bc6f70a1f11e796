#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXRUNTIMESIMULATIONMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXRUNTIMESIMULATIONMODIFICATION_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxSystemSimulation;

/// A change of a running simulation at given times (seconds, ascending):
/// entry k is due once the simulated time reaches times[k]. Each call
/// applies at most the one entry of the next-entry counter, so every entry
/// is applied once, in order. The counter is not written: an object read
/// from a document starts at entry 0, reading into an existing object keeps
/// its counter; equality and copies include it.
class OxRunTimeSimulationModification : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > Times;

  OxRunTimeSimulationModification() = default;
  OxRunTimeSimulationModification(OxRunTimeSimulationModification const& other);
  OxRunTimeSimulationModification& operator=(OxRunTimeSimulationModification const& other);
  ~OxRunTimeSimulationModification() override;

  bool operator==(OxRunTimeSimulationModification const& other) const;
  bool operator!=(OxRunTimeSimulationModification const& other) const { return !(*this == other); }

  virtual OxToken token() const = 0;
  /// Applies the next entry when it is due at t, advancing the counter.
  virtual bool modifySimulation(double t, OxSystemSimulation& simulation) const = 0;
  /// The next-entry counter back to 0.
  virtual void reset() { m_nextEntry = 0u; }
  virtual unsigned int manipulatorIndex() const { return m_manipulatorIndex.value(); }
  virtual void setManipulatorIndex(unsigned int index) { m_manipulatorIndex.setValue(index); }
  virtual unsigned int minorIndex() const { return m_minorIndex.value(); }
  virtual void setMinorIndex(unsigned int index) { m_minorIndex.setValue(index); }
  virtual Times const& times() const { return m_times; }

  /// The index of the next entry to apply.
  unsigned int nextEntry() const { return m_nextEntry; }

  void registerComponents() override;

protected:
  Times& timesMember() { return m_times; }
  OxXmlBasicType<unsigned int>& minorIndexMember() { return m_minorIndex; }
  void advance() const { ++m_nextEntry; }
  /// Cuts the times and the entries (a list of `entryCount`) to the shorter
  /// of the two after a read, reporting the mismatch; gives the common length.
  unsigned int commonLength(char const* kind, char const* entries, unsigned int entryCount);

private:
  OxXmlBasicType<unsigned int> m_manipulatorIndex{0u};
  OxXmlBasicType<unsigned int> m_minorIndex{0u};
  Times m_times;
  /// Advanced by the const modifySimulation.
  mutable unsigned int m_nextEntry = 0u;
};

#endif
