#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXSIMULATIONMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXSIMULATIONMODIFICATION_H

#include <initializer_list>
#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxSystemSimulation;

/// A change of one aspect of a simulation before it runs. A deterministic
/// kind holds what it changes twice: as typed members (not written) and as
/// the flat list of modification values (written), with one description per
/// value; setFromModificationValues rebuilds the typed members from the
/// values. Addressed by the manipulator index and a minor index that each
/// refinement registers under its own element.
class OxSimulationModification : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > Values;
  typedef OxXmlVectorType<OxXmlBasicType<std::string> > Descriptions;

  /// The minor index that addresses a manipulator's base (-2 as a signed value).
  static unsigned int const BaseIndex = 0xFFFFFFFEu;

  OxSimulationModification() = default;
  OxSimulationModification(OxSimulationModification const& other);
  OxSimulationModification& operator=(OxSimulationModification const& other);
  ~OxSimulationModification() override;

  bool operator==(OxSimulationModification const& other) const;
  bool operator!=(OxSimulationModification const& other) const { return !(*this == other); }

  virtual OxToken token() const = 0;
  /// Applies the modification; false when it could not (nothing changed).
  virtual bool modifySimulation(OxSystemSimulation& simulation) const = 0;
  virtual unsigned int manipulatorIndex() const { return m_manipulatorIndex.value(); }
  virtual void setManipulatorIndex(unsigned int index) { m_manipulatorIndex.setValue(index); }
  virtual unsigned int minorIndex() const { return m_minorIndex.value(); }
  virtual void setMinorIndex(unsigned int index) { m_minorIndex.setValue(index); }
  virtual Descriptions const& modificationValueDescriptions() const { return m_descriptions; }
  virtual Values const& modificationValues() const { return m_values; }
  /// Replaces the values, then rebuilds the typed members from them.
  virtual void setModificationValues(Values const& values);
  /// Rebuilds the typed members; a list shorter than the kind needs leaves
  /// them unchanged.
  virtual void setFromModificationValues() = 0;

  /// The compound read, then setFromModificationValues; the compound read's
  /// result.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override { return OxXmlCompoundType::write(writer); }
  /// The manipulator index, the descriptions and the values; refinements
  /// register the minor index.
  void registerComponents() override;

protected:
  OxXmlBasicType<unsigned int>& minorIndexMember() { return m_minorIndex; }
  Descriptions& descriptionsMember() { return m_descriptions; }
  Values& valuesMember() { return m_values; }
  /// Value i, which the caller knows to exist.
  void setValue(unsigned int i, double value) { m_values[i].setValue(value); }
  double value(unsigned int i) const { return m_values[i].value(); }
  void addDescription(char const* description) {
    m_descriptions.pushBack(OxXmlBasicType<std::string>(description));
  }
  /// Resizes the values, keeping the leading ones and filling with 0.
  void resizeValues(unsigned int n) { m_values.resize(n); }
  /// For the setters of a kind with several typed members: a list shorter
  /// than the kind's layout (given or read so) is laid out again from
  /// `members`, in value order, so that no setter writes past its end and
  /// members and values stay in step; a full list is left as it is.
  void layOutShortValues(std::initializer_list<double> members);

private:
  OxXmlBasicType<unsigned int> m_manipulatorIndex{0u};
  OxXmlBasicType<unsigned int> m_minorIndex{0u};
  Descriptions m_descriptions;
  Values m_values;
};

#endif
