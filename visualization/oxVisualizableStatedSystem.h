#ifndef OX_VISUALIZATION_OXVISUALIZABLESTATEDSYSTEM_H
#define OX_VISUALIZATION_OXVISUALIZABLESTATEDSYSTEM_H

#include <string>

#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"
#include "xml/oxXmlCompoundType.h"

class OxManipulatorSystemState;

/// The document of a system file (root "visualizableStatedSystem"): a stated
/// system with the visualization parameters that say how to show it, both held
/// by value. The stated system shares its manipulator system copy-on-write with
/// the one it came from; every change of the system goes through it.
class OxVisualizableStatedSystem : public OxXmlCompoundType {
public:
  typedef OxStatedSystem::SurfaceMap SurfaceMap;

  OxVisualizableStatedSystem();
  OxVisualizableStatedSystem(OxVisualizableStatedSystem const& other);
  ~OxVisualizableStatedSystem() override;
  OxVisualizableStatedSystem& operator=(OxVisualizableStatedSystem const& other);

  OxXmlObject* clone() const override;
  /// Round trips of five samples through gzip files under "selfTest", then an
  /// assigned and a copied document; prints nothing.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxVisualizationParameters const& visualizationParameters() const;
  virtual void setVisualizationParameters(OxVisualizationParameters const& parameters);
  virtual OxStatedSystem const& statedSystem() const;
  /// The manipulator system becomes shared with `stated`.
  virtual void setStatedSystem(OxStatedSystem const& stated);
  /// Takes `stated` and frames it for viewing: the eye `factor` bounding-sphere
  /// radii from the centre along +z, a field of view that just holds the
  /// sphere, and one light at the eye in place of the lights held. Render
  /// parameters, display options and GUI-object parameters stay.
  virtual void setFromStatedSystem(OxStatedSystem const& stated, double factor);
  /// Unchecked, as the stated system takes it.
  virtual void setState(OxManipulatorSystemState const& state);
  virtual void setToMidpointState();
  virtual bool setSurfacesByKey(OxShapeStateCacheKey const& key, SurfaceMap const& surfaces);
  /// Appends the other document's manipulators and states; its visualization
  /// parameters are not used.
  virtual bool mergeWith(OxVisualizableStatedSystem const& other);
  virtual bool scaleManipulatorBy(unsigned int index, double factor);

  bool operator==(OxVisualizableStatedSystem const& other) const;
  bool operator!=(OxVisualizableStatedSystem const& other) const { return !(*this == other); }

  static OxVisualizableStatedSystem nullObject() { return OxVisualizableStatedSystem(); }
  static OxXmlObject* creator() { return new OxVisualizableStatedSystem(); }

  // Sample documents (in a file of their own). The builder samples live in a
  // system whose up-gravity is (0, 9.8, 0) and are lit by the sample lights.

  /// OxStatedSystem::testObject() with OxVisualizationParameters::testObject().
  static OxVisualizableStatedSystem testObject();
  /// The builder's box, seen from (0, 0, 2).
  static OxVisualizableStatedSystem testObject2();
  /// OxStatedSystem::testObject7(), seen from (0, 10, 10).
  static OxVisualizableStatedSystem testObject3();
  /// The builder's polygon mesh, seen from (0, 0, 3).
  static OxVisualizableStatedSystem testObject4();
  /// The builder's shape union and then its ground plane, seen from (0, 0, 3).
  static OxVisualizableStatedSystem testObject5();
  /// One fixed textured box mesh "object1", seen from (0, 0, 0.7).
  static OxVisualizableStatedSystem testObject6();
  static OxVisualizableStatedSystem testObjectSphere(double radius, bool banded);
  static OxVisualizableStatedSystem testObjectCapsule(double const& length, double const& radius,
                                                      bool const& banded);
  static OxVisualizableStatedSystem testObjectBox(double const& x, double const& y, double const& z,
                                                  std::string const& label, double const& a1,
                                                  double const& a2, double const& a3);

private:
  OxVisualizationParameters m_visualizationParameters;
  OxStatedSystem m_statedSystem;
};

#endif
