#ifndef OX_SIMULATIONSTUDY_STUDIES_OXBASICSTUDYVECTOR_H
#define OX_SIMULATIONSTUDY_STUDIES_OXBASICSTUDYVECTOR_H

#include "simulationStudy/studies/oxBasicStudy.h"
#include "xml/oxXmlVariableVectorType.h"

/// Basic and reachability studies, each written under its kind's element
/// name, owned and copied deeply. Element "basicStudyVector".
class OxBasicStudyVector : public OxXmlVariableVectorType<OxBasicStudy> {
public:
  OxBasicStudyVector() = default;
  OxBasicStudyVector(OxBasicStudyVector const& other) = default;
  OxBasicStudyVector& operator=(OxBasicStudyVector const& other) = default;
  ~OxBasicStudyVector() override;

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override;

  OxXmlObject* clone() const override { return new OxBasicStudyVector(*this); }
  OxXmlObject* newObject() const override { return new OxBasicStudyVector(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxBasicStudyVector.xml" and copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxBasicStudyVector(); }
  static OxBasicStudyVector nullObject() { return OxBasicStudyVector(); }
  /// A basic and a reachability study, both samples.
  static OxBasicStudyVector testObject();
};

#endif
