#ifndef OX_MANIPULATOR_OXLINKREFERENCEDESCRIPTION_H
#define OX_MANIPULATOR_OXLINKREFERENCEDESCRIPTION_H

#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// Says that its holder is a reference: a link whose shapes are those of the link of the same manipulator
/// with the referenced label. Plain data: the flag and the label are independent, and the holder does the
/// resolving.
class OxLinkReferenceDescription : public OxXmlCompoundType {
public:
  OxLinkReferenceDescription() = default;
  OxLinkReferenceDescription(OxLinkReferenceDescription const& other)
      : OxXmlCompoundType(other),
        m_isShapeReferenced(other.m_isShapeReferenced),
        m_referencedLinkLabel(other.m_referencedLinkLabel) {}
  ~OxLinkReferenceDescription() override = default;

  OxLinkReferenceDescription& operator=(OxLinkReferenceDescription const& other) {
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      m_isShapeReferenced.value() = other.m_isShapeReferenced.value();
      m_referencedLinkLabel.value() = other.m_referencedLinkLabel.value();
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

  virtual bool isShapeReferenced() const { return m_isShapeReferenced.value(); }
  virtual void setIsShapeReferenced(bool value) { m_isShapeReferenced.value() = value; }
  virtual std::string const& referencedLinkLabel() const { return m_referencedLinkLabel.value(); }
  virtual void setReferencedLinkLabel(std::string const& label) { m_referencedLinkLabel.value() = label; }

  bool operator==(OxLinkReferenceDescription const& other) const;
  bool operator!=(OxLinkReferenceDescription const& other) const { return !(*this == other); }

  static OxLinkReferenceDescription nullObject() { return OxLinkReferenceDescription(); }
  /// Flag true, label "referenceLink".
  static OxLinkReferenceDescription testObject();
  static OxXmlObject* creator() { return new OxLinkReferenceDescription(); }

private:
  OxXmlBasicType<bool> m_isShapeReferenced{false};
  OxXmlBasicType<std::string> m_referencedLinkLabel;
};

#endif
