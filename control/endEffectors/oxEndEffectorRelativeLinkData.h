#ifndef OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORRELATIVELINKDATA_H
#define OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORRELATIVELINKDATA_H

#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// Whether an end-effector's placement is meant relative to another link of
/// the same manipulator, and to which (by link identifier). Always the member
/// "relativeLinkData" of an end-effector; it has no kind token of its own.
class OxEndEffectorRelativeLinkData : public OxXmlCompoundType {
public:
  OxEndEffectorRelativeLinkData() = default;
  OxEndEffectorRelativeLinkData(OxEndEffectorRelativeLinkData const& other);
  OxEndEffectorRelativeLinkData& operator=(OxEndEffectorRelativeLinkData const& other);
  ~OxEndEffectorRelativeLinkData() override = default;

  bool operator==(OxEndEffectorRelativeLinkData const& other) const;
  bool operator!=(OxEndEffectorRelativeLinkData const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual std::string const& relativeLinkID() const { return m_relativeLinkId.value(); }
  virtual void setRelativeLinkID(std::string const& id) { m_relativeLinkId.value() = id; }
  virtual bool isRelativeLink() const { return m_isRelativeLink.value(); }
  virtual void setIsRelativeLink(bool const& relative) { m_isRelativeLink.value() = relative; }

  /// The shared default (not relative) object.
  static OxEndEffectorRelativeLinkData const& referenceObject() { return m_theReferenceObject; }
  static OxEndEffectorRelativeLinkData nullObject() { return m_theReferenceObject; }
  /// Relative to "link-1".
  static OxEndEffectorRelativeLinkData testObject();
  static OxXmlObject* creator() { return new OxEndEffectorRelativeLinkData(); }

private:
  static OxEndEffectorRelativeLinkData const m_theReferenceObject;

  OxXmlBasicType<std::string> m_relativeLinkId{std::string()};
  OxXmlBasicType<bool> m_isRelativeLink{false};
};

#endif
