#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXDATACAPTURETYPEVECTOR_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXDATACAPTURETYPEVECTOR_H

#include "simulationAnalysis/capture/oxDataCaptureType.h"
#include "xml/oxXmlVariableVectorType.h"

/// An owning list of capture types, each written under its kind's element
/// name and created from it. Element "dataCaptureTypeVector". Its creator map
/// is the registry of capture kinds.
class OxDataCaptureTypeVector : public OxXmlVariableVectorType<OxDataCaptureType> {
public:
  OxDataCaptureTypeVector() = default;
  OxDataCaptureTypeVector(OxDataCaptureTypeVector const& other) = default;
  OxDataCaptureTypeVector& operator=(OxDataCaptureTypeVector const& other) = default;
  ~OxDataCaptureTypeVector() override;

  OxToken token() const override { return classToken(); }
  /// Registers the seventeen capture kinds.
  void registerComponentCreators() override;
  /// The first element whose token equals `kind` (namespace and local name);
  /// its position goes to `index` when that is not null. Null, `index`
  /// untouched, when none matches.
  virtual OxDataCaptureType const* findDataCaptureByToken(OxToken const& kind, unsigned int* index) const;
  /// A new capture type of the kind registered under `kind`, owned by the
  /// caller; null, without a message, when none is registered.
  virtual OxDataCaptureType* newDataCaptureByToken(OxToken const& kind) const;

  OxXmlObject* clone() const override { return new OxDataCaptureTypeVector(*this); }
  OxXmlObject* newObject() const override { return new OxDataCaptureTypeVector(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxDataCaptureTypeVector.xml" with copies.
  bool selfTest() const override;

  /// One default object of every registered kind of `level`, in registry
  /// order (ascending by element name): what the captures of that level
  /// offer.
  static OxDataCaptureTypeVector kindsOfLevel(unsigned int level);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDataCaptureTypeVector(); }
  static OxDataCaptureTypeVector nullObject() { return OxDataCaptureTypeVector(); }
  /// An empty vector.
  static OxDataCaptureTypeVector testObject() { return OxDataCaptureTypeVector(); }

private:
  template <class Kind>
  void registerKind() {
    registerComponentCreator(Kind::classToken(), &Kind::creator);
  }
};

#endif
