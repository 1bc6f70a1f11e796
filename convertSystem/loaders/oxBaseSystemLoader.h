#ifndef OX_CONVERTSYSTEM_LOADERS_OXBASESYSTEMLOADER_H
#define OX_CONVERTSYSTEM_LOADERS_OXBASESYSTEMLOADER_H

#include <string>

#include "convertSystem/loaders/oxPhysicalSystemExpander.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxVisualizableStatedSystem;

/// Base of every loader that reads a file of some format into a system
/// document. It holds the expander that wraps what a loader read into a
/// system and two load options: loadAsPolygon (stored, written and compared,
/// consulted by no format loader) and the load-as-cutting flag (never written
/// or compared, but copied), which makes the mesh loaders build cutting
/// meshes. Only loaders that call this class's registerComponents from their
/// own write the expander and loadAsPolygon.
class OxBaseSystemLoader : public OxXmlCompoundType {
public:
  /// A default expander, loadAsPolygon true, the cutting flag false.
  OxBaseSystemLoader();
  OxBaseSystemLoader(OxBaseSystemLoader const& other);
  ~OxBaseSystemLoader() override;
  OxBaseSystemLoader& operator=(OxBaseSystemLoader const& other);

  /// The expander under "physicalSystemExpander", then "loadAsPolygon".
  void registerComponents() override;

  virtual OxPhysicalSystemExpander const& physicalSystemExpander() const;
  virtual void setPhysicalSystemExpander(OxPhysicalSystemExpander const& expander);
  virtual bool const& loadAsPolygon() const;
  virtual void setLoadAsPolygon(bool const& flag);
  virtual void setLoadAsCuttingPhyExt(bool const& flag);
  virtual OxToken token() const = 0;
  /// Fills `document` from the file `fileName` and returns true; on failure a
  /// message (type 4) and false, with what was already assigned to
  /// `document` left in place. A loader keeps nothing between loads unless
  /// its class says so.
  virtual bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                    std::string const& fileName) const = 0;

  /// The expanders and loadAsPolygon; the cutting flag takes no part.
  bool operator==(OxBaseSystemLoader const& other) const;
  bool operator!=(OxBaseSystemLoader const& other) const { return !(*this == other); }

protected:
  /// Read by the mesh loaders when they choose the kind of mesh to build.
  bool m_loadAsCuttingPhyExt;

private:
  OxPhysicalSystemExpander m_physicalSystemExpander;
  OxXmlBasicType<bool> m_loadAsPolygon;
};

#endif
