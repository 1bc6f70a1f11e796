#ifndef OX_CONVERTSYSTEM_FORMATS_OXTECPLOTBRICKBUILDER_H
#define OX_CONVERTSYSTEM_FORMATS_OXTECPLOTBRICKBUILDER_H

class OxVisualizableStatedSystem;
struct OxTecplotGridData;

/// Turns a read Tecplot grid into a one-manipulator system document, with a
/// default expander: either a grid extent of every brick (build flag set) or
/// a polygon mesh of the outer faces of the bricks whose value reaches the
/// threshold, each brick's faces in a grey of an S-curve of its height above
/// the threshold. Either way the view is set from (100000, 0, 0) onto the
/// origin. Progress goes to the message sink (type 4); nothing fails.
class OxTecplotBrickBuilder {
public:
  /// Surface key prefix of the polygon path; the brick's rank by value follows.
  static char const m_theSurfaceKeyPrefix[];
  /// Bricks between two progress messages.
  static unsigned const m_theProgressInterval = 1000;

  /// Replaces `document`; the grid's vertices, bricks and colour table are
  /// consumed (emptied) on the way.
  void build(OxTecplotGridData& grid, OxVisualizableStatedSystem& document) const;

  void buildGridExtent(OxTecplotGridData& grid, OxVisualizableStatedSystem& document) const;
  /// Only bricks with eight corners give faces (one message counts the
  /// others); the bricks of an ordered zone take theirs from the lattice,
  /// those of a FEBRICK zone are read with them. No data values give an
  /// empty mesh. A face shared by two bricks
  /// above the threshold is emitted once, by the brick of higher value.
  void buildPolygonMesh(OxTecplotGridData& grid, OxVisualizableStatedSystem& document) const;
  /// Eye (100000, 0, 0), centre of interest at the origin, field of view
  /// 0.1, guide-frame axes 0.0762 and centre-of-interest sphere 0.0254; the
  /// other view settings are defaults.
  void setDistantView(OxVisualizableStatedSystem& document) const;
};

#endif
