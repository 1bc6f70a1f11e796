#ifndef OX_SIMULATIONANALYSIS_WRITERS_OXOUTPUTWRITERVECTOR_H
#define OX_SIMULATIONANALYSIS_WRITERS_OXOUTPUTWRITERVECTOR_H

#include "simulationAnalysis/writers/oxBaseOutputWriter.h"
#include "xml/oxXmlVariableVectorType.h"

/// The output writers of a capture run, in file order, each written under
/// its kind's element name and created from it. Element "outputWriterVector".
class OxOutputWriterVector : public OxXmlVariableVectorType<OxBaseOutputWriter> {
public:
  OxOutputWriterVector() = default;
  OxOutputWriterVector(OxOutputWriterVector const& other) = default;
  OxOutputWriterVector& operator=(OxOutputWriterVector const& other) = default;
  ~OxOutputWriterVector() override;

  OxToken token() const override { return classToken(); }
  /// Mathematica, MATLAB, MRD, text and XML, in this order.
  void registerComponentCreators() override;
  /// True when some writer's token has the local name of `kind`; namespaces
  /// are not compared.
  virtual bool isWriterIncluded(OxToken const& kind) const;

  OxXmlObject* clone() const override { return new OxOutputWriterVector(*this); }
  OxXmlObject* newObject() const override { return new OxOutputWriterVector(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxOutputWriterVector.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxOutputWriterVector(); }
  static OxOutputWriterVector nullObject() { return OxOutputWriterVector(); }
  /// One writer of each kind, in registration order.
  static OxOutputWriterVector testObject();
};

#endif
