#ifndef OX_SIMULATION_INTEGRATORS_OXINTEGRATORCONTAINER_H
#define OX_SIMULATION_INTEGRATORS_OXINTEGRATORCONTAINER_H

#include "simulation/integrators/oxBaseIntegrator.h"
#include "xml/oxXmlVariableElementType.h"

/// Holds at most one integrator of any kind, created by its element name;
/// the container owns it and copies deep. A new container is empty.
class OxIntegratorContainer : public OxXmlVariableElementType<OxBaseIntegrator> {
public:
  OxIntegratorContainer() = default;
  OxIntegratorContainer(OxIntegratorContainer const& other) = default;
  OxIntegratorContainer& operator=(OxIntegratorContainer const& other) = default;
  ~OxIntegratorContainer() override = default;

  OxToken token() const override;
  /// "adamsBashforthMoulton" only; other kinds come from run-time libraries.
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxIntegratorContainer(*this); }
  OxXmlObject* newObject() const override { return new OxIntegratorContainer(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxIntegratorContainer.xml" with copies.
  bool selfTest() const override;

  bool operator==(OxIntegratorContainer const& other) const {
    return OxXmlVariableElementType<OxBaseIntegrator>::operator==(other);
  }
  bool operator!=(OxIntegratorContainer const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxIntegratorContainer(); }
  static OxIntegratorContainer nullObject() { return OxIntegratorContainer(); }
  /// Holds the test Adams-Bashforth-Moulton integrator.
  static OxIntegratorContainer testObject();
};

#endif
