/*
 * Locates a value among rising breakpoints and expresses it as an interval index and a fraction of
 * that interval. The setters store their value and withdraw the initialised state; init() checks
 * everything and copies the breakpoints into a plain array that the searching code reads. search()
 * settles values beyond the ends by the boundary options and leaves the rest to findInterval().
 * The linear search remembers its last interval in a mutable member, so even const calls change
 * the object.
 */
#include "function/oxTableFunctionVectorSearch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "function/oxFunctionTokens.h"

using namespace OxVectorSearchEnums;

OxTableFunctionVectorSearch::OxTableFunctionVectorSearch()
    : m_lowerBoundaryOption(CLAMP), m_upperBoundaryOption(CLAMP), m_searchOption(BINARY_SEARCH) {}

OxTableFunctionVectorSearch::OxTableFunctionVectorSearch(OxTableFunctionVectorSearch const& other)
    : OxXmlCompoundType(other),
      m_independentVector(other.m_independentVector),
      m_lowerBoundaryOption(other.m_lowerBoundaryOption),
      m_upperBoundaryOption(other.m_upperBoundaryOption),
      m_searchOption(other.m_searchOption),
      m_breakpoints(other.m_breakpoints),
      m_initialised(other.m_initialised),
      m_lastInterval(other.m_lastInterval) {}

OxTableFunctionVectorSearch& OxTableFunctionVectorSearch::operator=(OxTableFunctionVectorSearch const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_independentVector = other.m_independentVector;
    m_lowerBoundaryOption = static_cast<unsigned int>(other.m_lowerBoundaryOption);
    m_upperBoundaryOption = static_cast<unsigned int>(other.m_upperBoundaryOption);
    m_searchOption = static_cast<unsigned int>(other.m_searchOption);
    m_breakpoints = other.m_breakpoints;
    m_initialised = other.m_initialised;
    m_lastInterval = other.m_lastInterval;
  }
  return *this;
}

OxTableFunctionVectorSearch::~OxTableFunctionVectorSearch() = default;

bool OxTableFunctionVectorSearch::operator==(OxTableFunctionVectorSearch const& other) const {
  return OxXmlCompoundType::operator==(other) && m_independentVector == other.m_independentVector &&
         lowerBoundaryOption() == other.lowerBoundaryOption() &&
         upperBoundaryOption() == other.upperBoundaryOption() && searchOption() == other.searchOption();
}

OxXmlObject* OxTableFunctionVectorSearch::clone() const { return new OxTableFunctionVectorSearch(*this); }

OxXmlObject* OxTableFunctionVectorSearch::newObject() const { return new OxTableFunctionVectorSearch(); }

OxXmlObject* OxTableFunctionVectorSearch::creator() { return new OxTableFunctionVectorSearch(); }

bool OxTableFunctionVectorSearch::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxTableFunctionVectorSearch const*>(other);
}

bool OxTableFunctionVectorSearch::selfTest() const {
  std::string buffer;
  OxTableFunctionVectorSearch const sample = testObject();
  OxTableFunctionVectorSearch copy;
  return sample.writeToBuffer(buffer, classToken()) && copy.readFromBuffer(buffer) && copy == sample;
}

OxToken const& OxTableFunctionVectorSearch::classToken() { return OxFunction::OxTableFunctionVectorSearchToken; }

void OxTableFunctionVectorSearch::registerEnumerations() {
  for (OxXmlEnumType<unsigned int>* option : {&m_lowerBoundaryOption, &m_upperBoundaryOption}) {
    option->setEnumString(EXTRAPOLATE, "extrapolate");
    option->setEnumString(CLAMP, "clamp");
  }
  m_searchOption.setEnumString(LINEAR_SEARCH, "linearSearch");
  m_searchOption.setEnumString(BINARY_SEARCH, "binarySearch");
}

void OxTableFunctionVectorSearch::registerComponents() {
  registerEnumerations();
  registerComponent(OxFunction::OxIndependentVectorToken, &m_independentVector);
  registerComponent(OxFunction::OxLowerBoundaryOptionToken, &m_lowerBoundaryOption);
  registerComponent(OxFunction::OxUpperBoundaryOptionToken, &m_upperBoundaryOption);
  registerComponent(OxFunction::OxSearchOptionToken, &m_searchOption);
}

bool OxTableFunctionVectorSearch::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  // The order matters: with result first, a failed read would skip init() and could leave the
  // state of the earlier breakpoints in force.
  return init() && result;
}

// m_breakpoints keeps the previous list until init() runs, so size() still reports the old count
// meanwhile, while search() refuses.
void OxTableFunctionVectorSearch::setIndependentVector(RealVector const& breakpoints) {
  m_independentVector = breakpoints;
  m_initialised = false;
}

void OxTableFunctionVectorSearch::setIndependentVector(std::vector<double> const& breakpoints) {
  m_independentVector.clear();
  m_independentVector.reserve(static_cast<unsigned int>(breakpoints.size()));
  for (double x : breakpoints) m_independentVector.pushBack(OxXmlBasicType<double>(x));
  m_initialised = false;
}

// Options are validated in init() alone, so changing one calls for a new init() even though the
// breakpoints stay the same.
void OxTableFunctionVectorSearch::setLowerBoundaryOption(BOUNDARY_OPTION option) {
  m_lowerBoundaryOption = static_cast<unsigned int>(option);
  m_initialised = false;
}

void OxTableFunctionVectorSearch::setUpperBoundaryOption(BOUNDARY_OPTION option) {
  m_upperBoundaryOption = static_cast<unsigned int>(option);
  m_initialised = false;
}

void OxTableFunctionVectorSearch::setSearchOption(SEARCH_OPTION option) {
  m_searchOption = static_cast<unsigned int>(option);
  m_initialised = false;
}

bool OxTableFunctionVectorSearch::init() {
  m_initialised = false;
  m_lastInterval = 0;
  m_breakpoints.clear();
  unsigned int const n = m_independentVector.size();
  // Two breakpoints make the smallest interval; with fewer, the unsigned size() - 2 in search()
  // and findInterval() would wrap around.
  if (n < 2) {
    Ox::Print::instance().write(4, "OxTableFunctionVectorSearch::init(): expected at least 2 breakpoints, got %u\n",
                                n);
    return false;
  }
  // CLAMP and BINARY_SEARCH are the highest values of their enums, so these tests catch any other
  // number. An option added above them needs the limits raised.
  if (lowerBoundaryOption() > CLAMP || upperBoundaryOption() > CLAMP || searchOption() > BINARY_SEARCH) {
    Ox::Print::instance().write(4,
                                "OxTableFunctionVectorSearch::init(): unknown option (lower %u, upper %u, "
                                "search %u)\n",
                                lowerBoundaryOption(), upperBoundaryOption(), searchOption());
    return false;
  }
  m_breakpoints.reserve(n);
  for (unsigned int i = 0; i < n; ++i) {
    double const x = m_independentVector[i].value();
    // Written as !(x > previous) to refuse equal breakpoints too, since a repeated value would
    // make a zero gap for search() to divide by: 0, 0.5, 0.5 fails at breakpoint 2.
    if (!std::isfinite(x) || (i > 0 && !(x > m_breakpoints.back()))) {
      Ox::Print::instance().write(
          4, "OxTableFunctionVectorSearch::init(): breakpoint %u (%g) is not finite and above the one before\n", i,
          x);
      m_breakpoints.clear();
      return false;
    }
    m_breakpoints.push_back(x);
  }
  m_initialised = true;
  return true;
}

// The interval [b[i], b[i+1]] holding x, for x strictly inside the ends.
unsigned int OxTableFunctionVectorSearch::findInterval(double x) const {
  unsigned int const last = static_cast<unsigned int>(m_breakpoints.size()) - 2;
  if (searchOption() == BINARY_SEARCH) {
    // upper_bound finds the first breakpoint above x, and the one before it starts the interval.
    // Among 0, 0.5, 2, 3 the value 0.5 gives 2 - 1 = 1; the top value 3 gives 4 - 1 = 3, which
    // min() brings back to the last interval, 2. search() passes no x below the first breakpoint,
    // so the subtraction cannot wrap.
    auto const upper = std::upper_bound(m_breakpoints.begin(), m_breakpoints.end(), x);
    unsigned int const i = static_cast<unsigned int>(upper - m_breakpoints.begin()) - 1;
    return std::min(i, last);
  }
  // Walks down, then up, from the previous interval; at most one of the loops moves. From interval
  // 2, x = 0.25 steps to 1 and then 0. A value on an inner breakpoint lands in the interval above
  // it, as with the binary search.
  unsigned int i = std::min(m_lastInterval, last);
  while (i > 0 && x < m_breakpoints[i]) --i;
  while (i < last && x >= m_breakpoints[i + 1]) ++i;
  m_lastInterval = i;
  return i;
}

bool OxTableFunctionVectorSearch::search(double x, unsigned int& index, double& fraction) const {
  index = 0;
  fraction = 0.0;
  // NaN has to be stopped here: it compares false with both ends, so it would pass as an inside
  // value and give a NaN fraction.
  if (!m_initialised || std::isnan(x)) return false;
  unsigned int const last = static_cast<unsigned int>(m_breakpoints.size()) - 2;
  bool inside = true;
  if (x < m_breakpoints.front()) {
    inside = false;
    // Clamping returns index 0 and fraction 0 as set at the top. Extrapolating goes on to the
    // division with a negative offset: in testObject(), x = -0.25 gives -0.25 / 0.5 = -0.5.
    if (lowerBoundaryOption() == CLAMP) return false;
    index = 0;
  } else if (x > m_breakpoints.back()) {
    inside = false;
    index = last;
    // Fraction 1 of the last interval is the end breakpoint itself; index + 1 therefore stays a
    // valid breakpoint for the caller.
    if (upperBoundaryOption() == CLAMP) {
      fraction = 1.0;
      return false;
    }
  } else {
    index = findInterval(x);
  }
  double const low = m_breakpoints[index];
  double const high = m_breakpoints[index + 1];
  double const offset = x - low;
  double const gap = high - low;
  // The usual case: 1.25 between 0.5 and 2 gives 0.75 / 1.5 = 0.5. With breakpoints -1e308 and
  // 1e308 the gap overflows to infinity, and x = 0 would wrongly give 0; the halves below give
  // 0.5e308 / 1e308 = 0.5.
  if (std::isfinite(offset) && std::isfinite(gap)) {
    fraction = offset / gap;
    return inside;
  }
  // A difference beyond the largest real: the same ratio of the halves,
  // which stay finite for finite values.
  fraction = (0.5 * x - 0.5 * low) / (0.5 * high - 0.5 * low);
  return inside;
}

OxTableFunctionVectorSearch OxTableFunctionVectorSearch::testObject() {
  OxTableFunctionVectorSearch search;
  // Uneven gaps make the fraction depend on the interval found.
  search.setIndependentVector(std::vector<double>{0.0, 0.5, 2.0, 3.0});
  search.setLowerBoundaryOption(EXTRAPOLATE);
  search.setUpperBoundaryOption(CLAMP);
  search.setSearchOption(LINEAR_SEARCH);
  search.init();
  return search;
}
