#ifndef OX_SENSCORE_FILES_OXSPATIALGRID_H
#define OX_SENSCORE_FILES_OXSPATIALGRID_H

#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxImage;
class OxRealImageConversionParameters;

/// Real samples on a rectilinear grid (element "spatialGrid"): coordinates
/// per axis in increasing order, and numChannels values per point, channel
/// c of point (i0, i1) at data[c + numChannels (i0 + s0 i1)]. Grids of two
/// axes become images, axis 0 across and axis 1 down.
class OxSpatialGrid : public OxXmlCompoundType {
public:
  using Axis = OxXmlVectorType<OxXmlBasicType<double> >;
  using Axes = OxXmlVectorType<Axis>;

  OxSpatialGrid();
  OxSpatialGrid(OxSpatialGrid const& other);
  OxSpatialGrid& operator=(OxSpatialGrid const& other);
  ~OxSpatialGrid() override;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual Axes const& gridPoints() const;
  virtual void setGridPoints(Axes const& points);
  virtual unsigned int numChannels() const;
  virtual void setNumChannels(unsigned int channels);
  virtual std::string const& comments() const;
  virtual void setComments(std::string const& comments);
  virtual Axis const& data() const;
  virtual void setData(Axis const& data);
  /// Replaces the grid by a MAP text file: the count n (1 ... MaxMapCount),
  /// n coordinates of each axis and n x n values column by column, one a
  /// line; lines with "%" are comments. False, with a message, for a file
  /// that cannot be opened, a bad count, a line without a number or a file
  /// that ends early; the grid then has two empty axes.
  virtual bool readMap(std::string const& fileName);
  /// At the grid's smallest coordinate spacing. An empty image, with a
  /// message, for a grid that is not two non-empty axes, has fewer values
  /// than points x channels, a zero spacing, or a size beyond the caps.
  virtual void createImage(OxRealImageConversionParameters const& parameters, OxImage& image) const;
  /// Bilinear samples from the first coordinates on, in steps of the axis
  /// span over the size.
  virtual void createSizedImage(OxRealImageConversionParameters const& parameters, unsigned int width,
                                unsigned int height, OxImage& image) const;
  /// Logarithmic mapping between each channel's smallest and largest value.
  virtual void constructConversionParameters(OxRealImageConversionParameters& parameters) const;

  bool operator==(OxSpatialGrid const& other) const;

  static OxSpatialGrid nullObject() { return OxSpatialGrid(); }
  /// Both axes (-1, 0, 1), 3 channels, "test comment", values 0 ... 11.
  static OxSpatialGrid testObject();
  static OxXmlObject* creator() { return new OxSpatialGrid(); }

  /// Largest point count a MAP file may give each axis.
  static constexpr unsigned int MaxMapCount = 4096;

private:
  /// Two axes, none empty, and a value for every point and channel;
  /// otherwise the message with `where`, false.
  bool imageable(char const* where) const;

  Axes m_gridPoints;
  OxXmlBasicType<unsigned int> m_numChannels;
  OxXmlBasicType<std::string> m_comments;
  Axis m_data;
};

#endif
