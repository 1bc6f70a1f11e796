#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXLINKDATACAPTURE_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXLINKDATACAPTURE_H

#include <string>

#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// The link-level capture types of one link, named by the link's identifier
/// (its label). Written alone its root element is "linkDataCapture".
class OxLinkDataCapture : public OxXmlCompoundType {
public:
  OxLinkDataCapture() = default;
  OxLinkDataCapture(OxLinkDataCapture const& other);
  OxLinkDataCapture& operator=(OxLinkDataCapture const& other);
  ~OxLinkDataCapture() override;

  bool operator==(OxLinkDataCapture const& other) const;
  bool operator!=(OxLinkDataCapture const& other) const { return !(*this == other); }

  std::string const& linkIdentifier() const { return m_linkIdentification.value(); }
  virtual void setLinkIdentifier(std::string const& identifier) { m_linkIdentification.value() = identifier; }
  virtual OxDataCaptureTypeVector const& dataCaptureVector() const { return m_dataCaptureTypeVector; }
  OxDataCaptureTypeVector& dataCaptureVector() { return m_dataCaptureTypeVector; }

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxLinkDataCapture(*this); }
  OxXmlObject* newObject() const override { return new OxLinkDataCapture(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxLinkDataCapture.xml" with copies.
  bool selfTest() const override;

  static OxLinkDataCapture nullObject() { return OxLinkDataCapture(); }
  /// The link "link-3" without capture types.
  static OxLinkDataCapture testObject();

private:
  OxXmlBasicType<std::string> m_linkIdentification;
  OxDataCaptureTypeVector m_dataCaptureTypeVector;
};

#endif
