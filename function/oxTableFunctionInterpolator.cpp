/*
 * Interpolates linearly in each dimension of a breakpoint grid, giving one value per dependent
 * table. Adding or clearing data marks the object uninitialised; init() then prepares the
 * searches, derives a stride per dimension and copies the tables into plain arrays. evaluate()
 * takes an interval and a fraction from each search and sums the weighted table values at the
 * corners of that cell. Though const, it writes mutable work arrays and returns a reference to one
 * of them, so the next call on the same object overwrites the earlier result, and threads need an
 * object each.
 */
#include "function/oxTableFunctionInterpolator.h"

#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "function/oxFunctionTokens.h"

// 4194304 values. An initialised search has at least two breakpoints, so this also limits a grid
// to 22 dimensions, which keeps the corner count in evaluate() within 64 bits.
unsigned int const OxTableFunctionInterpolator::m_theMaxGridSize = 1u << 22;

OxTableFunctionInterpolator::OxTableFunctionInterpolator(OxTableFunctionInterpolator const& other)
    : OxCompositeFunctionElement(other),
      m_independentData(other.m_independentData),
      m_dependentData(other.m_dependentData) {
  copyWorkFrom(other);
}

OxTableFunctionInterpolator& OxTableFunctionInterpolator::operator=(OxTableFunctionInterpolator const& other) {
  if (this != &other) {
    OxCompositeFunctionElement::operator=(other);
    m_independentData = other.m_independentData;
    m_dependentData = other.m_dependentData;
    copyWorkFrom(other);
  }
  return *this;
}

void OxTableFunctionInterpolator::copyWorkFrom(OxTableFunctionInterpolator const& other) {
  // The flag must travel with the arrays it vouches for: a true flag beside empty arrays would let
  // evaluate() index past them.
  m_initialised = other.m_initialised;
  m_tables = other.m_tables;
  m_strides = other.m_strides;
  m_intervals = other.m_intervals;
  m_fractions = other.m_fractions;
  m_output = other.m_output;
}

OxTableFunctionInterpolator::~OxTableFunctionInterpolator() = default;

bool OxTableFunctionInterpolator::operator==(OxTableFunctionInterpolator const& other) const {
  return OxCompositeFunctionElement::operator==(other) && m_independentData == other.m_independentData &&
         m_dependentData == other.m_dependentData;
}

OxXmlObject* OxTableFunctionInterpolator::clone() const { return new OxTableFunctionInterpolator(*this); }

OxXmlObject* OxTableFunctionInterpolator::newObject() const { return new OxTableFunctionInterpolator(); }

OxXmlObject* OxTableFunctionInterpolator::creator() { return new OxTableFunctionInterpolator(); }

bool OxTableFunctionInterpolator::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxTableFunctionInterpolator const*>(other);
}

bool OxTableFunctionInterpolator::selfTest() const {
  std::string buffer;
  OxTableFunctionInterpolator const sample = testObject();
  OxTableFunctionInterpolator copy;
  return sample.writeToBuffer(buffer, classToken()) && copy.readFromBuffer(buffer) && copy == sample;
}

OxToken OxTableFunctionInterpolator::token() const { return classToken(); }

OxToken const& OxTableFunctionInterpolator::classToken() { return OxFunction::OxTableFunctionInterpolatorToken; }

void OxTableFunctionInterpolator::registerComponents() {
  OxCompositeFunctionElement::registerComponents();
  registerComponent(OxFunction::OxIndependentDataToken, &m_independentData);
  registerComponent(OxFunction::OxDependentDataToken, &m_dependentData);
}

bool OxTableFunctionInterpolator::read(OxXmlReader& reader) {
  bool const result = OxCompositeFunctionElement::read(reader);
  // init() stands first so that && cannot skip it: even after a failed read, m_initialised is
  // settled for the data now held.
  return init() && result;
}

void OxTableFunctionInterpolator::independentDataPushBack(OxTableFunctionVectorSearch const& search) {
  m_independentData.pushBack(search);
  m_initialised = false;
}

void OxTableFunctionInterpolator::dependentDataPushBack(std::vector<double> const& table) {
  RealVector values;
  values.reserve(static_cast<unsigned int>(table.size()));
  for (double v : table) values.pushBack(OxXmlBasicType<double>(v));
  dependentDataPushBack(values);
}

void OxTableFunctionInterpolator::dependentDataPushBack(RealVector const& table) {
  m_dependentData.pushBack(table);
  m_initialised = false;
}

void OxTableFunctionInterpolator::clear() {
  m_independentData.clear();
  m_dependentData.clear();
  m_initialised = false;
}

bool OxTableFunctionInterpolator::init() {
  // Lowered before the checks, so an early return leaves evaluate() refusing even when m_strides
  // is partly rewritten.
  m_initialised = false;
  unsigned int const dimensions = m_independentData.size();
  if (dimensions == 0) {
    Ox::Print::instance().write(4, "OxTableFunctionInterpolator::init(): no independent dimension\n");
    return false;
  }
  // Strides from the last dimension (fastest) to the first; the grid size is
  // capped before it can overflow.
  m_strides.assign(dimensions, 1);
  unsigned long long grid = 1;
  for (unsigned int d = dimensions; d-- > 0;) {
    OxTableFunctionVectorSearch& search = m_independentData[d];
    // Must precede size(), which counts checked breakpoints and is 0 until the search's own init()
    // has filled them.
    if (!search.init()) {
      Ox::Print::instance().write(4, "OxTableFunctionInterpolator::init(): dimension %u cannot be searched\n", d);
      return false;
    }
    // The stride is the product of the later dimensions' breakpoint counts. With 2 and 3
    // breakpoints, dimension 1 gets stride 1, dimension 0 gets stride 3, and the grid ends at 6.
    m_strides[d] = static_cast<unsigned int>(grid);
    grid *= search.size();
    if (grid > m_theMaxGridSize) {
      Ox::Print::instance().write(4, "OxTableFunctionInterpolator::init(): grid of more than %u values\n",
                                  m_theMaxGridSize);
      return false;
    }
  }
  unsigned int const tables = m_dependentData.size();
  // An exact match keeps the offsets formed in evaluate() inside the table. Having no tables is
  // accepted; evaluate() then returns an empty vector.
  for (unsigned int k = 0; k < tables; ++k) {
    if (m_dependentData[k].size() != grid) {
      Ox::Print::instance().write(4, "OxTableFunctionInterpolator::init(): table %u: expected %llu values, got %u\n",
                                  k, grid, m_dependentData[k].size());
      return false;
    }
  }
  m_tables.assign(tables, std::vector<double>());
  for (unsigned int k = 0; k < tables; ++k) {
    RealVector const& source = m_dependentData[k];
    m_tables[k].resize(source.size());
    for (unsigned int i = 0; i < source.size(); ++i) m_tables[k][i] = source[i].value();
  }
  m_intervals.assign(dimensions, 0);
  m_fractions.assign(dimensions, 0.0);
  m_output.assign(tables, 0.0);
  m_initialised = true;
  return true;
}

std::vector<double> const& OxTableFunctionInterpolator::evaluate(std::vector<double> const& input,
                                                                 bool& inRange) const {
  unsigned int const dimensions = m_independentData.size();
  if (!m_initialised || input.size() != dimensions) {
    if (!m_initialised)
      Ox::Print::instance().write(4, "OxTableFunctionInterpolator::evaluate(): not initialised\n");
    else
      Ox::Print::instance().write(4, "OxTableFunctionInterpolator::evaluate(): expected %u coordinates, got %u\n",
                                  dimensions, static_cast<unsigned int>(input.size()));
    m_output.assign(m_dependentData.size(), 0.0);
    inRange = false;
    return m_output;
  }
  inRange = true;
  // search() stands left of && so that it runs for each dimension; with inRange first, one
  // coordinate out of range would leave later intervals and fractions as the previous call set
  // them.
  for (unsigned int d = 0; d < dimensions; ++d)
    inRange = m_independentData[d].search(input[d], m_intervals[d], m_fractions[d]) && inRange;

  for (double& value : m_output) value = 0.0;
  // Each corner of the surrounding cell: bit d of the mask picks the upper
  // breakpoint of dimension d; its weight is the product of the fractions.
  unsigned long long const corners = 1ull << dimensions;
  // In testObject() the input (0.5, 1.25) gives intervals 0 and 1 with fractions 0.5 and 0.25.
  // Masks 0 to 3 reach offsets 1, 4, 2 and 5 with weights 0.375, 0.375, 0.125 and 0.125, so the
  // first table gives 3.75 + 4.125 + 2.5 + 2.625 = 13, which is 0.5 + 10 * 1.25.
  for (unsigned long long mask = 0; mask < corners; ++mask) {
    double weight = 1.0;
    unsigned int offset = 0;
    for (unsigned int d = 0; d < dimensions; ++d) {
      bool const upper = (mask >> d) & 1u;
      weight *= upper ? m_fractions[d] : 1.0 - m_fractions[d];
      offset += (m_intervals[d] + (upper ? 1u : 0u)) * m_strides[d];
    }
    // On a grid point a single corner has weight 1. Skipping the others also keeps an infinite or
    // NaN table value there from turning the sum into NaN.
    if (weight == 0.0) continue;
    for (unsigned int k = 0; k < m_tables.size(); ++k) m_output[k] += weight * m_tables[k][offset];
  }
  return m_output;
}

OxTableFunctionInterpolator OxTableFunctionInterpolator::testObject() {
  OxTableFunctionVectorSearch first;
  first.setIndependentVector(std::vector<double>{0.0, 1.0});
  OxTableFunctionVectorSearch second;
  second.setIndependentVector(std::vector<double>{0.0, 1.0, 2.0});
  second.setSearchOption(OxVectorSearchEnums::LINEAR_SEARCH);
  OxTableFunctionInterpolator interpolator;
  interpolator.independentDataPushBack(first);
  interpolator.independentDataPushBack(second);
  std::vector<double> sum, product;
  // x0 is the outer loop because the first dimension varies slowest: sum becomes 0, 10, 20, 1, 11,
  // 21.
  for (double x0 : {0.0, 1.0})
    for (double x1 : {0.0, 1.0, 2.0}) {
      sum.push_back(x0 + 10.0 * x1);
      product.push_back(x0 * x1);
    }
  interpolator.dependentDataPushBack(sum);
  interpolator.dependentDataPushBack(product);
  interpolator.init();
  return interpolator;
}
