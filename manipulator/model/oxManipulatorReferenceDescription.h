#ifndef OX_MANIPULATOR_OXMANIPULATORREFERENCEDESCRIPTION_H
#define OX_MANIPULATOR_OXMANIPULATORREFERENCEDESCRIPTION_H

#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// Says that its holder is a reference: a manipulator that takes its link tree, shapes and self-collision map
/// from the first manipulator of the system with the referenced label. Plain data: the flag and the label are
/// independent, and the holder does the resolving.
class OxManipulatorReferenceDescription : public OxXmlCompoundType {
public:
  OxManipulatorReferenceDescription() = default;
  OxManipulatorReferenceDescription(OxManipulatorReferenceDescription const& other)
      : OxXmlCompoundType(other),
        m_isManipulatorReferenced(other.m_isManipulatorReferenced),
        m_referencedManipulatorLabel(other.m_referencedManipulatorLabel) {}
  ~OxManipulatorReferenceDescription() override = default;

  OxManipulatorReferenceDescription& operator=(OxManipulatorReferenceDescription const& other) {
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      m_isManipulatorReferenced.value() = other.m_isManipulatorReferenced.value();
      m_referencedManipulatorLabel.value() = other.m_referencedManipulatorLabel.value();
    }
    return *this;
  }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual bool isManipulatorReferenced() const { return m_isManipulatorReferenced.value(); }
  virtual void setIsManipulatorReferenced(bool value) { m_isManipulatorReferenced.value() = value; }
  virtual std::string const& referencedManipulatorLabel() const {
    return m_referencedManipulatorLabel.value();
  }
  virtual void setReferencedManipulatorLabel(std::string const& label) {
    m_referencedManipulatorLabel.value() = label;
  }

  bool operator==(OxManipulatorReferenceDescription const& other) const;
  bool operator!=(OxManipulatorReferenceDescription const& other) const { return !(*this == other); }

  static OxManipulatorReferenceDescription nullObject() { return OxManipulatorReferenceDescription(); }
  /// Flag true, label "referenceManipulator".
  static OxManipulatorReferenceDescription testObject();
  static OxXmlObject* creator() { return new OxManipulatorReferenceDescription(); }

private:
  OxXmlBasicType<bool> m_isManipulatorReferenced{false};
  OxXmlBasicType<std::string> m_referencedManipulatorLabel;
};

#endif
