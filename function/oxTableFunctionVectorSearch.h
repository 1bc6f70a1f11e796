#ifndef OX_FUNCTION_OXTABLEFUNCTIONVECTORSEARCH_H
#define OX_FUNCTION_OXTABLEFUNCTIONVECTORSEARCH_H

#include <vector>

#include "function/oxVectorSearchEnums.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlEnumType.h"
#include "xml/oxXmlVectorType.h"

/// The breakpoints of one independent dimension of a table function and how
/// a value is placed among them: the interval index i (breakpoints i and
/// i + 1) and the fraction t of the way through it.
///
/// init() checks the breakpoints (at least two, finite, strictly rising) and
/// the options, and must succeed before search() is used; reading a document
/// runs it, and read() fails with its message when it does. Element
/// "tableFunctionVectorSearch" with "independentVector", "lowerBoundaryOption",
/// "upperBoundaryOption" ("extrapolate", "clamp") and "searchOption"
/// ("linearSearch", "binarySearch"); defaults: no breakpoints, clamp at both
/// ends, binary search.
class OxTableFunctionVectorSearch : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealVector;

  OxTableFunctionVectorSearch();
  OxTableFunctionVectorSearch(OxTableFunctionVectorSearch const& other);
  OxTableFunctionVectorSearch& operator=(OxTableFunctionVectorSearch const& other);
  ~OxTableFunctionVectorSearch() override;
  /// The breakpoints and the three options (not the search state).
  bool operator==(OxTableFunctionVectorSearch const& other) const;
  bool operator!=(OxTableFunctionVectorSearch const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// The members, then init(): false when either fails.
  bool read(OxXmlReader& reader) override;

  virtual RealVector const& independentVector() const { return m_independentVector; }
  /// Takes the breakpoints; init() must run again before searching.
  virtual void setIndependentVector(RealVector const& breakpoints);
  virtual void setIndependentVector(std::vector<double> const& breakpoints);
  virtual unsigned int lowerBoundaryOption() const { return m_lowerBoundaryOption; }
  virtual void setLowerBoundaryOption(OxVectorSearchEnums::BOUNDARY_OPTION option);
  virtual unsigned int upperBoundaryOption() const { return m_upperBoundaryOption; }
  virtual void setUpperBoundaryOption(OxVectorSearchEnums::BOUNDARY_OPTION option);
  virtual unsigned int searchOption() const { return m_searchOption; }
  virtual void setSearchOption(OxVectorSearchEnums::SEARCH_OPTION option);

  /// Checks the breakpoints and options and prepares the search; a message
  /// and false when they cannot be used.
  virtual bool init();
  virtual bool isInitialised() const { return m_initialised; }
  /// Number of breakpoints.
  virtual unsigned int size() const { return static_cast<unsigned int>(m_breakpoints.size()); }

  /// Places x: interval index and fraction (within [0, 1] inside the
  /// breakpoints and for a clamped end; beyond 0 or 1 when extrapolating).
  /// True when x lies within the breakpoints; false beyond them, for NaN
  /// (placed at the first breakpoint) and before a successful init() (index
  /// 0, fraction 0). Allocates nothing.
  virtual bool search(double x, unsigned int& index, double& fraction) const;

  static OxToken const& classToken();
  static OxXmlObject* creator();
  static OxTableFunctionVectorSearch nullObject() { return OxTableFunctionVectorSearch(); }
  /// Breakpoints 0, 0.5, 2, 3; extrapolate below, clamp above; linear search;
  /// initialised.
  static OxTableFunctionVectorSearch testObject();

private:
  void registerEnumerations();
  unsigned int findInterval(double x) const;

  RealVector m_independentVector;
  OxXmlEnumType<unsigned int> m_lowerBoundaryOption;
  OxXmlEnumType<unsigned int> m_upperBoundaryOption;
  OxXmlEnumType<unsigned int> m_searchOption;

  // Search state, from init(): the checked breakpoints and the interval found
  // last (the linear search's starting point).
  std::vector<double> m_breakpoints;
  bool m_initialised = false;
  mutable unsigned int m_lastInterval = 0;
};

#endif
