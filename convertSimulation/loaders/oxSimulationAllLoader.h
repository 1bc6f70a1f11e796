#ifndef OX_CONVERTSIMULATION_LOADERS_OXSIMULATIONALLLOADER_H
#define OX_CONVERTSIMULATION_LOADERS_OXSIMULATIONALLLOADER_H

#include <string>

#include "convertSimulation/loaders/oxBaseSimulationLoader.h"
#include "convertSystem/loaders/oxSystemAllLoader.h"

class OxXmlReader;

/// Makes a ready-to-run simulation from a file of any supported format.
/// Located paths holding ".xml", ".oxx" or ".oxz" are XML documents (plain,
/// gzip for names ending ".xml.gz" or ".oxz", HTTP for "http://" names),
/// whose root element says whether it is a simulation or a system part to
/// wrap into one; every other file goes through the all-format system loader
/// and the simulation expander. Documents from URLs load no run-time class
/// libraries unless the application allows it.
class OxSimulationAllLoader : public OxBaseSimulationLoader {
public:
  OxSimulationAllLoader();
  OxSimulationAllLoader(OxSimulationAllLoader const& other);
  ~OxSimulationAllLoader() override;
  OxSimulationAllLoader& operator=(OxSimulationAllLoader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSimulationAllLoader.xml", an assigned and
  /// a copied loader; then loads "dllTest.sphere" and, when that works,
  /// writes the simulation to "selfTest/sphere.xml".
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// The expander, then the all-format system loader under the class's own
  /// element name "simulationAllLoader".
  void registerComponents() override;

  OxToken token() const override;
  /// The all-format system loader's result.
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;
  /// False, with the simulation untouched, when the file search finds no
  /// file (URLs included) or the file does not load.
  bool loadSimulationFromFile(OxSystemSimulation& simulation, std::string const& fileName) const override;
  /// Dispatches on the root element; false on a refused version, on a
  /// document that broke off or whose markup was not well formed (read past
  /// with the tokenizer's warnings), or on a root object that fails to read.
  /// A simulation root is read into `simulation` itself, so it holds what was
  /// read; a wrapped system part leaves `simulation` untouched.
  virtual bool loadSimulationFromStream(OxSystemSimulation& simulation, OxXmlReader& reader) const;
  /// Reads the named document ("http://" URL, gzip or plain file) without the
  /// file search; false when it cannot be opened.
  virtual bool loadSimulationFromXmlFile(OxSystemSimulation& simulation, std::string const& fileName) const;

  virtual OxSystemAllLoader const& systemAllLoader() const { return m_systemAllLoader; }
  virtual void setSystemAllLoader(OxSystemAllLoader const& loader) { m_systemAllLoader = loader; }

  bool operator==(OxSimulationAllLoader const& other) const;
  bool operator!=(OxSimulationAllLoader const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxSimulationAllLoader nullObject() { return OxSimulationAllLoader(); }
  static OxSimulationAllLoader testObject() { return OxSimulationAllLoader(); }
  static OxXmlObject* creator() { return new OxSimulationAllLoader(); }

private:
  OxSystemAllLoader m_systemAllLoader;
};

#endif
