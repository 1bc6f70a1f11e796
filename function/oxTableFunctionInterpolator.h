#ifndef OX_FUNCTION_OXTABLEFUNCTIONINTERPOLATOR_H
#define OX_FUNCTION_OXTABLEFUNCTIONINTERPOLATOR_H

#include <vector>

#include "function/oxCompositeFunctionElement.h"
#include "function/oxTableFunctionVectorSearch.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// Multilinear interpolation in tables over a grid of breakpoints: one
/// search per independent dimension and any number of dependent tables, each
/// holding one value per grid point. A table lists its values with the first
/// dimension varying slowest: the value at breakpoints (i0, i1, ..., iN-1)
/// is entry ((i0 n1 + i1) n2 + i2) ... with n_d the breakpoint count of
/// dimension d. evaluate() gives one value per table at the input point (one
/// coordinate per dimension), blending the 2^N surrounding grid values.
///
/// init() checks every search and that every table has exactly the grid's
/// number of values (at most m_theMaxGridSize), and sizes the work arrays;
/// reading a document runs it and fails with its message when it does.
/// evaluate() on an interpolator that is not initialised, or with an input
/// of the wrong length, writes a message and gives zeros (one per table)
/// with inRange false; a coordinate beyond its breakpoints follows its
/// search's boundary option and also clears inRange.
///
/// Element "tableFunctionInterpolator" with "independentData" (the
/// searches) and "dependentData" (the tables).
class OxTableFunctionInterpolator : public OxCompositeFunctionElement {
public:
  typedef OxXmlVectorType<OxTableFunctionVectorSearch> SearchVector;
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealVector;
  typedef OxXmlVectorType<RealVector> TableVector;

  OxTableFunctionInterpolator() = default;
  OxTableFunctionInterpolator(OxTableFunctionInterpolator const& other);
  OxTableFunctionInterpolator& operator=(OxTableFunctionInterpolator const& other);
  ~OxTableFunctionInterpolator() override;
  /// The element base, the searches and the tables (not the work arrays).
  bool operator==(OxTableFunctionInterpolator const& other) const;

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  OxToken token() const override;
  void registerComponents() override;
  /// The members, then init(): false when either fails.
  bool read(OxXmlReader& reader) override;

  std::vector<double> const& evaluate(std::vector<double> const& input, bool& inRange) const override;
  unsigned int outputSize() const override { return m_dependentData.size(); }

  virtual SearchVector const& independentData() const { return m_independentData; }
  virtual TableVector const& dependentData() const { return m_dependentData; }
  /// Appends one independent dimension; init() must run again.
  virtual void independentDataPushBack(OxTableFunctionVectorSearch const& search);
  /// Appends one dependent table; init() must run again.
  virtual void dependentDataPushBack(std::vector<double> const& table);
  virtual void dependentDataPushBack(RealVector const& table);
  virtual void clear();

  /// Initialises the searches and checks the tables against the grid; a
  /// message and false when they do not fit.
  virtual bool init();
  virtual bool isInitialised() const { return m_initialised; }

  static OxToken const& classToken();
  static OxXmlObject* creator();
  static OxTableFunctionInterpolator nullObject() { return OxTableFunctionInterpolator(); }
  /// Two dimensions (breakpoints 0, 1 and 0, 1, 2) and two tables, x0 + 10 x1
  /// and x0 x1; initialised.
  static OxTableFunctionInterpolator testObject();

  /// Largest grid (values per table) that init() accepts.
  static unsigned int const m_theMaxGridSize;

private:
  void copyWorkFrom(OxTableFunctionInterpolator const& other);

  SearchVector m_independentData;
  TableVector m_dependentData;

  // Work arrays, sized by init(): the tables as plain numbers, the stride of
  // each dimension in them, and the interval and fraction of each coordinate.
  bool m_initialised = false;
  std::vector<std::vector<double> > m_tables;
  std::vector<unsigned int> m_strides;
  mutable std::vector<unsigned int> m_intervals;
  mutable std::vector<double> m_fractions;
  mutable std::vector<double> m_output;
};

#endif
